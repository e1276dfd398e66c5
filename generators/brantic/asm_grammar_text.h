#ifndef BRANTIC_ASM_GRAMMAR_TEXT_H
#define BRANTIC_ASM_GRAMMAR_TEXT_H
// The parts of the generated assembler grammar that are the same for every
// processor: the rules of the statements and the directives, and the C++ that
// ties the processor's grammar to the compiled support code (libvesktool_asm).
// @NAME@ marks what the writer fills in.
namespace brantic::AsmTexts {

constexpr const char* kPrologue = R"(
%code requires {
#include "vesktool/assembler.h"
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
// The resource source's.
extern const AsmMemories asm_memories;
}

%define parse.error custom
%union {
    AsmNumber number;
    char* text;
    unsigned coding;
    CCodeGen::Symbol* symbol;
}
)";

constexpr const char* kDeclarations = R"(
%type <text> section_name
%type <number> section_address
%destructor { free($$); } <text>
%destructor { asm_release($$); } <coding>
%expect 0

%%

// A line is reduced with the program it ends, and an instruction with its
// statement: a reduction fewer each, a million lines over.
program: %empty
    | program statement T_EOL { asm_next_line(); }
    | program label statement T_EOL { asm_next_line(); }
    // A name that is neither a label nor a mnemonic starts no statement.
    | program T_IDENTIFIER error T_EOL { yyerrok; asm_unknown_instruction($2); asm_next_line(); }
    | program label T_IDENTIFIER error T_EOL { yyerrok; asm_unknown_instruction($3); asm_next_line(); }
    | program error T_EOL { yyerrok; asm_syntax_error(); asm_next_line(); }
    ;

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

constexpr const char* kSymbolRules = R"(
symbol: T_IDENTIFIER { $$ = asm_symbol_named($1); }
    | T_NUMBER { $$ = asm_symbol_at($1); }
    ;
)";

constexpr const char* kEpilogue = R"(
%%

int asm_number_token(const char* text) {
    yylval.number = asm_number(text);
    return T_NUMBER;
}

int asm_identifier_token(const char* text) {
    yylval.text = strdup(text);
    return T_IDENTIFIER;
}

void yyerror(const char* message) { asm_syntax_message(message); }

// Whether a token can be an operand or begin one.
static bool asm_operand_token(yysymbol_kind_t kind) {
    switch (kind) {
@OPERANDS@        return true;
    default:
        return false;
    }
}

static AsmToken asm_token_of(yysymbol_kind_t kind) {
    return AsmToken{kind == YYSYMBOL_YYEMPTY ? nullptr : yysymbol_name(kind), asm_operand_token(kind)};
}

// The token met, those the parser could take instead, and what the scanner
// knows of the statement.
static int yyreport_syntax_error(const yypcontext_t* context) {
    yysymbol_kind_t kinds[YYNTOKENS];
    AsmToken expected[YYNTOKENS];
    int count = yypcontext_expected_tokens(context, kinds, YYNTOKENS);
    if (count < 0) count = 0;
    for (int i = 0; i < count; ++i) expected[i] = asm_token_of(kinds[i]);
    asm_syntax_report(asm_token_of(yypcontext_token(context)), expected, count, asm_scan_text(), asm_scan_statement());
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
