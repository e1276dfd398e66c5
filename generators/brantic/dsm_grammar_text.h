#ifndef BRANTIC_DSM_GRAMMAR_TEXT_H
#define BRANTIC_DSM_GRAMMAR_TEXT_H
// The parts of the generated disassembler grammar that are the same for every
// processor: the C++ that ties the processor's grammar to the compiled support
// code (libvesktool_dsm), whose driver decodes one instruction at a time from
// its form's fixed bits and feeds the parser its fields, each one token with
// the field's bits as its value, with the token of the alternative taken in
// front of each choice point: so no rule of the grammar waits on a bit to
// choose, and a conflict is an error. @NAME@
// marks what the writer fills in.
namespace brantic::DsmTexts {

constexpr const char* kPrologue = R"(
%code {
#include "vesktool/disassembler.h"

int yylex();
void yyerror(const char* message);
}

// A field's bits; the texts of the rules are the driver's, on a stack of
// its own, so that a rule whose text is that of the one operation it names
// needs no action.
%define api.value.type {unsigned}
// Bison fails on any conflict: shift/reduce beyond none, reduce/reduce always.
%expect 0
)";

// One parse is one instruction: the parser stops as soon as it has one.
constexpr const char* kStart = R"(
%start unit

%%

unit: instruction { dsm_instruction(); YYACCEPT; }
    ;
)";

constexpr const char* kEpilogue = R"(
%%

int yylex() { return dsm_next_token(&yylval); }

// The driver feeds only what the grammar accepts; should a parse fail, the
// driver lists the bits as data.
void yyerror(const char*) {}
@TABLE@
int main(int argc, char** argv) {
    static const DsmTool tool = {@FIRST@, @LAST@, yyparse, kTables, @TABLES@, kForms, kTokens, kMasks, kValues,
                                 kNodes, kLists, kEntries, kRuns};
    return dsm_main(argc, argv, tool);
}
)";

}  // namespace brantic::DsmTexts

#endif
