/*
 * Bison source pieces, as raw strings, that are the same for every processor, with each @NAME@
 * placeholder substituted by the writer. They declare the semantic value types and scanner hooks,
 * hold the folded-field numbers that wait for a rule to knit them, open the rules section with
 * program, labels, directives and the start of statement, pick the parser kind, and end with the
 * token helpers, the custom syntax-error report and main.
 */
#ifndef BRANTIC_ASM_GRAMMAR_TEXT_H
#define BRANTIC_ASM_GRAMMAR_TEXT_H
// The parts of the generated assembler grammar that are the same for every
// processor: the rules of the statements and the directives, and the C++ that
// ties the processor's grammar to the compiled support code (libvesktool_asm).
// @NAME@ marks what the writer fills in.
namespace brantic::AsmTexts {

// Text in %code requires also goes into bison's generated header, which is why AsmDigits, used in
// the %union, is defined there; %code goes into the parser only. parse.error custom sends syntax
// errors to yyreport_syntax_error in kEpilogue. asm_fits is only declared here so actions can call
// it before its definition, which reads yychar; [[maybe_unused]] quiets the warning for a grammar
// whose actions never call it.
constexpr const char* kPrologue = R"(
%code requires {
#include "vesktool/assembler.h"

// A word followed directly by digits (r16): the number of its digits, and
// where the scanner keeps its whole text until the line has been parsed.
struct AsmDigits {
    AsmNumber m_Number;
    size_t m_nText;
};
}

%code {
#include <cstdio>
#include <cstdlib>
#include <cstring>

int yylex();
void yyerror(const char* message);

// The scanner's.
void asm_scan_restart(FILE* source);
const char* asm_scan_text();
const char* asm_scan_statement();
bool asm_scan_second();
bool asm_scan_fits(bool lookahead, int prefix, int width, bool operandSigned, bool fieldSigned);
bool asm_scan_mend();
bool asm_scan_rereading();
bool asm_scan_retrying();
bool asm_scan_retry();
char* asm_scan_name(size_t text);
const char* asm_scan_met();
// Whether the number just read fits a field of that width, after the
// prefix characters of a word that spells the pattern.
[[maybe_unused]] static bool asm_fits(int prefix, int width, bool operandSigned, bool fieldSigned);
// The resource source's.
extern const AsmMemories asm_memories;
}

%define parse.error custom
%union {
    AsmNumber number;
    AsmDigits digits;
    char* text;
    unsigned coding;
    CCodeGen::Symbol* symbol;
    // The constant digits of an operation that the rule holding it knits.
    const char* constant;
    // A mnemonic's place among those of its shape.
    unsigned member;
}
)";

// Before the knitting of the codings, which empties it.
constexpr const char* kUnknitted = R"(#include <vector>

// The numbers of folded fields that the statement has read and no rule has
// knitted yet: a statement that ends in a syntax error reports them as the
// rule holding them would have, before its error.
struct AsmUnknitted {
    AsmNumber m_Number;
    int m_nWidth;
    bool m_bOperandSigned;
    bool m_bFieldSigned;
};
static std::vector<AsmUnknitted> asm_unknitted;
[[maybe_unused]] static AsmNumber asm_folded(AsmNumber number, int width, bool operandSigned, bool fieldSigned) {
    asm_unknitted.push_back({number, width, operandSigned, fieldSigned});
    return number;
}
static void asm_report_unknitted() {
    for (const AsmUnknitted& field : asm_unknitted)
        asm_operand_digits(field.m_Number, field.m_nWidth, field.m_bOperandSigned, field.m_bFieldSigned);
    asm_unknitted.clear();
}
)";

// Opens the rules section. The %destructor lines free a <text> value and release a <coding>
// whenever error recovery or cleanup discards one. program is left-recursive, so the parse stack
// stays shallow however many lines come. In the catch-all error rule, when the scanner will not
// reread the line, numbers already read for folded fields are reported first so their warnings
// precede the syntax error; when it rereads, they are dropped, as the line is read again. yyerrok
// lets the next line report its own error at once. The string ends inside statement, without its
// semicolon.
constexpr const char* kDeclarations = R"(
%type <text> section_name
%type <number> section_address
%destructor { free($$); } <text>
%destructor { asm_release($$); } <coding>
@PARSER@

