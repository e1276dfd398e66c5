// Code lists and the structures that choose between code. An operation's
// code elements are each written inside the section element of its kind;
// the branches of operation-level SWITCH and IF hold code elements, those of
// the SWITCH and IF statements of CODINGROOT and ACTIVATION sections hold
// statements of those sections. Both write their branches as CONDITIONS and
// their conditions as OPERATOR trees.
#include "tree.h"
#include "writer/rules.h"

namespace {

using W = Walk;

// The section element of a code element; null for the VHDL names, which
// stand alone.
const char* section_tag(int type) {
    switch (type) {
        case CODING_NODE:
            return "CODING";
        case ASM_SECTION_NODE:
            return "ASSEMBLER";
        case BEH_SECTION_NODE:
            return "BEHAVIOR";
        case EXP_SECTION_NODE:
            return "EXPRESSION";
        case STATEMENT_CODROOT_SECTION_NODE:
            return "CODINGROOT";
        case ACTIVATION_SEC_NODE:
            return "ACTIVATION";
        case SWITCH_NODE:
        case IF_NODE:
            return "SWITCH";
        default:
            return nullptr;
    }
}

void code_element(Walk& w, node* e) {
    if (!e) return;
    const char* tag = section_tag(e->type);
    if (!tag) {
        w.then({W::visit(e)});
        return;
    }
    model_open(tag);
    w.then({W::visit(e), W::close(tag)});
}

// The earlier elements first.
void code_list(Walk& w, node* n) { w.then({W::visit(n->left), W::call(code_element, n->right)}); }

// The body of an operation-level branch: a braced list as it stands, one
// element as a list of one, empty braces (null) as nothing.
void statement(Walk& w, node* n) {
    if (n && n->type == OP_CODE_NODE)
        w.then({W::visit(n)});
    else
        code_element(w, n);
}

// The body of a CODINGROOT or ACTIVATION branch: the section statement.
void section_statement(Walk& w, node* n) { w.then({W::visit(n)}); }

// Branches of operation-level SWITCH and IF hold code elements.
Rule body_writer(const node* branch) {
    switch (branch->type) {
        case CASE_NODE:
        case SWITCH_CASE_DEF_NODE:
        case IF_SECTION_NODE:
            return statement;
        default:
            return section_statement;
    }
}

void condition(Walk& w, const char* value, node* body, Rule write_body) {
    model_open("CONDITION");
    model_line_escaped("VALUE", value);
    model_open("CODE");
    w.then({W::call(write_body, body), W::close("CODE"), W::close("CONDITION")});
}

// SWITCH (its name) or IF (its condition), and their branches.
void choice(Walk& w, node* n) {
    model_open("EXPRESSION");
    w.then(
        {W::visit(n->left), W::close("EXPRESSION"), W::open("CONDITIONS"), W::visit(n->right), W::close("CONDITIONS")});
}

// In CODINGROOT and ACTIVATION a SWITCH or IF writes its own SWITCH element.
void own_switch(Walk& w, node* n) {
    model_open("SWITCH");
    w.then({W::call(choice, n), W::close("SWITCH")});
}

void switch_name(Walk&, node* n) { model_line("ID", n->data); }

// A later case holds the earlier ones on the left and its body on the
// right; the first one holds its body on the left.
bool later_case(const node* c) { return c->left && c->left->type == c->type; }

void case_condition(Walk& w, node* c) { condition(w, c->data, later_case(c) ? c->right : c->left, body_writer(c)); }

// The first case writes nothing when its body is empty braces.
void case_branch(Walk& w, node* c) {
    if (later_case(c))
        w.then({W::visit(c->left), W::call(case_condition, c)});
    else if (c->left)
        case_condition(w, c);
}

void default_branch(Walk& w, node* d) { condition(w, "default", d->left, body_writer(d)); }

void true_branch(Walk& w, node* s) { condition(w, "true", s->left, body_writer(s)); }

// An ELSE with empty braces counts as none.
void false_branch(Walk& w, node* s) {
    if (s->right) condition(w, "false", s->right, body_writer(s));
}

void if_branches(Walk& w, node* s) { w.then({W::call(true_branch, s), W::call(false_branch, s)}); }

void attribute(Walk&, node* n) { model_line("ATTRIBUTE", n->data); }

// A constant as written, which may be a character constant.
void constant(Walk&, node* n) { model_line_escaped("CONST", n->data); }

// An instance of CODINGROOT (with its source) or ACTIVATION.
void instance_operand(Walk& w, node* n) {
    model_open("ATTRIBUTE");
    model_open("INSTANCE");
    model_line("ID", n->data);
    w.then({W::visit(n->left), W::close("INSTANCE"), W::close("ATTRIBUTE")});
}

// The operator text is kept escaped; a unary operator has one operand.
void operator_tree(Walk& w, node* n) {
    model_open("OPERATOR");
    model_line("TYPE", n->data);
    model_open("OPERAND1");
    if (n->right)
        w.then({W::visit(n->left), W::close("OPERAND1"), W::open("OPERAND2"), W::visit(n->right), W::close("OPERAND2"),
                W::close("OPERATOR")});
    else
        w.then({W::visit(n->left), W::close("OPERAND1"), W::close("OPERATOR")});
}

}  // namespace

void add_code_list_rules(RuleTable& t) {
    t.set(OP_CODE_NODE, code_list);
    t.set(SWITCH_NODE, choice);
    t.set(IF_NODE, choice);
    t.set(SWITCH_NAME_NODE, switch_name);
    t.set(SWITCH_CASE_NODE, visit_both);
    t.set(CASE_NODE, case_branch);
    t.set(SWITCH_CASE_DEF_NODE, default_branch);
    t.set(IF_SECTION_NODE, if_branches);
    t.set(EXPR_NODE, operator_tree);
    t.set(EXPR_ID_NODE, attribute);
    t.set(EXPR_CONST_NODE, constant);

    t.set(SWITCH_CODROOT_NODE, own_switch);
    t.set(SELECTION_CODROOT_NODE, own_switch);
    t.set(SWITCH_CASE_CODROOT_NODE, visit_both);
    t.set(CASE_CODROOT_NODE, case_branch);
    t.set(CASE_CODROOT_DEF_NODE, default_branch);
    t.set(IF_SECTION_CODROOT_NODE, if_branches);
    t.set(CODROOT_EXPR_NODE, operator_tree);
    t.set(CODROOT_EXPR_ID_NODE, instance_operand);
    t.set(CODROOT_EXPR_CONST_NODE, constant);
}
