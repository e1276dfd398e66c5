#ifndef VESKTOOL_ASM_ACTIONS_H
#define VESKTOOL_ASM_ACTIONS_H
// The work of the generated grammar's actions, through the one code
// generator of the run: what the entry points of vesktool/assembler.h do in
// the first pass once they have recorded the call, and what the second pass
// calls as it replays the recorded calls. Each takes what its entry point
// takes and does the same in either pass, as the pass asks.
#include "kivra/codegen.h"
#include "vesktool/assembler.h"

namespace vesktool::actions {

// The run the actions work for.
void Begin(const AsmTool& tool, CCodeGen& generator);
// The code generator's view of an address, from the tool's memories.
CCodeGen::resmem MemoryDescription(int address);
// Begins pass 1 or 2 in the code generator, with every holding free.
void StartPass(int pass);

void NextLine();
void SyntaxMessage(const char* message);
void SyntaxError();
void UnknownInstruction(char* name);
void Label(char* name);
void OpenSection(AsmSectionKind kind, char* name, AsmNumber address);
void Declare(char* name, AsmDeclarationKind kind);
void Word(AsmNumber value);
void Space(AsmNumber count);
void Emit(unsigned coding);
void Constant(unsigned nonterminal, const char* digits);
void Field(unsigned nonterminal, AsmNumber value, int width, bool operandSigned, bool fieldSigned);
void SymbolField(unsigned nonterminal, CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative,
                 int displacement);
unsigned OperandDigits(AsmNumber value, int width, bool operandSigned, bool fieldSigned);
unsigned SymbolDigits(CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative, int displacement);
void FieldPart(unsigned nonterminal, unsigned digits, int first, int width);
// The coding finished into a holding (asm_finish) appended to the
// nonterminal's, and the holding freed.
void AppendHeld(unsigned nonterminal, unsigned coding);
unsigned Finish(unsigned nonterminal);
void Release(unsigned coding);
CCodeGen::Symbol* SymbolNamed(char* name);
CCodeGen::Symbol* SymbolAt(AsmNumber address);
void FreeSymbol(CCodeGen::Symbol* symbol);

}  // namespace vesktool::actions

#endif