%%

// A line is reduced with the program it ends, and an instruction with its
// statement: a reduction fewer each, a million lines over.
program: %empty
    | program statement T_EOL { asm_next_line(); }
    | program label statement T_EOL { asm_next_line(); }
    // A name that is neither a label nor a mnemonic starts no statement.
    | program T_IDENTIFIER error T_EOL { yyerrok; asm_unknown_instruction($2); asm_next_line(); }
    | program label T_IDENTIFIER error T_EOL { yyerrok; asm_unknown_instruction($3); asm_next_line(); }
@UNKNOWN@    // A statement whose numbers fit none of its forms is taken again: the
    // first form then keeps their lowest bits, with the runtime's warning.
    | program error T_EOL {
        yyerrok;
        if (!asm_scan_retry()) {
            asm_report_unknitted();
            asm_syntax_error();
            asm_next_line();
        } else {
            asm_unknitted.clear();
        }
    }
    ;

// Any name is a label here, a word of the syntax too: the scanner reads a
// name that a colon follows at the start of a line as a name.
label: T_IDENTIFIER P_COLON { asm_label($1); }
    ;

directive: D_TEXT section_name section_address { asm_open_section(kAsmText, $2, $3); }
    | D_DATA section_name section_address { asm_open_section(kAsmData, $2, $3); }
    | D_BSS section_name section_address { asm_open_section(kAsmBss, $2, $3); }
    | D_GLOBAL T_IDENTIFIER { asm_declare($2, kAsmGlobal); }
    | D_EXTERN T_IDENTIFIER { asm_declare($2, kAsmExtern); }
    | D_LOCAL T_IDENTIFIER { asm_declare($2, kAsmLocal); }
    | D_WORD T_NUMBER { asm_word($2); }
    | D_SPACE T_NUMBER { asm_space($2); }
    ;

section_name: %empty { $$ = nullptr; }
    | T_IDENTIFIER { $$ = $1; }
    ;

// No address is -1; a negative address is out of range.
section_address: %empty { $$ = AsmNumber{-1, true}; }
    | P_AT T_NUMBER { $$ = AsmNumber{$2.m_nValue, $2.m_bValid && $2.m_nValue >= 0}; }
    ;

// The instructions follow, each emitted as its statement.
statement: %empty
    | directive
)";

// The parser: GLR where a later token decides between rules, or where one
// text reads two ways; else LALR(1), which the next token always tells.
constexpr const char* kGlr = R"(// Where the next token cannot tell the parser which rule it reads, it
// reads them all until one token does; a text that several instructions
// spell is the first of them.
%glr-parser)";
// %expect 0 makes any shift/reduce conflict a bison error instead of a warning, so this text suits
// only a grammar with none, while kGlr lets such choices be settled as the parse goes on.
constexpr const char* kLalr = R"(// The next token tells the parser which rule it reads, everywhere.
%expect 0)";

// Closes the rules and supplies the C++ after them. Each asm_*_token helper stores its value in
// its own union member and returns the token. yyerror stays silent while the scanner retries a
// line, so a failed first reading prints nothing. The custom report leaves out a word followed by
// digits, and a word an operand reads as a name or number whenever that name or number token is
// itself expected, and shows a shape's mnemonic token as the text met. main hands the knitting
// numbers and hooks to asm_main.
constexpr const char* kEpilogue = R"(
%%

int asm_number_token(AsmNumber value) {
    yylval.number = value;
    return T_NUMBER;
}

int asm_identifier_token(const char* text, size_t length) {
    yylval.text = strndup(text, length);
    return T_IDENTIFIER;
}

