#ifndef VESKTOOL_DISASSEMBLER_H
#define VESKTOOL_DISASSEMBLER_H
// What every generated disassembler does, whatever its processor: the driver
// that decodes one instruction at a time from the forms of the instruction
// set, feeds the parser its fields and lists what it recognises, and the work of
// the grammar's actions. The generated grammar keeps the rules, the decoding
// tables, yylex, yyerror and main, which hands the processor's numbers, its
// parser and its tables to dsm_main.
#include <cstdint>

// The tables by which the driver tells instructions apart, which drovik
// works out and writes into the generated source: table 0 holds the forms
// of the instructions, each other table those of one operand choice (a
// register table, a SWITCH of names), which the forms that hold it leave
// open and the driver decodes at its offset.

// A token that the parser takes from a form, in the order of its rules: the
// token of the alternative taken at a choice point (width 0), the token of a
// field of that width at that offset, whose value is the field's bits, the
// first the highest; or, with a table, the bits of that width at that
// offset decoded by the table, whose form gives the tokens there.
struct DsmToken {
    unsigned m_nOffset;
    unsigned m_nWidth;
    int m_nToken;
    unsigned m_nTable;  // kDsmNoTable, or the operand choice's table
};
constexpr unsigned kDsmNoTable = 0;  // table 0 holds the instructions, never an operand

// One way through a coding's choices: its bits, whose fixed ones are
// m_nLength bits from m_nFirstWord on in the tool's masks and values (64 to
// a word, the first bit the highest of its word), and its tokens.
struct DsmForm {
    unsigned m_nLength;
    unsigned m_nFirstWord;
    unsigned m_nFirstToken;
    unsigned m_nTokens;
};

// A node of a decision tree: the bit it tests and the node for each value;
// a leaf (kDsmLeaf) lists forms from m_anNext[0] on, up to kDsmEndOfList.
struct DsmNode {
    unsigned m_nBit;
    unsigned m_anNext[2];
};
constexpr unsigned kDsmLeaf = ~0u;
constexpr unsigned kDsmEndOfList = ~0u;

// Bits of a table's index that lie side by side in the first 64 packed
// bits: (bits >> m_nShift) & (2^m_nWidth - 1), from bit m_nTo of the entry on.
struct DsmIndexRun {
    unsigned m_nShift;
    unsigned m_nWidth;
    unsigned m_nTo;
};

// One table: the bits of its shortest and its longest form, and where its
// search begins: the node of the index entry when it has runs, else node
// m_nRoot.
struct DsmTable {
    unsigned m_nShortest;
    unsigned m_nLongest;
    unsigned m_nRoot;
    unsigned m_nFirstEntry;
    unsigned m_nFirstRun;
    unsigned m_nRuns;
};

// What differs between processors.
struct DsmTool {
    // The knitting numbers of the first and the last nonterminal.
    unsigned m_nFirstNonterminal;
    unsigned m_nLastNonterminal;
    // The grammar's parser: one run recognises one instruction.
    int (*m_pfnParse)();
    const DsmTable* m_pTables;
    unsigned m_nTables;
    const DsmForm* m_pForms;
    const DsmToken* m_pTokens;
    const std::uint64_t* m_pMasks;
    const std::uint64_t* m_pValues;
    const DsmNode* m_pNodes;
    const unsigned* m_pLists;    // forms of the leaves
    const unsigned* m_pEntries;  // nodes of the index entries
    const DsmIndexRun* m_pRuns;
};

// The whole run: the command line -i object -o listing ("stdout" for the
// standard output), the listing. Returns the exit status.
int dsm_main(int argc, char** argv, const DsmTool& tool);

// The parser's next token: a field of the instruction being parsed, with its
// bits in value, or the token of a choice, or 0 after its last field.
int dsm_next_token(unsigned* value);
// The parser has recognised the instruction, whose text is on top of the stack.
void dsm_instruction();

// The actions' work: the texts of the rules recognised so far of the
// instruction stand on a stack, the text of an operation that a rule's
// coding names above those before it.
void dsm_word(unsigned nonterminal, const char* word);
// The text that stands that many places from the top of the stack, 1 the top.
void dsm_take(unsigned nonterminal, unsigned place);
void dsm_unsigned(unsigned nonterminal, unsigned value);
void dsm_hexadecimal(unsigned nonterminal, unsigned value);
void dsm_signed(unsigned nonterminal, unsigned value, unsigned width);
// A signed number with its sign written, + or -.
void dsm_offset(unsigned nonterminal, unsigned value, unsigned width);
void dsm_symbol(unsigned nonterminal, unsigned value, int width, bool fieldSigned, bool relative, int displacement);
// The text of the nonterminal replaces the texts of the operations that its
// rule names, the top ones of the stack; the knitting string is empty again.
void dsm_finish(unsigned nonterminal, unsigned texts);

#endif
