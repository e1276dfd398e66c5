#ifndef VESKTOOL_DISASSEMBLER_H
#define VESKTOOL_DISASSEMBLER_H
// What every generated disassembler does, whatever its processor: the driver
// that feeds the parser the bits of one instruction at a time and lists what it
// recognises, and the work of the grammar's actions. The generated grammar
// keeps the rules, yylex, yyerror, the acceptance of an instruction (which
// reads the parser's lookahead) and main, which hands the processor's numbers
// and its parser to dsm_main.

// What differs between processors.
struct DsmTool {
    // The knitting numbers of the first and the last nonterminal.
    unsigned m_nFirstNonterminal;
    unsigned m_nLastNonterminal;
    // The grammar's parser: one run recognises one instruction.
    int (*m_pfnParse)();
};

// The whole run: the command line -i object -o listing ("stdout" for the
// standard output), the listing. Returns the exit status.
int dsm_main(int argc, char** argv, const DsmTool& tool);

// The parser's next bit ('0' or '1'), or 0 at the end of the section's bits.
int dsm_next_bit();
// The parser has recognised an instruction, whose text it hands over; a bit it
// read ahead (lookahead) belongs to the next one.
void dsm_instruction(char* text, bool lookahead);

// The actions' work.
void dsm_word(unsigned nonterminal, const char* word);
void dsm_take(unsigned nonterminal, char* text);
void dsm_unsigned(unsigned nonterminal, unsigned value);
void dsm_hexadecimal(unsigned nonterminal, unsigned value);
void dsm_signed(unsigned nonterminal, unsigned value, unsigned width);
void dsm_symbol(unsigned nonterminal, unsigned value, int width, bool fieldSigned, bool relative, int displacement);
char* dsm_finish(unsigned nonterminal);

#endif
