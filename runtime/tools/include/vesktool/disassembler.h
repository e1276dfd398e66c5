#ifndef VESKTOOL_DISASSEMBLER_H
#define VESKTOOL_DISASSEMBLER_H
// What every generated disassembler does, whatever its processor: the driver
// that decodes one instruction at a time from the forms of the instruction
// set, feeds the parser its fields and lists what it recognises, and the work of
// the grammar's actions. The generated grammar keeps the rules, the table of
// forms, yylex, yyerror and main, which hands the processor's numbers, its
// parser and its forms to dsm_main.

// A token that the parser takes from a form, in the order of its rules: the
// token of the alternative taken at a choice point (width 0), which goes
// before the bit of the form at that offset, or the token of a field of that
// width at that offset, whose value is the field's bits, the first the highest.
struct DsmToken {
    unsigned m_nOffset;
    unsigned m_nWidth;
    int m_nToken;
};

// One way through an instruction's choices: its bits ('0', '1', or 'x' where a
// field leaves one open) and its tokens, m_nTokens of them from m_nFirstToken
// on in the table of tokens.
struct DsmForm {
    const char* m_pBits;
    unsigned m_nFirstToken;
    unsigned m_nTokens;
};

// What differs between processors.
struct DsmTool {
    // The knitting numbers of the first and the last nonterminal.
    unsigned m_nFirstNonterminal;
    unsigned m_nLastNonterminal;
    // The grammar's parser: one run recognises one instruction.
    int (*m_pfnParse)();
    // The forms in the order they are tried (more fixed bits first).
    const DsmForm* m_pForms;
    unsigned m_nForms;
    const DsmToken* m_pTokens;
};

// The whole run: the command line -i object -o listing ("stdout" for the
// standard output), the listing. Returns the exit status.
int dsm_main(int argc, char** argv, const DsmTool& tool);

// The parser's next token: a field of the instruction being parsed, with its
// bits in value, or the token of a choice, or 0 after its last field.
int dsm_next_token(unsigned* value);
// The parser has recognised the instruction, whose text it hands over.
void dsm_instruction(const char* text);

// The actions' work.
void dsm_word(unsigned nonterminal, const char* word);
void dsm_take(unsigned nonterminal, const char* text);
void dsm_unsigned(unsigned nonterminal, unsigned value);
void dsm_hexadecimal(unsigned nonterminal, unsigned value);
void dsm_signed(unsigned nonterminal, unsigned value, unsigned width);
void dsm_symbol(unsigned nonterminal, unsigned value, int width, bool fieldSigned, bool relative, int displacement);
// The text of the nonterminal, which the driver keeps until the parse of
// the instruction is over; the knitting string is empty again.
char* dsm_finish(unsigned nonterminal);

#endif
