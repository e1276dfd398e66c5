#ifndef VESKTOOL_DISASSEMBLER_H
#define VESKTOOL_DISASSEMBLER_H
// What every generated disassembler does, whatever its processor: the driver
// that decodes one instruction at a time from the forms of the instruction
// set, feeds the parser its bits and lists what it recognises, and the work of
// the grammar's actions. The generated grammar keeps the rules, the table of
// forms, yylex, yyerror and main, which hands the processor's numbers, its
// parser and its forms to dsm_main.

// The choice taken at one choice point of a form: the alternative, whose
// token goes to the parser before the bit of the form at that offset.
struct DsmChoice {
    unsigned m_nOffset;
    unsigned m_nAlternative;
};

// One way through an instruction's choices: its bits ('0', '1', or 'x' where a
// field leaves one open) and its choices, m_nChoices of them from
// m_nFirstChoice on in the table of choices, in the order the coding meets them.
struct DsmForm {
    const char* m_pBits;
    unsigned m_nFirstChoice;
    unsigned m_nChoices;
};

// What differs between processors.
struct DsmTool {
    // The knitting numbers of the first and the last nonterminal.
    unsigned m_nFirstNonterminal;
    unsigned m_nLastNonterminal;
    // The grammar's parser: one run recognises one instruction.
    int (*m_pfnParse)();
    // The forms in the order they are tried (more fixed bits first), and the
    // token of alternative 0 of a choice point; alternative a is that plus a.
    const DsmForm* m_pForms;
    unsigned m_nForms;
    const DsmChoice* m_pChoices;
    int m_nFirstChoiceToken;
};

// The whole run: the command line -i object -o listing ("stdout" for the
// standard output), the listing. Returns the exit status.
int dsm_main(int argc, char** argv, const DsmTool& tool);

// The parser's next token: a bit ('0' or '1') of a field or the token of a
// choice of the instruction being parsed, or 0 after its last bit.
int dsm_next_token();
// The parser has recognised the instruction, whose text it hands over.
void dsm_instruction(char* text);

// The actions' work.
void dsm_word(unsigned nonterminal, const char* word);
void dsm_take(unsigned nonterminal, char* text);
void dsm_unsigned(unsigned nonterminal, unsigned value);
void dsm_hexadecimal(unsigned nonterminal, unsigned value);
void dsm_signed(unsigned nonterminal, unsigned value, unsigned width);
void dsm_symbol(unsigned nonterminal, unsigned value, int width, bool fieldSigned, bool relative, int displacement);
char* dsm_finish(unsigned nonterminal);

#endif
