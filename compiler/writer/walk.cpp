// The explicit-stack walk of the model writer.
#include "writer/walk.h"

#include "tree.h"
#include "vesk/vesk_assert.h"
#include "writer/rules.h"

// Rejects a type outside the catalogue and a second rule for a type that already has one, so two
// families can never both claim one node type.
void RuleTable::set(int type, Rule rule) {
    VESK_ASSERT("veskc", type >= 0 && type <= MAX_NODE_TYPE);
    VESK_ASSERT("veskc", rules_[type] == nullptr);
    rules_[type] = rule;
}

// Because set asserts on repeats, each type ends up with exactly one rule, and the order of these
// family calls cannot change the table.
RuleTable node_rules() {
    RuleTable t;
    add_document_rules(t);
    add_head_rules(t);
    add_register_rules(t);
    add_memory_rules(t);
    add_memory_map_rules(t);
    add_pipeline_rules(t);
    add_operation_rules(t);
    add_code_list_rules(t);
    add_code_section_rules(t);
    add_codingroot_rules(t);
    return t;
}

// Pushes from last to first so the first step lands on top and runs next: {a, b, c} pushes c, b, a
// and pops a.
void Walk::then(std::initializer_list<Step> steps) {
    for (const Step* s = steps.end(); s != steps.begin();) pending_.push_back(*--s);
}

void Walk::run(node* n) {
    const RuleTable rules = node_rules();
    pending_.push_back(visit(n));
    // Steps may push further steps, so the loop ends only when all scheduled work is done.
    while (!pending_.empty()) {
        Step s = pending_.back();
        pending_.pop_back();
        switch (s.kind) {
            case Step::VISIT:
                // A null child, or a type without a rule, writes nothing.
                if (s.n)
                    if (Rule rule = rules.get(s.n->type)) rule(*this, s.n);
                break;
            case Step::OPEN:
                model_open(s.tag);
                break;
            case Step::CLOSE:
                model_close(s.tag);
                break;
            case Step::LINE:
                model_line(s.tag, s.value);
                break;
            case Step::TEXT:
                model_text(s.value);
                break;
            case Step::CALL:
                s.call(*this, s.n);
                break;
        }
    }
}

void visit_left(Walk& w, node* n) { w.then({Walk::visit(n->left)}); }

void visit_both(Walk& w, node* n) { w.then({Walk::visit(n->left), Walk::visit(n->right)}); }
