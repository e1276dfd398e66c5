// The skeleton of the model: TEMPLATE, INCLUDES and the RESOURCE element
// around the declarations; the groups and operations follow it.
#include <cstring>

#include "state.h"
#include "tree.h"
#include "vesk/vesk_assert.h"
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

// The elements of a resource list in source order. A million declarations
// make a left chain a million nodes long; instead of one pending step per
// element, the chain's left links are turned to point at the later element
// before the first one is written, and each is turned back once its element
// is written (resource_written holds the earlier element meanwhile).
void resource_element(Walk& w, node* n) {
    node* later = n->left;
    n->left = resource_written;
    resource_written = n;
    reg_list = 0;
    if (later)
        w.then({W::visit(n->right), W::call(resource_element, later)});
    else
        w.then({W::visit(n->right)});
}

void resource_list(Walk& w, node* n) {
    node* later = nullptr;
    node* cur = n;
    while (cur && cur->type == RESOURCE_LIST_NODE) {
        node* earlier = cur->left;
        cur->left = later;
        later = cur;
        cur = earlier;
    }
    resource_written = cur;
    w.then({W::visit(cur), W::call(resource_element, later)});
}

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
