#ifndef TOY_TOY_H
#define TOY_TOY_H
// The toy instruction set (word length 8) as a generated assembler would
// knit it: what the grammar actions of one source line do with libkivra.
#include <string>

#include "kivra/codegen.h"

namespace Toy {

// The nonterminals of the toy grammar, numbered as the generator numbers them.
constexpr unsigned int kInstruction = 10;  // the coding of an instruction
constexpr unsigned int kRegister = 11;     // the register operand rN, knitted on its own
constexpr unsigned int kData = 12;         // the words of .word and .space
constexpr unsigned int kFirstNonterminal = kInstruction;
constexpr unsigned int kLastNonterminal = kData;

// The default description below 0x10000. Above, so that tests can place
// sections under other descriptions, bits 16 and 17 of the address choose:
// 1 byte-order flag 1, 2 relocation flag clear, 3 word length 16.
CCodeGen::resmem MemoryDescription(int nAddress);

// One pass over the source: every line, counted with IncLine.
void AssemblePass(CCodeGen& cg, const std::string& text);
// Assembles one source line, its line end excluded.
void AssembleLine(CCodeGen& cg, const char* begin, const char* end);

}  // namespace Toy

#endif
