#ifndef VESKTOOL_ASSEMBLER_H
#define VESKTOOL_ASSEMBLER_H
// What every generated assembler does, whatever its processor: the driver of
// the two passes and the work of the grammar's actions. The generated grammar
// keeps the rules, the token functions its scanner calls and main, which hands
// the processor's numbers and functions to asm_main.
#include <cstddef>
#include <cstdio>

#include "kivra/codegen.h"

// The kinds of section and of declaration, as the code generator numbers them.
enum AsmSectionKind { kAsmText = 1, kAsmData = 2, kAsmBss = 3 };
enum AsmDeclarationKind { kAsmLocal = 1, kAsmGlobal = 2, kAsmExtern = 3 };

// A number of the source and whether it fits into 32 bits.
struct AsmNumber {
    long long m_nValue;
    bool m_bValid;
};

// An address range of the default memory map and the memory behind it.
struct AsmRange {
    long long m_nLow;
    long long m_nHigh;  // inclusive
    CCodeGen::resmem m_Memory;
    // The map's addresses that a word of the memory takes: the map counts
    // in words of the narrowest memory, so a 16-bit word beside an 8-bit
    // RAM takes two.
    int m_nAddressesPerWord;
};

// The processor's memories, from the resource source.
struct AsmMemories {
    const AsmRange* m_pRanges;  // in map order; none without a map
    std::size_t m_nRangeCount;
    // The memory that main's decoding reads from: the words of both object
    // files, and the description of every address that no range maps.
    CCodeGen::resmem m_ProgramMemory;
};

// What differs between processors.
struct AsmTool {
    // The knitting numbers: the nonterminals, then the strings in which
    // finished codings wait until the rule that holds them takes them.
    unsigned m_nFirstNonterminal;
    unsigned m_nFirstHolding;
    unsigned m_nHoldingCount;
    unsigned m_nLastNumber;
    const AsmMemories* m_pMemories;
    // The grammar's parser and the scanner's restart on a source.
    int (*m_pfnParse)();
    void (*m_pfnRestartScanner)(FILE* source);
};

// The whole run: the command line -i source -o output, both passes, the
// object files. Returns the exit status.
int asm_main(int argc, char** argv, const AsmTool& tool);

// A number token's value: decimal, 0x hexadecimal or 0b binary, with a
// leading '-' for a negative one.
AsmNumber asm_number(const char* text);
// The parser's message, reported once its statement shows what went wrong.
void asm_syntax_message(const char* message);
// A token of a syntax error: its name as messages show it (a word of the
// syntax in double quotes), null for none; and whether it can be an operand
// or begin one.
struct AsmToken {
    const char* m_pName;
    bool m_bOperand;
};
// A syntax error, reported as asm_syntax_message: the token met, the count
// tokens that the parser could take instead, the text of the token met, and
// the first word of its statement, null when the error is at that word or the
// statement does not begin with a word of the instruction set. An operand
// where the instruction takes an operand but not this one is named with the
// instruction; any other error gets the parser's own text.
void asm_syntax_report(AsmToken met, const AsmToken* expected, int count, const char* text, const char* instruction);

// The actions' work. The parser calls these in the first pass, and each
// call is kept, so that the second pass makes the same calls without the
// parser; asm_next_line ends a statement. The digits of asm_constant are a
// text of the grammar's own, which lives as long as the program.
void asm_next_line();
void asm_label(char* name);
void asm_syntax_error();
void asm_unknown_instruction(char* name);
void asm_open_section(AsmSectionKind kind, char* name, AsmNumber address);
void asm_declare(char* name, AsmDeclarationKind kind);
void asm_word(AsmNumber value);
void asm_space(AsmNumber count);
void asm_emit(unsigned coding);
void asm_constant(unsigned nonterminal, const char* digits);
void asm_field(unsigned nonterminal, AsmNumber value, int width, bool operandSigned, bool fieldSigned);
void asm_symbol_field(unsigned nonterminal, CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative,
                      int displacement);
// An operand over several coding fields: the digits of all its bits, the
// first field's most significant first, made once so that a value that does
// not fit is reported once, for the whole width; each field then takes its
// part. A symbol's digits are its value as final: no relocation can describe
// a value spread over fields. The digits are held until the statement's line
// ends, under the number returned, which each field names.
unsigned asm_operand_digits(AsmNumber value, int width, bool operandSigned, bool fieldSigned);
unsigned asm_symbol_digits(CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative, int displacement);
void asm_field_part(unsigned nonterminal, unsigned digits, int first, int width);
void asm_take(unsigned nonterminal, unsigned coding);
unsigned asm_finish(unsigned nonterminal);
void asm_release(unsigned coding);
CCodeGen::Symbol* asm_symbol_named(char* name);
CCodeGen::Symbol* asm_symbol_at(AsmNumber address);
void asm_free_symbol(CCodeGen::Symbol* symbol);

#endif
