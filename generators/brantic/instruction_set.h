#ifndef BRANTIC_INSTRUCTION_SET_H
#define BRANTIC_INSTRUCTION_SET_H
// Finds the instructions of the model and fills the grammar with the rules of
// every operation and group that they reach.
#include <string>
#include <vector>

#include "brantic/codingroot.h"
#include "brantic/grammar.h"
#include "operations.h"

namespace brantic {

// An instruction holds operations at most this deep.
constexpr int kMaxNesting = 256;

// The instructions are the instances that the CODINGROOT sections of main
// name; without those, the instances that its ACTIVATION sections name and
// that have ASSEMBLER sections; without either, main itself. Marks them in the
// coding root (m_bInstruction, m_sNonterminal, m_sOwnRoot) and adds the rules
// of everything they reach, in the order reached, to the grammar.
void BuildInstructionSet(const COperationMap& operations, CCodingRoot& codingRoot, CGrammar& grammar);

// The instructions that BuildInstructionSet marked, each an operation or group
// named once, in the order of the sections that name them.
std::vector<std::string> InstructionRoots(const CCodingRoot& codingRoot);

// The names of the sections that make instructions.
constexpr const char* kMainOperation = "main";

}  // namespace brantic

#endif
