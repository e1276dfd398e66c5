#ifndef VESKC_WRITER_RULES_H
#define VESKC_WRITER_RULES_H
// The dispatch of the model writer: one rule per node type, entered by the
// family of nodes that owns the type. A type without a rule, and a number
// outside the catalogue, writes nothing.
#include "writer/walk.h"

// The highest node type number of the catalogue.
constexpr int MAX_NODE_TYPE = 280;

class RuleTable {
public:
    // Enters the rule of a type; each type has one owner.
    void set(int type, Rule rule);
    Rule get(int type) const { return type >= 0 && type <= MAX_NODE_TYPE ? rules_[type] : nullptr; }

private:
    Rule rules_[MAX_NODE_TYPE + 1] = {};
};

// The rule table, filled by the families below; each walk makes its own, so
// that the writer keeps no state of its own between runs.
RuleTable node_rules();

// The families of nodes, each in its own file.
void add_document_rules(RuleTable& t);      // CODE skeleton: template, includes, RESOURCE
void add_head_rules(RuleTable& t);          // configuration, width, index parts
void add_register_rules(RuleTable& t);      // REGISTER, PC, CR, LC, alias, VHDL names
void add_memory_rules(RuleTable& t);        // MEMORY, RAM, BUS, CACHE
void add_memory_map_rules(RuleTable& t);    // MEMORY_MAP
void add_pipeline_rules(RuleTable& t);      // PIPELINE
void add_operation_rules(RuleTable& t);     // GROUP, OPERATION, INSTANCES
void add_code_list_rules(RuleTable& t);     // code lists, SWITCH and IF, their conditions
void add_code_section_rules(RuleTable& t);  // CODING, ASSEMBLER, BEHAVIOR, EXPRESSION
void add_codingroot_rules(RuleTable& t);    // CODINGROOT and ACTIVATION statements

#endif
