#include "field_values.h"

#include <cstring>

#include "objectfile/object_file.h"
#include "objectfile/section.h"
#include "objectfile/symbol.h"

namespace vesktool {

namespace {

constexpr const char* kTxtNumberRange = "The number does not fit into 32 bits";
constexpr const char* kTxtNegative = "A negative number where an unsigned one is expected";
constexpr const char* kTxtDistance =
    "A relative distance of %lld words does not fit into the %d-bit field, which holds %lld to %lld";
constexpr const char* kTxtUnknownDistance =
    "The address of '%s' is not known in this object file, and its relocation adds to the distance to the start "
    "of the section, %lld words, which does not fit into the %d-bit field, which holds %lld to %lld";
constexpr const char* kTxtNotHere =
    "The address of '%s' is not known in this object file, and no relocation can carry it into the fields of one "
    "operand";
constexpr const char* kTxtLabelRange =
    "The address %lld of label '%s' does not fit into the %d-bit field, which holds %lld to %lld";

}  // namespace

FieldRange RangeOfField(int width, bool fieldSigned) {
    if (fieldSigned) return {-(1LL << (width - 1)), (1LL << (width - 1)) - 1};
    return {0, (1LL << width) - 1};
}

long long RefusedNumber(AsmNumber number, bool operandSigned) {
    if (!number.m_bValid)
        g_run.m_pGenerator->Error("%s", kTxtNumberRange);
    else if (!operandSigned && number.m_nValue < 0)
        g_run.m_pGenerator->Error("%s", kTxtNegative);
    else
        return number.m_nValue;
    return 0;
}

// In 64 bits, as a label near the top of a section placed high passes the
// range of an int.
long long FieldAddress(CCodeGen::Symbol* symbol) {
    CCodeGen& generator = *g_run.m_pGenerator;
    ObjectFile::CSymbol* label = generator.GetLabel(symbol);
    ObjectFile::CSection* section = label->GetSection();
    long long address = label->GetMemoryAddress();
    if (section && section->GetObjectFile() == generator.GetAbsObjFile()) address += section->GetMemoryAddress();
    return address;
}

// A symbol that this object file does not define stands at the start of the
// instruction's section until its relocation adds where it is: the field
// holds that distance, whole. One never defined is reported by the runtime.
long long CheckedDistance(CCodeGen::Symbol* symbol, int width, bool fieldSigned, int displacement) {
    CCodeGen& generator = *g_run.m_pGenerator;
    ObjectFile::CSymbol* label = generator.GetLabel(symbol);
    const bool known = label->GetSection() != nullptr;
    if (!known && label->GetType() == ObjectFile::CSymbol::stUndefined) return 0;
    const long long target = known ? static_cast<long long>(label->GetMemoryAddress()) : 0;
    const long long distance = target - generator.CheckSection()->GetCurAddress(nullptr) - displacement;
    const FieldRange range = RangeOfField(width, fieldSigned);
    if (distance >= range.m_nLow && distance <= range.m_nHigh) return distance;
    if (known)
        generator.Error(kTxtDistance, distance, width, range.m_nLow, range.m_nHigh);
    else
        generator.Error(kTxtUnknownDistance, label->GetName().c_str(), distance, width, range.m_nLow, range.m_nHigh);
    return distance;
}

// A number written for the symbol keeps the runtime's warning when it does
// not fit.
bool AddressFits(CCodeGen::Symbol* symbol, int width, bool fieldSigned) {
    CCodeGen& generator = *g_run.m_pGenerator;
    ObjectFile::CSymbol* label = generator.GetLabel(symbol);
    if (!generator.IsLabel(symbol) || !label->GetSection()) return true;
    long long address = FieldAddress(symbol);
    FieldRange range = RangeOfField(width, fieldSigned);
    if (address >= range.m_nLow && address <= range.m_nHigh) return true;
    generator.Error(kTxtLabelRange, address, label->GetName().c_str(), width, range.m_nLow, range.m_nHigh);
    return false;
}

std::string BinaryText(long long value, int width, bool asSigned) {
    std::string text(static_cast<std::size_t>(width > 0 ? width : 0) + 1, '\0');
    text.resize(std::strlen(BinaryDigits(value, width, asSigned, text.data())));
    return text;
}

std::string Zeros(long long count) { return std::string(static_cast<std::size_t>(count), '0'); }

// Without a relocation nothing corrects the value later, so it must be known
// now: the symbol defined in this object file. One never defined is reported
// by the runtime with the other undefined symbols.
std::string SymbolOperandText(CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative, int displacement) {
    if (!Reporting()) return Zeros(width);
    ObjectFile::CSymbol* label = g_run.m_pGenerator->GetLabel(symbol);
    if (!label->GetSection()) {
        if (label->GetType() != ObjectFile::CSymbol::stUndefined)
            g_run.m_pGenerator->Error(kTxtNotHere, label->GetName().c_str());
        return Zeros(width);
    }
    if (!relative && !AddressFits(symbol, width, fieldSigned)) return Zeros(width);
    long long value = relative ? CheckedDistance(symbol, width, fieldSigned, displacement) : FieldAddress(symbol);
    return BinaryText(value, width, fieldSigned);
}

}  // namespace vesktool
