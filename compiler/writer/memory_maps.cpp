// MEMORY_MAP declarations: the map's id and one MAPING_RANGES element per
// mapped range (the model's reader spells it with one P).
#include "state.h"
#include "tree.h"
#include "writer/rules.h"

namespace {

using W = Walk;

// Whether the bounds of the first bracket are written now, and how.
constexpr int FROM_NONE = 0;
constexpr int FROM_ADDRESS = 1;  // one bracket: it selects addresses
constexpr int FROM_BANK = 2;     // first of two brackets: it selects banks

void memory_map(Walk& w, node* n) {
    model_open("MEMORY_MAP");
    w.then({W::visit(n->left), W::visit(n->right), W::close("MEMORY_MAP")});
}

// An unnamed map is the default map.
void map_head(Walk& w, node* n) {
    w.then({W::visit(n->left), n->right ? W::visit(n->right) : W::line("ID", "defaultmap")});
}

void map_name_id(Walk&, node* n) { model_line("ID", n->data); }

void mapped_ranges(Walk& w, node* n) {
    if (n->left && n->left->type == n->type) {
        w.then({W::visit(n->left), W::open("MAPING_RANGES"), W::visit(n->right), W::close("MAPING_RANGES")});
        return;
    }
    model_open("MAPING_RANGES");
    w.then({W::visit(n->left), W::close("MAPING_RANGES")});
}

void address_spec(Walk& w, node* n) {
    model_open("ADDRESS_SPEC");
    if (n->data) model_line("BUS", n->data);
    w.then({W::visit(n->left), W::visit(n->right), W::close("ADDRESS_SPEC")});
}

void low_address(Walk& w, node* n) {
    model_line("LOW_ADDRESS_RANGE", n->data);
    w.then({W::visit(n->left)});
}

void high_address(Walk&, node* n) { model_line("HIGH_ADDRESS_RANGE", n->data); }

void page_line(Walk&, node* n) { model_line("PAGE", n->data); }

void resource_spec(Walk& w, node* n) {
    model_open("RESOURCE_SPEC");
    model_line("SOURCE", n->data);
    w.then({W::visit(n->left), W::close("RESOURCE_SPEC")});
}

// The start tag of the first bracket's high bound opens here; the bound
// node finishes the line.
void brackets(Walk& w, node* n) {
    if (n->right) {
        model_text("<HIGH_INDEX_RANGE>");
        from = FROM_BANK;
        w.then({W::visit(n->left), W::visit(n->right)});
    } else {
        model_text("<HIGH_ADDRESS_RANGE>");
        from = FROM_ADDRESS;
        w.then({W::visit(n->left)});
    }
}

void first_high(Walk& w, node* n) {
    if (from == FROM_BANK || from == FROM_ADDRESS) {
        model_text(n->data);
        model_text(from == FROM_BANK ? "</HIGH_INDEX_RANGE>\n" : "</HIGH_ADDRESS_RANGE>\n");
    }
    w.then({W::visit(n->left)});
}

void first_low(Walk&, node* n) {
    if (from == FROM_BANK) model_line("LOW_INDEX_RANGE", n->data);
    if (from == FROM_ADDRESS) model_line("LOW_ADDRESS_RANGE", n->data);
    from = FROM_NONE;
}

void second_high(Walk& w, node* n) {
    model_line("HIGH_ADDRESS_RANGE", n->data);
    w.then({W::visit(n->left)});
}

void second_low(Walk&, node* n) { model_line("LOW_ADDRESS_RANGE", n->data); }

}  // namespace

void add_memory_map_rules(RuleTable& t) {
    t.set(MEMORY_MAP_NODE, memory_map);
    t.set(CONFIG_MEMORY_MAP_NODE, map_head);
    t.set(MEMORY_MAP_ID_NODE, map_name_id);
    t.set(MEMORY_MAP_PARAM_NODE, mapped_ranges);
    t.set(MEMORY_MAP_SPEC_NODE, visit_both);
    t.set(ADDR_BUS_NODE, address_spec);
    t.set(RANGE_NODE, visit_left);
    t.set(ADDRESS_SPEC_NODE, low_address);
    t.set(ADDRESS_HIGHT_INDEX_NODE, high_address);
    t.set(PAGE_NODE, page_line);
    t.set(RESOURCESPEC_NODE, resource_spec);
    t.set(MAP_ARRAY_NODE, brackets);
    t.set(FIRST_NODE, visit_left);
    t.set(SECOND_NODE, visit_left);
    t.set(FIRST_LOW_INDEX_NODE, first_high);
    t.set(FIRST_HIGHT_INDEX_NODE, first_low);
    t.set(SECOND_LOW_INDEX_NODE, second_high);
    t.set(SECOND_HIGHT_INDEX_NODE, second_low);
}
