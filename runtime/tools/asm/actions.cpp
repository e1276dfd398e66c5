// The work of the generated grammar's actions: sections, labels,
// declarations, data and the knitting of each instruction's coding, through
// the one code generator of the run.
#include "actions.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "objectfile/object_file.h"
#include "objectfile/section.h"
#include "objectfile/symbol.h"

namespace vesktool::actions {

namespace {

// Larger spaces are refused.
constexpr long long kMaxSpaceWords = 65536;

// What the assembler says besides the runtime's own texts.
constexpr const char* kTxtNumberRange = "The number does not fit into 32 bits";
constexpr const char* kTxtNegative = "A negative number where an unsigned one is expected";
constexpr const char* kTxtSectionAddress = "A section address is 0 to 0x7FFFFFFF";
constexpr const char* kTxtSpaceRange = "A space of %lld words; a space has 0 to %lld words";
constexpr const char* kTxtNoHolding = "The instruction holds more operations than the assembler can";
constexpr const char* kTxtUnknown = "Unknown instruction '%s'";
constexpr const char* kTxtDistance =
    "A relative distance of %lld words does not fit into the %d-bit field, which holds %lld to %lld";
constexpr const char* kTxtOtherWords =
    "The section at 0x%X lies in a memory of %d-bit words; the object file holds %d-bit words";

const AsmTool* g_pTool = nullptr;
CCodeGen* g_pGenerator = nullptr;
int g_nPass = 0;
bool g_bSection = false;  // a section was opened in this pass
std::vector<unsigned> g_vFreeHoldings;
// The parser's message, reported once its statement shows what went wrong.
std::string g_sSyntaxError;

// A file that a section makes takes the program memory's words and byte
// order, unless a text section at an address gave the runtime its own. The
// file holds words of one length: a data section in a memory of another is
// warned about.
void MakeSection(int type, const char* name, int address) {
    ObjectFile::CObjectFile* before = address < 0 ? g_pGenerator->GetRelObjFile() : g_pGenerator->GetAbsObjFile();
    g_pGenerator->CreateSection(type, name, address);
    ObjectFile::CObjectFile* file = g_pGenerator->CheckSection()->GetObjectFile();
    if (file != before && (address < 0 || type != 1)) {
        CCodeGen::resmem memory = g_pTool->m_pfnProgramMemory();
        file->SetWordLength(memory.nWordLength);
        file->SetByteOrder(memory.nByteOrder != 0 ? ObjectFile::boFirst : ObjectFile::boSecond);
    }
    if (!Reporting() || address < 0 || type == 1) return;
    int words = g_pTool->m_pfnMemoryDescription(address).nWordLength;
    if (words != file->GetWordLength()) g_pGenerator->Warning(kTxtOtherWords, address, words, file->GetWordLength());
}

// Statements before the first section directive go into an unnamed text section.
void NeedSection() {
    if (g_bSection) return;
    MakeSection(1, nullptr, -1);
    g_bSection = true;
}

// What a field that refers to the symbol holds: its word address, plus the
// section's address in a section placed at one.
int FieldAddress(CCodeGen::Symbol* symbol) {
    ObjectFile::CSymbol* label = g_pGenerator->GetLabel(symbol);
    ObjectFile::CSection* section = label->GetSection();
    int address = label->GetMemoryAddress();
    if (section && section->GetObjectFile() == g_pGenerator->GetAbsObjFile()) address += section->GetMemoryAddress();
    return address;
}

// A relative field of a defined symbol must hold its distance whole.
void CheckDistance(CCodeGen::Symbol* symbol, int width, bool fieldSigned, int displacement) {
    ObjectFile::CSymbol* label = g_pGenerator->GetLabel(symbol);
    if (!label->GetSection()) return;
    long long distance = static_cast<long long>(label->GetMemoryAddress()) -
                         g_pGenerator->CheckSection()->GetCurAddress(nullptr) - displacement;
    long long low = fieldSigned ? -(1LL << (width - 1)) : 0;
    long long high = fieldSigned ? (1LL << (width - 1)) - 1 : (1LL << width) - 1;
    if (distance < low || distance > high) g_pGenerator->Error(kTxtDistance, distance, width, low, high);
}

// The value of a number operand; 0 after an error.
long long Checked(AsmNumber number, bool operandSigned) {
    if (!number.m_bValid) {
        g_pGenerator->Error("%s", kTxtNumberRange);
        return 0;
    }
    if (!operandSigned && number.m_nValue < 0) {
        g_pGenerator->Error("%s", kTxtNegative);
        return 0;
    }
    return number.m_nValue;
}

// count zero digits: a field not filled in this pass, or words left empty.
std::string Zeros(long long count) { return std::string(static_cast<size_t>(count), '0'); }

// Appends width zero digits to the nonterminal's coding, for a field the
// first pass does not fill: the digits of a field are at most 32, made once.
void AppendZeros(unsigned nonterminal, int width) {
    constexpr int kFieldBits = 32;
    static const std::string kFieldZeros = Zeros(kFieldBits);
    if (width >= 0 && width <= kFieldBits)
        g_pGenerator->ka_appendterm(nonterminal, kFieldZeros.c_str() + (kFieldBits - width));
    else
        g_pGenerator->ka_appendterm(nonterminal, Zeros(width).c_str());
}

// width binary digits of value, most significant first; the runtime's
// conversions warn when the value does not fit.
char* Digits(long long value, int width, bool asSigned) {
    if (asSigned) return g_pGenerator->ConvSignToBin(static_cast<int>(value), width);
    return g_pGenerator->ConvUnsignToBin(static_cast<unsigned>(value), width);
}

// A relative field holds its target minus the address of the instruction
// (CURRENT_ADDRESS) minus the description's displacement, which the field's
// reference carries until here. The runtime writes the field's own word plus
// the reference's displacement minus the word after the coding, so that is
// what the displacement becomes now that the instruction's place is known.
void PlaceRelativeFields(tagSymbols references, int length) {
    ObjectFile::CSection* section = g_pGenerator->CheckSection();
    int used = 0;
    int start = section->GetCurAddress(&used);
    int width = section->GetObjectFile()->GetWordLength();
    int next = start + (used + length) / width;
    for (int i = 0; i < references.nCount; ++i) {
        tagSymbolEntry& reference = references.pCont[i];
        if (!reference.bRelative) continue;
        int field = start + (used + reference.nFirst) / width;
        int target = static_cast<ObjectFile::CSymbol*>(reference.pSymbol)->GetMemoryAddress();
        reference.nDisplacement = target - start - reference.nDisplacement - field + next;
    }
}

}  // namespace

void Begin(const AsmTool& tool, CCodeGen& generator) {
    g_pTool = &tool;
    g_pGenerator = &generator;
}

void StartPass(int pass) {
    if (pass == 1)
        g_pGenerator->Start();
    else
        g_pGenerator->StartPass(pass);
    g_nPass = pass;
    g_bSection = false;
    g_vFreeHoldings.clear();
    for (unsigned holding = g_pTool->m_nFirstHolding + g_pTool->m_nHoldingCount; holding-- > g_pTool->m_nFirstHolding;)
        g_vFreeHoldings.push_back(holding);
}

bool Reporting() { return g_nPass == 2; }

void SyntaxMessage(const char* message) {
    if (Reporting()) g_sSyntaxError = message;
}

void SyntaxError() {
    if (!g_sSyntaxError.empty()) g_pGenerator->Error("%s", g_sSyntaxError.c_str());
    g_sSyntaxError.clear();
}

void UnknownInstruction(char* name) {
    if (Reporting()) g_pGenerator->Error(kTxtUnknown, name);
    g_sSyntaxError.clear();
    free(name);
}

void NextLine() { g_pGenerator->IncLine(); }

void Label(char* name) {
    NeedSection();
    CCodeGen::Symbol* symbol = g_pGenerator->LookUpSymbol(name);
    g_pGenerator->LabelDefinition(symbol);
    g_pGenerator->FreeSymbol(symbol);
    free(name);
}

void OpenSection(int type, char* name, AsmNumber address) {
    long long at = address.m_nValue;
    if (!address.m_bValid || at > 0x7FFFFFFF) {
        if (Reporting()) g_pGenerator->Error("%s", kTxtSectionAddress);
        at = -1;
    }
    MakeSection(type, name, static_cast<int>(at));
    g_bSection = true;
    free(name);
}

void Declare(char* name, int kind) {
    g_pGenerator->SymbolDeclaration(name, kind);
    free(name);
}

void Word(AsmNumber value) {
    NeedSection();
    int width = g_pGenerator->CheckSection()->GetObjectFile()->GetWordLength();
    std::string digits = Zeros(width);
    if (Reporting()) {
        long long word = Checked(value, true);
        // Wider words take the sign of a negative value in front of its 32 bits.
        int low = width < 32 ? width : 32;
        char* text = Digits(word, low, word < 0);
        digits.replace(static_cast<size_t>(width - low), static_cast<size_t>(low), text);
        if (word < 0) digits.replace(0, static_cast<size_t>(width - low), static_cast<size_t>(width - low), '1');
        free(text);
    }
    tagSymbols none{};
    g_pGenerator->PutToOutput(digits.c_str(), none);
}

void Space(AsmNumber count) {
    NeedSection();
    long long words = count.m_bValid ? count.m_nValue : -1;
    if (words < 0 || words > kMaxSpaceWords) {
        if (Reporting()) g_pGenerator->Error(kTxtSpaceRange, words, kMaxSpaceWords);
        words = 0;
    }
    int width = g_pGenerator->CheckSection()->GetObjectFile()->GetWordLength();
    std::string digits = Zeros(words * width);
    tagSymbols none{};
    g_pGenerator->PutToOutput(digits.c_str(), none);
}

void Emit(unsigned coding) {
    NeedSection();
    const char* digits = g_pGenerator->ka_getvalue(coding);
    if (!digits) digits = "";
    tagSymbols references = g_pGenerator->ka_getsymbols(coding);
    PlaceRelativeFields(references, static_cast<int>(std::strlen(digits)));
    g_pGenerator->PutToOutput(digits, references);
    Release(coding);
}

void Constant(unsigned nonterminal, const char* digits) { g_pGenerator->ka_appendterm(nonterminal, digits); }

void Field(unsigned nonterminal, AsmNumber value, int width, bool operandSigned, bool fieldSigned) {
    if (!Reporting()) {
        AppendZeros(nonterminal, width);
        return;
    }
    g_pGenerator->ka_appendattr(nonterminal, Digits(Checked(value, operandSigned), width, fieldSigned), true);
}

// The field holds the symbol's address, which a relocation binds to the
// symbol; a relative field is written when the instruction is emitted.
void SymbolField(unsigned nonterminal, CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative,
                      int displacement) {
    if (Reporting() && relative) CheckDistance(symbol, width, fieldSigned, displacement);
    char* digits = Reporting() && !relative ? Digits(FieldAddress(symbol), width, fieldSigned)
                                            : strdup(Zeros(width).c_str());
    g_pGenerator->ka_appendsymbol(nonterminal, digits, true, g_pGenerator->GetLabel(symbol), relative, displacement);
}

void Take(unsigned nonterminal, unsigned coding) {
    g_pGenerator->ka_appendnonterm(nonterminal, coding);
    Release(coding);
}

unsigned Finish(unsigned nonterminal) {
    if (g_vFreeHoldings.empty()) g_pGenerator->FatalError("%s", kTxtNoHolding);
    unsigned holding = g_vFreeHoldings.back();
    g_vFreeHoldings.pop_back();
    g_pGenerator->ka_appendnonterm(holding, nonterminal);
    return holding;
}

void Release(unsigned coding) {
    g_pGenerator->ka_freevalue(coding);
    g_vFreeHoldings.push_back(coding);
}

CCodeGen::Symbol* SymbolNamed(char* name) {
    NeedSection();
    CCodeGen::Symbol* symbol = g_pGenerator->LookUpSymbol(name);
    free(name);
    return symbol;
}

// A number is an address: in a section placed at an address, one of memory.
CCodeGen::Symbol* SymbolAt(AsmNumber address) {
    NeedSection();
    long long at = address.m_nValue;
    if (!address.m_bValid) {
        if (Reporting()) g_pGenerator->Error("%s", kTxtNumberRange);
        at = 0;
    }
    ObjectFile::CSection* section = g_pGenerator->CheckSection();
    if (section->GetObjectFile() == g_pGenerator->GetAbsObjFile()) at -= section->GetMemoryAddress();
    return g_pGenerator->SetAddress(static_cast<int>(at));
}

void FreeSymbol(CCodeGen::Symbol* symbol) { g_pGenerator->FreeSymbol(symbol); }

}  // namespace vesktool::actions
