// The work of the generated grammar's actions: sections, labels,
// declarations, data and the knitting of each instruction's coding, through
// the one code generator of the run.
#include "actions.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "memory_map.h"
#include "objectfile/object_file.h"
#include "objectfile/section.h"
#include "objectfile/symbol.h"
#include "vesk/vesk_assert.h"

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
constexpr const char* kTxtNotHere =
    "The address of '%s' is not known in this object file, and no relocation can carry it into the fields of one "
    "operand";
constexpr const char* kTxtLabelRange =
    "The address %lld of label '%s' does not fit into the %d-bit field, which holds %lld to %lld";
constexpr const char* kTxtOtherWords =
    "The section at 0x%X lies in a memory of %d-bit words; the object file holds %d-bit words";
constexpr const char* kTxtOutsideMap = "The section at 0x%X lies outside the memory map, whose ranges are %s";
constexpr const char* kTxtPastEnd = "This line reaches 0x%llX, past the end of its memory at 0x%llX";
constexpr const char* kTxtUnrelocatable =
    "The object file cannot relocate the field of '%s': a relocated field lies inside one word (not in its bit 0 "
    "alone) or covers whole words";

const AsmTool* g_pTool = nullptr;
CCodeGen* g_pGenerator = nullptr;
int g_nPass = 0;
bool g_bSection = false;  // a section was opened in this pass
// The last address that the current section may fill, -1 when it has none (a
// relocatable section, or one placed outside the memory map); and whether a
// line has gone past it.
long long g_nSectionEnd = -1;
bool g_bPastEnd = false;
std::vector<unsigned> g_vFreeHoldings;
// The parser's message, reported once its statement shows what went wrong.
std::string g_sSyntaxError;
// The names that the first pass met in .extern declarations.
std::vector<std::string> g_vExterns;
// The digits of the operands over several fields of the statement being worked.
std::vector<std::string> g_vOperandDigits;

// A declaration counts wherever it stands: before the second pass emits a
// use, the symbols declared external anywhere are external already. The
// declaration itself still reports, at its line, what it cannot change.
void TakeExterns() {
    for (const std::string& name : g_vExterns)
        for (ObjectFile::CObjectFile* file : {g_pGenerator->GetAbsObjFile(), g_pGenerator->GetRelObjFile()})
            CCodeGen::ModifySymbol(CCodeGen::FindSymbol(file, name.c_str()), ObjectFile::CSymbol::stExternal);
    g_vExterns.clear();
}

// A file that a section makes takes the program memory's words and byte
// order, unless a text section at an address gave the runtime its own. The
// file holds words of one length: a data section in a memory of another is
// warned about. A section placed at an address must lie in the memory map.
void MakeSection(AsmSectionKind kind, const char* name, int address) {
    const AsmMemories& memories = *g_pTool->m_pMemories;
    ObjectFile::CObjectFile* before = address < 0 ? g_pGenerator->GetRelObjFile() : g_pGenerator->GetAbsObjFile();
    g_pGenerator->CreateSection(kind, name, address);
    ObjectFile::CObjectFile* file = g_pGenerator->CheckSection()->GetObjectFile();
    if (file != before && (address < 0 || kind != kAsmText)) {
        file->SetWordLength(memories.m_ProgramMemory.nWordLength);
        file->SetByteOrder(memories.m_ProgramMemory.nByteOrder != 0 ? ObjectFile::boFirst : ObjectFile::boSecond);
    }
    g_nSectionEnd = address < 0 ? -1 : vesktool::MemoryEnd(memories, address);
    g_bPastEnd = false;
    if (!Reporting() || address < 0) return;
    if (vesktool::HasMap(memories) && g_nSectionEnd < 0) {
        g_pGenerator->Error(kTxtOutsideMap, address, vesktool::RangesText(memories).c_str());
        return;
    }
    if (kind == kAsmText) return;
    int words = MemoryDescription(address).nWordLength;
    if (words != file->GetWordLength()) g_pGenerator->Warning(kTxtOtherWords, address, words, file->GetWordLength());
}

// The first line whose words go past the end of the section's memory is an error.
void CheckEnd() {
    if (!Reporting() || g_nSectionEnd < 0 || g_bPastEnd) return;
    ObjectFile::CSection* section = g_pGenerator->CheckSection();
    int used = 0;
    long long words = section->GetCurAddress(&used) + (used > 0 ? 1 : 0);
    long long last = section->GetMemoryAddress() + words - 1;
    if (last <= g_nSectionEnd) return;
    g_bPastEnd = true;
    g_pGenerator->Error(kTxtPastEnd, last, g_nSectionEnd);
}

