// The statements of CODINGROOT and ACTIVATION sections (their SWITCH and IF
// statements and conditions are written with the code lists): instances,
// with the source and index a CODINGROOT statement names. Empty statements
// and empty braces write nothing.
#include "tree.h"
#include "writer/rules.h"

namespace {

using W = Walk;

void instance(Walk& w, node* n) {
    model_open("INSTANCE");
    model_line("ID", n->data);
    w.then({W::visit(n->left), W::close("INSTANCE")});
}

void source(Walk& w, node* n) {
    model_open("SOURCE");
    model_line("ID", n->data);
    w.then({W::visit(n->left), W::close("SOURCE")});
}

void source_index(Walk& w, node* n) {
    model_open("SOURCE_INDEX");
    w.then({W::visit(n->left), W::close("SOURCE_INDEX")});
}

void index_name(Walk&, node* n) { model_line("ID", n->data); }

void index_value(Walk&, node* n) { model_line("CONST", n->data); }

}  // namespace

void add_codingroot_rules(RuleTable& t) {
    t.set(STATEMENT_CODROOT_SECTION_NODE, visit_both);
    t.set(ACTIVATION_SEC_NODE, visit_both);
    t.set(CODROOT_SECTION_NODE, visit_left);
    t.set(CODROOT_STATEMENT_NODE, instance);
    t.set(CODROOT_SOURCE_NODE, source);
    t.set(CODROOT_SOURCE_INDEX_NODE, source_index);
    t.set(SOURCE_INDEX_ID_NODE, index_name);
    t.set(SOURCE_INDEX_CONST_NODE, index_value);
}
