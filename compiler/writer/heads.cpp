// The parts that declarations share: the head (configuration id and width)
// and the index part after a declared name.
#include "constants.h"
#include "state.h"
#include "tree.h"
#include "vesk/vesk_assert.h"
#include "writer/rules.h"

namespace {

using W = Walk;

// Later elements of the declaration repeat the id and the width from here.
void configuration(Walk&, node* n) {
    model_line("CNF_ID", n->data);
    cnf_id = n->data;
    is_cnf = 1;
}

void width(Walk&, node* n) {
    model_line("SIZE_OF_BITS", n->data);
    last_nont = n->data;
}

// [n] declares the indexes 0 to n - 1 ([0] one element, like [1]).
void index_count(Walk&, node* n) {
    VESK_ASSERT("veskc", n->data != nullptr);
    char high[DECIMAL_CAPACITY];
    decimal_text(const_minus1_value(n->data), high);
    model_line("LOW_INDEX", "0");
    model_line("HIGH_INDEX", high);
}

void index_low(Walk& w, node* n) {
    model_line("LOW_INDEX", n->data);
    w.then({W::visit(n->left)});
}

void index_high(Walk&, node* n) { model_line("HIGH_INDEX", n->data); }

}  // namespace

void add_head_rules(RuleTable& t) {
    t.set(CONFIG_DEC_NODE, visit_both);
    t.set(CONFIGURATION_NODE, configuration);
    t.set(CDECLARATION_NODE, visit_left);
    t.set(C_DEC_ARRAY_NODE, width);
    t.set(ARRAY_REG_NODE, visit_left);
    t.set(ARRAY_MEM_NODE, visit_left);
    t.set(ARRAY_REG, index_count);
    t.set(LOW_INDEX_NODE, index_low);
    t.set(HIGHT_INDEX_NODE, index_high);
}
