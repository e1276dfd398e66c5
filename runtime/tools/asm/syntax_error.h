#ifndef VESKTOOL_ASM_SYNTAX_ERROR_H
#define VESKTOOL_ASM_SYNTAX_ERROR_H
// The text of a syntax error of the generated grammar.
#include <string>

#include "vesktool/assembler.h"

namespace vesktool {

// As asm_syntax_report describes it: an operand that none of the
// instruction's forms takes where the instruction takes an operand is named
// with the instruction; any other error gets the parser's own text, as
// bison's verbose messages word it.
std::string SyntaxErrorText(AsmToken met, const AsmToken* expected, int count, const char* text,
                            const char* instruction);

}  // namespace vesktool

#endif
