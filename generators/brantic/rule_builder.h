#ifndef BRANTIC_RULE_BUILDER_H
#define BRANTIC_RULE_BUILDER_H
// Turns an operation or a group of the model into rules of the grammar.
#include <vector>

#include "brantic/grammar.h"
#include "operations.h"

namespace brantic {

// Fields are at most this wide: the runtime converts 32-bit values.
constexpr int kMaxFieldWidth = 32;

// The rules of one operation (one per alternative, none when it has no
// syntax) or group (one per member). The words of the syntax enter the
// grammar's terminal table and the operations and groups that the rules name
// its nonterminal table. An operation that cannot become working rules is an
// error of the model.
std::vector<CRule> BuildRules(const COperationInfo& operation, const COperationMap& operations, CGrammar& grammar);

}  // namespace brantic

#endif
