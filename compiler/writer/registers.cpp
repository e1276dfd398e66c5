// REGISTER, PC REGISTER, CR REGISTER, LC, alias resources and VHDL names (in
// the resource section and in operation bodies).
//
// Each declared name gets an element of its own. The first name's element
// is opened by the declaration node and headed by the declaration head; every
// later name, once the earlier names are written, writes its whole element,
// repeating the head from the configuration id and width the head left behind.
#include <cstring>

#include "state.h"
#include "tree.h"
#include "writer/rules.h"

namespace {

using W = Walk;

// A later element of a name list: its left child is the earlier list.
bool has_earlier(const node* n) { return n->left && n->left->type == n->type; }

// The width text of a REGISTER head (CONFIG_DEC_NODE), or null.
const char* head_width(const node* config_dec) {
    const node* decl = config_dec ? config_dec->right : nullptr;
    const node* width = decl ? decl->left : nullptr;
    return width ? width->data : nullptr;
}

void repeat_head(bool with_width) {
    if (is_cnf) model_line("CNF_ID", cnf_id);
    if (with_width) model_line("SIZE_OF_BITS", last_nont);
}

const char* register_tag(const node* name) {
    if (name->type == CONTROL_REGISTER_LIST_NODE) return "CONTROL_REGISTER";
    return pin_register ? "PIN" : "REGISTER";
}

void end_register(Walk&, node*) { pin_register = 0; }

// A register of width 1 is a pin: all its elements are PIN.
void register_declaration(Walk& w, node* n) {
    is_cnf = 0;
    const char* width = head_width(n->left);
    pin_register = width && std::strcmp(width, "1") == 0 ? 1 : 0;
    model_open(pin_register ? "PIN" : "REGISTER");
    w.then({W::visit(n->left), W::visit(n->right), W::call(end_register, n)});
}

void control_register_declaration(Walk& w, node* n) {
    is_cnf = 0;
    model_open("CONTROL_REGISTER");
    w.then({W::visit(n->left), W::visit(n->right)});
}

void later_register(Walk& w, node* n) {
    const char* tag = register_tag(n);
    model_open(tag);
    repeat_head(true);
    model_line("ID", n->data);
    w.then({W::visit(n->right), W::close(tag)});
}

// The first name keeps its index on the left; a later one on the right.
void register_name(Walk& w, node* n) {
    reg_list += 1;
    if (has_earlier(n)) {
        w.then({W::visit(n->left), W::call(later_register, n)});
        return;
    }
    model_line("ID", n->data);
    w.then({W::visit(n->left), W::close(register_tag(n))});
}

void program_counter(Walk& w, node* n) {
    model_open("PROGRAM_COUNTER");
    w.then({W::visit(n->left), W::visit(n->right), W::close("PROGRAM_COUNTER")});
}

void program_counter_name(Walk& w, node* n) {
    model_line("ID", n->data);
    w.then({W::visit(n->left)});
}

void lc_declaration(Walk& w, node* n) {
    is_cnf = 0;
    model_open("LC");
    w.then({W::visit(n->left), W::visit(n->right)});
}

void later_lc(Walk&, node* n) {
    model_open("LC");
    repeat_head(false);
    model_line("ID", n->data);
    model_close("LC");
}

void lc_name(Walk& w, node* n) {
    if (has_earlier(n)) {
        w.then({W::visit(n->left), W::call(later_lc, n)});
        return;
    }
    model_line("ID", n->data);
    model_close("LC");
}

void alias(Walk& w, node* n) {
    model_open("ALIAS_RESOURCE");
    w.then({W::visit(n->left), W::visit(n->right), W::close("ALIAS_RESOURCE")});
}

// The alias name, its width and its own index part.
void alias_element(Walk& w, node* n) {
    model_line("ID", n->data);
    w.then({W::visit(n->left), W::visit(n->right)});
}

void alias_target_index(Walk& w, node* n) { w.then({W::visit(n->left), W::line("INDEX", n->data), W::close("ALIAS")}); }

void alias_target(Walk&, node* n) {
    model_open("ALIAS");
    model_line("ID", n->data);
}

void vhdl_declaration_line(Walk&, node* n) { model_line("VHDL_DECLARATION", n->data); }

void vhdl_body_line(Walk&, node* n) { model_line("VHDL_BODY", n->data); }

void vhdl_process_line(Walk&, node* n) { model_line("VHDL_PROCBODY", n->data); }

}  // namespace

void add_register_rules(RuleTable& t) {
    t.set(REGISTER_NODE, register_declaration);
    t.set(REGISTER_LIST_NODE, register_name);
    t.set(PROGRAM_COUNTER_NODE, program_counter);
    t.set(PROGRAM_COUNTER_LIST_NODE, program_counter_name);
    t.set(CONTROL_REGISTER_NODE, control_register_declaration);
    t.set(CONTROL_REGISTER_LIST_NODE, register_name);
    t.set(LC_NODE, lc_declaration);
    t.set(LC_LIST_NODE, lc_name);
    t.set(ALIAS_NODE, alias);
    t.set(ALIAS_ELEMENT_NODE, alias_element);
    t.set(ALIAS_STATEMENT_NODE, visit_left);
    t.set(ALIAS_CORRESP_NODE, alias_target_index);
    t.set(ALIAS_CORRESP_ID_NODE, alias_target);
    t.set(VHDL_DECLARATION_NODE, vhdl_declaration_line);
    t.set(VHDL_BODY_NODE, vhdl_body_line);
    t.set(VHDL_PROCBODY_NODE, vhdl_process_line);
}