// Statements before the first section directive go into an unnamed text section.
void NeedSection() {
    if (g_bSection) return;
    MakeSection(kAsmText, nullptr, -1);
    g_bSection = true;
}

// What a field that refers to the symbol holds: its word address, plus the
// section's address in a section placed at one; in 64 bits, as a label near
// the top of a section placed high passes the range of an int.
long long FieldAddress(CCodeGen::Symbol* symbol) {
    ObjectFile::CSymbol* label = g_pGenerator->GetLabel(symbol);
    ObjectFile::CSection* section = label->GetSection();
    long long address = label->GetMemoryAddress();
    if (section && section->GetObjectFile() == g_pGenerator->GetAbsObjFile()) address += section->GetMemoryAddress();
    return address;
}

// The values a field of width bits holds.
struct FieldRange {
    long long m_nLow;
    long long m_nHigh;
};

FieldRange RangeOf(int width, bool fieldSigned) {
    if (fieldSigned) return {-(1LL << (width - 1)), (1LL << (width - 1)) - 1};
    return {0, (1LL << width) - 1};
}

// The distance that a relative field of a defined symbol holds, which must
// fit whole; 0 for a symbol without a section.
long long Distance(CCodeGen::Symbol* symbol, int width, bool fieldSigned, int displacement) {
    ObjectFile::CSymbol* label = g_pGenerator->GetLabel(symbol);
    if (!label->GetSection()) return 0;
    long long distance = static_cast<long long>(label->GetMemoryAddress()) -
                         g_pGenerator->CheckSection()->GetCurAddress(nullptr) - displacement;
    FieldRange range = RangeOf(width, fieldSigned);
    if (distance < range.m_nLow || distance > range.m_nHigh)
        g_pGenerator->Error(kTxtDistance, distance, width, range.m_nLow, range.m_nHigh);
    return distance;
}

// An absolute field of a defined label must hold its address whole; a number
// written for the symbol keeps the runtime's warning when it does not fit.
bool FitsAddress(CCodeGen::Symbol* symbol, int width, bool fieldSigned) {
    ObjectFile::CSymbol* label = g_pGenerator->GetLabel(symbol);
    if (!g_pGenerator->IsLabel(symbol) || !label->GetSection()) return true;
    long long address = FieldAddress(symbol);
    FieldRange range = RangeOf(width, fieldSigned);
    if (address >= range.m_nLow && address <= range.m_nHigh) return true;
    g_pGenerator->Error(kTxtLabelRange, address, label->GetName().c_str(), width, range.m_nLow, range.m_nHigh);
    return false;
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

std::string DigitString(long long value, int width, bool asSigned) {
    char* digits = Digits(value, width, asSigned);
    std::string text(digits);
    free(digits);
    return text;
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
        long long target = static_cast<ObjectFile::CSymbol*>(reference.pSymbol)->GetMemoryAddress();
        // A distance too far for the field is already an error; the sum is
        // only kept from overflowing on its way.
        reference.nDisplacement = static_cast<int>(target - start - reference.nDisplacement - field + next);
    }
}

// Whether the object file can record a field on characters first..last of
// a coding that begins after used characters of its first word: inside one
// word, but not in bit 0 alone (which reads back as the whole word), or over
// whole words.
bool Relocatable(int used, int first, int last, int width) {
    const long long low = static_cast<long long>(used) + first;
    const long long high = static_cast<long long>(used) + last;
    if (low / width == high / width) return low != high || high % width != width - 1 || width == 1;
    return low % width == 0 && (high + 1) % width == 0;
}

// The references that the object file can record; one that it cannot is an
// error at its line, and the coding goes in without it.
int RelocatableReferences(tagSymbols references) {
    ObjectFile::CSection* section = g_pGenerator->CheckSection();
    int used = 0;
    section->GetCurAddress(&used);
    const int width = section->GetObjectFile()->GetWordLength();
    int kept = 0;
    for (int i = 0; i < references.nCount; ++i) {
        const tagSymbolEntry& reference = references.pCont[i];
        if (Relocatable(used, reference.nFirst, reference.nLast, width))
            references.pCont[kept++] = reference;
        else
            g_pGenerator->Error(kTxtUnrelocatable,
                                static_cast<ObjectFile::CSymbol*>(reference.pSymbol)->GetName().c_str());
    }
    return kept;
}

