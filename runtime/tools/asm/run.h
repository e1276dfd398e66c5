#ifndef VESKTOOL_ASM_RUN_H
#define VESKTOOL_ASM_RUN_H
// The state of one run of a generated assembler, in one place: what the
// driver gives it, what the first pass leaves for the second, and what each
// pass starts anew.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kivra/codegen.h"
#include "statement_tape.h"
#include "vesktool/assembler.h"

namespace vesktool {

// The symbols that the tape tells apart, by the order in which they were
// made: a symbol lives within its statement, far fewer than these.
constexpr std::size_t kSymbolRing = 4096;

// What a pass starts anew.
struct AssemblyPass {
    int m_nNumber = 0;        // 1 or 2
    bool m_bSection = false;  // a section was opened
    // The range of the memory map that the current section was placed in,
    // null when it has none (a relocatable section, or one placed outside
    // the map); and whether a line has gone past its end.
    const AsmRange* m_pSectionRange = nullptr;
    bool m_bPastEnd = false;
    // The strings in which finished codings wait, free to take.
    std::vector<unsigned> m_vFreeHoldings;
    // The first pass only places the codings: how many digits each knitting
    // string holds, by its number, stands for its digits.
    std::vector<std::size_t> m_vnLengths;
    // The digits of the operands over several fields of the statement being
    // worked, by the number that each field names.
    std::vector<std::string> m_vOperandDigits;
    // The parser's message, reported once its statement shows what went wrong.
    std::string m_sSyntaxError;
    // The symbols made last, at their order modulo the ring, and how many
    // were made.
    std::vector<CCodeGen::Symbol*> m_vSymbols = std::vector<CCodeGen::Symbol*>(kSymbolRing);
    std::uint64_t m_nSymbolsMade = 0;
};

struct AssemblyRun {
    const AsmTool* m_pTool = nullptr;
    CCodeGen* m_pGenerator = nullptr;
    AssemblyPass m_Pass;
    // The names that the first pass met in .extern declarations.
    std::vector<std::string> m_vExterns;
    // The statements of the first pass, for the second.
    CStatementTape m_Tape;
};

extern AssemblyRun g_run;

// Diagnostics come from the second pass only: both passes see the same statements.
inline bool Reporting() { return g_run.m_Pass.m_nNumber == 2; }

}  // namespace vesktool

#endif