int asm_digits_token(int token, AsmNumber value, size_t where) {
    yylval.digits = AsmDigits{value, where};
    return token;
}

int asm_member_token(int token, unsigned member) {
    yylval.member = member;
    return token;
}

void yyerror(const char* message) {
    if (!asm_scan_retrying()) asm_syntax_message(message);
}

static bool asm_fits(int prefix, int width, bool operandSigned, bool fieldSigned) {
    return asm_scan_fits(yychar != YYEMPTY, prefix, width, operandSigned, fieldSigned);
}

// Whether a token can be an operand or begin one.
static bool asm_operand_token(yysymbol_kind_t kind) {
    switch (kind) {
@OPERANDS@        return true;
    default:
        return false;
    }
}

// A word followed by digits is shown as the word; YYSYMBOL_YYEMPTY for others.
static yysymbol_kind_t asm_digits_prefix(yysymbol_kind_t kind) {
    switch (kind) {
@PREFIXES@    default:
        return YYSYMBOL_YYEMPTY;
    }
}

// The token that a word stands for where an operand reads it: a name or a
// number; YYSYMBOL_YYEMPTY for a word that stands for none.
static yysymbol_kind_t asm_read_as(yysymbol_kind_t kind) {
    switch (kind) {
@READ_AS@    default:
        return YYSYMBOL_YYEMPTY;
    }
}

// Whether a token stands for the mnemonics of a shape, named as written.
static bool asm_mnemonics_token(yysymbol_kind_t kind) {
    switch (kind) {
@MNEMONICS@    default:
        return false;
    }
}

static AsmToken asm_token_of(yysymbol_kind_t kind) {
    if (asm_digits_prefix(kind) != YYSYMBOL_YYEMPTY) kind = asm_digits_prefix(kind);
    return AsmToken{kind == YYSYMBOL_YYEMPTY ? nullptr : yysymbol_name(kind), asm_operand_token(kind)};
}

// The token met, those the parser could take instead, and what the scanner
// knows of the statement. A word followed by digits is expected with its word,
// and a word that an operand reads where a name or a number is expected is
// one of them: neither is named again.
static int yyreport_syntax_error(const yypcontext_t* context) {
    // The first reading of a statement says what is wrong with it, unless
    // only its numbers fit no form: it is then read again with them cut.
    const bool again = asm_scan_rereading();
    if ((!asm_scan_mend() && asm_scan_retrying()) || again) return 0;
    yysymbol_kind_t kinds[YYNTOKENS];
    AsmToken expected[YYNTOKENS];
    int found = yypcontext_expected_tokens(context, kinds, YYNTOKENS);
    bool taken[YYNTOKENS] = {};
    for (int i = 0; i < found; ++i) taken[kinds[i]] = true;
    // After a word that begins the line, the colon of a label is no help.
    const bool word = asm_scan_statement() && asm_scan_second();
    int count = 0;
    for (int i = 0; i < found; ++i) {
        if (word && kinds[i] == YYSYMBOL_P_COLON) continue;
        const yysymbol_kind_t as = asm_read_as(kinds[i]);
        if (asm_digits_prefix(kinds[i]) == YYSYMBOL_YYEMPTY && (as == YYSYMBOL_YYEMPTY || !taken[as]))
            expected[count++] = asm_token_of(kinds[i]);
    }
    AsmToken met = asm_token_of(yypcontext_token(context));
    if (asm_mnemonics_token(yypcontext_token(context))) met.m_pName = asm_scan_met();
    asm_syntax_report(met, expected, count, asm_scan_text(), asm_scan_statement());
    return 0;
}

int main(int argc, char** argv) {
    // The knitting numbers: the nonterminals, then the strings in which
    // finished codings wait until the rule that holds them takes them.
    static const AsmTool tool = {@FIRST@, @FIRST_HOLDING@, @HOLDINGS@, @LAST@, &asm_memories, yyparse,
                                 asm_scan_restart};
    return asm_main(argc, argv, tool);
}
)";

}  // namespace brantic::AsmTexts

#endif