// Without a relocation nothing corrects the value later, so it must be known
// now: the symbol defined in this object file. One never defined is reported
// by the runtime with the other undefined symbols.
std::string SymbolDigitString(CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative, int displacement) {
    if (!Reporting()) return Zeros(width);
    ObjectFile::CSymbol* label = g_pGenerator->GetLabel(symbol);
    if (!label->GetSection()) {
        if (label->GetType() != ObjectFile::CSymbol::stUndefined)
            g_pGenerator->Error(kTxtNotHere, label->GetName().c_str());
        return Zeros(width);
    }
    if (!relative && !FitsAddress(symbol, width, fieldSigned)) return Zeros(width);
    long long value = relative ? Distance(symbol, width, fieldSigned, displacement) : FieldAddress(symbol);
    return DigitString(value, width, fieldSigned);
}

// The operand's digits held until its statement's line ends, under their number.
unsigned Held(std::string digits) {
    g_vOperandDigits.push_back(std::move(digits));
    return static_cast<unsigned>(g_vOperandDigits.size() - 1);
}

}  // namespace

void Begin(const AsmTool& tool, CCodeGen& generator) {
    g_pTool = &tool;
    g_pGenerator = &generator;
}

CCodeGen::resmem MemoryDescription(int address) { return vesktool::MemoryDescription(*g_pTool->m_pMemories, address); }

void StartPass(int pass) {
    if (pass == 1)
        g_pGenerator->Start();
    else
        g_pGenerator->StartPass(pass);
    if (pass == 2) TakeExterns();
    g_nPass = pass;
    g_bSection = false;
    g_vFreeHoldings.clear();
    for (unsigned holding = g_pTool->m_nFirstHolding + g_pTool->m_nHoldingCount; holding-- > g_pTool->m_nFirstHolding;)
        g_vFreeHoldings.push_back(holding);
    g_vOperandDigits.clear();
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

void NextLine() {
    g_pGenerator->IncLine();
    g_vOperandDigits.clear();
}

void Label(char* name) {
    NeedSection();
    CCodeGen::Symbol* symbol = g_pGenerator->LookUpSymbol(name);
    g_pGenerator->LabelDefinition(symbol);
    g_pGenerator->FreeSymbol(symbol);
    free(name);
}

void OpenSection(AsmSectionKind kind, char* name, AsmNumber address) {
    long long at = address.m_nValue;
    if (!address.m_bValid || at > 0x7FFFFFFF) {
        if (Reporting()) g_pGenerator->Error("%s", kTxtSectionAddress);
        at = -1;
    }
    MakeSection(kind, name, static_cast<int>(at));
    g_bSection = true;
    free(name);
}

void Declare(char* name, AsmDeclarationKind kind) {
    if (g_nPass == 1 && kind == kAsmExtern) g_vExterns.push_back(name);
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
    CheckEnd();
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
    CheckEnd();
}

void Emit(unsigned coding) {
    NeedSection();
    const char* digits = g_pGenerator->ka_getvalue(coding);
    if (!digits) digits = "";
    tagSymbols references = g_pGenerator->ka_getsymbols(coding);
    if (Reporting()) references.nCount = RelocatableReferences(references);
    PlaceRelativeFields(references, static_cast<int>(std::strlen(digits)));
    g_pGenerator->PutToOutput(digits, references);
    CheckEnd();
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
    if (Reporting() && relative) Distance(symbol, width, fieldSigned, displacement);
    char* digits = Reporting() && !relative && FitsAddress(symbol, width, fieldSigned)
                       ? Digits(FieldAddress(symbol), width, fieldSigned)
                       : strdup(Zeros(width).c_str());
    g_pGenerator->ka_appendsymbol(nonterminal, digits, true, g_pGenerator->GetLabel(symbol), relative, displacement);
}

unsigned OperandDigits(AsmNumber value, int width, bool operandSigned, bool fieldSigned) {
    return Held(Reporting() ? DigitString(Checked(value, operandSigned), width, fieldSigned) : Zeros(width));
}

unsigned SymbolDigits(CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative, int displacement) {
    return Held(SymbolDigitString(symbol, width, fieldSigned, relative, displacement));
}

void FieldPart(unsigned nonterminal, unsigned digits, int first, int width) {
    VESK_ASSERT("assembler", digits < g_vOperandDigits.size());
    const std::string& all = g_vOperandDigits[digits];
    Constant(nonterminal, all.substr(static_cast<size_t>(first), static_cast<size_t>(width)).c_str());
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
