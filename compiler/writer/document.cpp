// The skeleton of the model: TEMPLATE, INCLUDES and the RESOURCE element
// around the declarations; the groups and operations follow it.
#include <cstring>

#include "state.h"
#include "tree.h"
#include "vesk_assert.h"
#include "writer/rules.h"

namespace {

using W = Walk;

// The quoted text of a template or include name without its quotes (and
// without the L of a wide string): cut in place, as the node is written once.
char* unquote(char* text) {
    VESK_ASSERT("veskc", text != nullptr);
    char* first = std::strchr(text, '"');
    if (!first) return text;
    char* last = std::strrchr(text, '"');
    if (last > first) *last = '\0';
    return first + 1;
}

void start_section(Walk& w, node* n) {
    if (n->right) {
        model_open("TEMPLATE");
        w.then(
            {W::visit(n->left), W::close("TEMPLATE"), W::open("INCLUDES"), W::visit(n->right), W::close("INCLUDES")});
    } else if (n->left) {
        const char* tag = n->left->type == MAP_SECTION_NODE ? "TEMPLATE" : "INCLUDES";
        model_open(tag);
        w.then({W::visit(n->left), W::close(tag)});
    }
}

void map_section(Walk&, node* n) {
    map_name = unquote(n->data);
    model_line_escaped("ID", map_name);
}

void include_c(Walk&, node* n) {
    include_name = unquote(n->data);
    model_open("INCLUDE");
    model_line_escaped("INCLUDE_C_CODE", include_name);
    model_close("INCLUDE");
}

void resource(Walk& w, node* n) {
    model_open("RESOURCE");
    w.then({W::visit(n->left), W::close("RESOURCE"), W::visit(n->right)});
}

void clear_reg_list(Walk&, node*) { reg_list = 0; }

void resource_list(Walk& w, node* n) { w.then({W::visit(n->left), W::call(clear_reg_list, n), W::visit(n->right)}); }

}  // namespace

void add_document_rules(RuleTable& t) {
    t.set(UNIT_NODE, visit_both);
    t.set(START_SECTION_NODE, start_section);
    t.set(MAP_SECTION_NODE, map_section);
    t.set(INCLUDE_SEC_NODE, visit_both);
    t.set(INCLUDE_C_NODE, include_c);
    t.set(RESOURCE_NODE, resource);
    t.set(RESOURCE_LIST_NODE, resource_list);
    t.set(OPT_OPERATION_NODE, visit_both);
}
