// GROUP and OPERATION elements: the members of a group; an operation's IN
// part, its INSTANCES (one per instance name, or per alias of an INSTANCE
// with ALIAS, in source order) and its CODE.
#include "state.h"
#include "tree.h"
#include "writer/rules.h"

namespace {

using W = Walk;

void group(Walk& w, node* n) {
    model_open("GROUP");
    model_line("ID", n->data);
    model_open("MEMBERS");
    w.then({W::visit(n->left), W::close("MEMBERS"), W::close("GROUP")});
}

void group_member(Walk& w, node* n) { w.then({W::visit(n->left), W::line("MEMBER", n->data)}); }

void operation(Walk& w, node* n) {
    model_open("OPERATION");
    model_line("ID", n->data);
    w.then({W::visit(n->left), W::visit(n->right), W::close("OPERATION")});
}

// IN lc, or IN pipeline.state (the state on the left).
void in_section(Walk& w, node* n) {
    if (!n->left) {
        model_open("IN_LC");
        model_line("ID", n->data);
        model_close("IN_LC");
        return;
    }
    model_open("PIPELINE_IN");
    model_open("PIPELINE");
    model_line("ID", n->data);
    model_close("PIPELINE");
    w.then({W::visit(n->left), W::close("PIPELINE_IN")});
}

void in_state(Walk&, node* n) {
    model_open("STATE");
    model_line("ID", n->data);
    model_close("STATE");
}

void body_code(Walk& w, node* n) {
    if (!n->right) return;
    model_open("CODE");
    w.then({W::visit(n->right), W::close("CODE")});
}

void body(Walk& w, node* n) {
    if (!n->left) {
        body_code(w, n);
        return;
    }
    model_open("INSTANCES");
    w.then({W::visit(n->left), W::close("INSTANCES"), W::call(body_code, n)});
}

// The aliases of INSTANCE x ALIAS { ... } stand for x.
void instance_list(Walk& w, node* n) {
    if (n->left && n->left->type == OP_ALIAS_ID_LIST_NODE) last_nont = n->data;
    w.then({W::visit(n->left)});
}

void instance_entry(const char* nonterminal, const char* id) {
    model_open("INSTANCE");
    model_line("NONTERMINAL", nonterminal);
    model_line("ID", id);
    model_close("INSTANCE");
}

void instance(Walk&, node* n) { instance_entry(n->data, n->data); }

void alias(Walk&, node* n) { instance_entry(last_nont, n->data); }

void instance_name(Walk& w, node* n) { w.then({W::visit(n->left), W::call(instance, n)}); }

void alias_name(Walk& w, node* n) { w.then({W::visit(n->left), W::call(alias, n)}); }

}  // namespace

void add_operation_rules(RuleTable& t) {
    t.set(GROUP_NODE, group);
    t.set(GROUP_ID_LIST_NODE, group_member);
    t.set(OP_NODE, operation);
    t.set(IN_SECTION_NODE, in_section);
    t.set(IN_STATE_NODE, in_state);
    t.set(OP_BODY_NODE, body);
    t.set(OP_INSTANCE_SEC_NODE, visit_both);
    t.set(OP_INSTANCE_NODE, visit_left);
    t.set(OP_INST_LIST_NODE, instance_list);
    t.set(OP_INST_ID_LIST_NODE, instance_name);
    t.set(OP_ALIAS_ID_LIST_NODE, alias_name);
}
