// The work of the grammar's actions on statements: the run's passes,
// sections, labels, declarations, data and symbols.
#include "actions.h"

#include <cstdlib>
#include <string>

#include "field_values.h"
#include "memory_map.h"
#include "objectfile/object_file.h"
#include "objectfile/section.h"
#include "objectfile/symbol.h"
#include "run.h"
#include "section_placement.h"

namespace vesktool {

AssemblyRun g_run;

namespace actions {

namespace {

// Larger spaces are refused.
constexpr long long kMaxSpaceWords = 65536;

// The text names kLastSectionAddress.
constexpr const char* kTxtSectionAddress = "A section address is 0 to 0x7FFFFFFF";
constexpr const char* kTxtSpaceRange = "A space of %lld words; a space has 0 to %lld words";
constexpr const char* kTxtUnknown = "Unknown instruction '%s'";

// A declaration counts wherever it stands: before the second pass emits a
// use, the symbols declared external anywhere are external already. The
// declaration itself still reports, at its line, what it cannot change.
void DeclareExternsFirst() {
    CCodeGen& generator = *g_run.m_pGenerator;
    for (const std::string& name : g_run.m_vExterns)
        for (ObjectFile::CObjectFile* file : {generator.GetAbsObjFile(), generator.GetRelObjFile()})
            CCodeGen::ModifySymbol(CCodeGen::FindSymbol(file, name.c_str()), ObjectFile::CSymbol::stExternal);
    g_run.m_vExterns.clear();
}

}  // namespace

void Begin(const AsmTool& tool, CCodeGen& generator) {
    g_run.m_pTool = &tool;
    g_run.m_pGenerator = &generator;
}

CCodeGen::resmem MemoryDescription(int address) {
    return vesktool::MemoryDescription(*g_run.m_pTool->m_pMemories, address);
}

void StartPass(int pass) {
    CCodeGen& generator = *g_run.m_pGenerator;
    if (pass == 1)
        generator.Start();
    else
        generator.StartPass(pass);
    if (pass == 2) DeclareExternsFirst();
    g_run.m_Pass = AssemblyPass{};
    g_run.m_Pass.m_nNumber = pass;
    const AsmTool& tool = *g_run.m_pTool;
    for (unsigned holding = tool.m_nFirstHolding + tool.m_nHoldingCount; holding-- > tool.m_nFirstHolding;)
        g_run.m_Pass.m_vFreeHoldings.push_back(holding);
    if (pass == 1) g_run.m_Pass.m_vnLengths.assign(tool.m_nLastNumber + 1, 0);
}

void SyntaxMessage(const char* message) {
    if (Reporting()) g_run.m_Pass.m_sSyntaxError = message;
}

void SyntaxError() {
    std::string& message = g_run.m_Pass.m_sSyntaxError;
    if (!message.empty()) g_run.m_pGenerator->Error("%s", message.c_str());
    message.clear();
}

void UnknownInstruction(char* name) {
    if (Reporting()) g_run.m_pGenerator->Error(kTxtUnknown, name);
    g_run.m_Pass.m_sSyntaxError.clear();
    std::free(name);
}

void NextLine() {
    g_run.m_pGenerator->IncLine();
    g_run.m_Pass.m_vOperandDigits.clear();
    // A message of a statement that read right another way is not its line's.
    g_run.m_Pass.m_sSyntaxError.clear();
}

void Label(char* name) {
    EnsureSection();
    CCodeGen& generator = *g_run.m_pGenerator;
    CCodeGen::Symbol* symbol = generator.LookUpSymbol(name);
    generator.LabelDefinition(symbol);
    generator.FreeSymbol(symbol);
    std::free(name);
}

void OpenSection(AsmSectionKind kind, char* name, AsmNumber address) {
    long long at = address.m_nValue;
    if (!address.m_bValid || at > kLastSectionAddress) {
        if (Reporting()) g_run.m_pGenerator->Error("%s", kTxtSectionAddress);
        at = -1;
    }
    PlaceSection(kind, name, static_cast<int>(at));
    std::free(name);
}

// The first pass only notes the externals: the runtime's declaration does
// nothing more there but warn of a declaration inside a section, which the
// second pass does once.
void Declare(char* name, AsmDeclarationKind kind) {
    if (!Reporting()) {
        if (kind == kAsmExtern) g_run.m_vExterns.push_back(name);
    } else {
        g_run.m_pGenerator->SymbolDeclaration(name, kind);
    }
    std::free(name);
}

void Word(AsmNumber value) {
    EnsureSection();
    CCodeGen& generator = *g_run.m_pGenerator;
    int width = generator.CheckSection()->GetObjectFile()->GetWordLength();
    std::string digits = Zeros(width);
    if (Reporting()) {
        long long word = CheckedNumber(value, true);
        // Wider words take the sign of a negative value in front of its bits.
        int low = width < kNumberBits ? width : kNumberBits;
        char* text = BinaryDigits(word, low, word < 0);
        digits.replace(static_cast<std::size_t>(width - low), static_cast<std::size_t>(low), text);
        if (word < 0)
            digits.replace(0, static_cast<std::size_t>(width - low), static_cast<std::size_t>(width - low), '1');
        std::free(text);
    }
    tagSymbols none{};
    generator.PutToOutput(digits.c_str(), none);
    CheckSectionEnd();
}

void Space(AsmNumber count) {
    EnsureSection();
    CCodeGen& generator = *g_run.m_pGenerator;
    long long words = count.m_bValid ? count.m_nValue : -1;
    if (words < 0 || words > kMaxSpaceWords) {
        if (Reporting()) generator.Error(kTxtSpaceRange, words, kMaxSpaceWords);
        words = 0;
    }
    int width = generator.CheckSection()->GetObjectFile()->GetWordLength();
    std::string digits = Zeros(words * width);
    tagSymbols none{};
    generator.PutToOutput(digits.c_str(), none);
    CheckSectionEnd();
}

CCodeGen::Symbol* SymbolNamed(char* name) {
    EnsureSection();
    CCodeGen::Symbol* symbol = g_run.m_pGenerator->LookUpSymbol(name);
    std::free(name);
    return symbol;
}

// A number is an address: in a section placed at an address, one of memory.
CCodeGen::Symbol* SymbolAt(AsmNumber address) {
    EnsureSection();
    CCodeGen& generator = *g_run.m_pGenerator;
    long long at = !address.m_bValid ? 0 : address.m_nValue;
    if (Reporting()) at = CheckedNumber(address, true);
    ObjectFile::CSection* section = generator.CheckSection();
    if (section->GetObjectFile() == generator.GetAbsObjFile()) at -= section->GetMemoryAddress();
    return generator.SetAddress(static_cast<int>(at));
}

void FreeSymbol(CCodeGen::Symbol* symbol) { g_run.m_pGenerator->FreeSymbol(symbol); }

}  // namespace actions

}  // namespace vesktool
