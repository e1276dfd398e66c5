#ifndef BRANTIC_DSM_GRAMMAR_TEXT_H
#define BRANTIC_DSM_GRAMMAR_TEXT_H
// The parts of the generated disassembler grammar that are the same for every
// processor: the C++ that ties the processor's grammar to the compiled support
// code (libvesktool_dsm), whose driver feeds the parser one instruction at a
// time. @NAME@ marks what the writer fills in.
namespace brantic::DsmTexts {

constexpr const char* kPrologue = R"(
%code {
#include <cstdlib>

#include "vesktool/disassembler.h"

int yylex();
void yyerror(const char* message);
void dsm_accept(char* text);
}

%union {
    unsigned bits;
    char* text;
}
%destructor { free($$); } <text>
)";

// One parse is one instruction: the parser stops as soon as it has one.
constexpr const char* kStart = R"(
%start unit

%%

unit: instruction { dsm_accept($1); YYACCEPT; }
    ;
)";

constexpr const char* kEpilogue = R"(
%%

int yylex() { return dsm_next_bit(); }

// A bit that matches no instruction ends the parse; the driver takes it from there.
void yyerror(const char*) {}

// A bit read ahead belongs to the next instruction.
void dsm_accept(char* text) { dsm_instruction(text, yychar == '0' || yychar == '1'); }

int main(int argc, char** argv) {
    static const DsmTool tool = {@FIRST@, @LAST@, yyparse};
    return dsm_main(argc, argv, tool);
}
)";

}  // namespace brantic::DsmTexts

#endif
