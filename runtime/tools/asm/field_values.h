#ifndef VESKTOOL_ASM_FIELD_VALUES_H
#define VESKTOOL_ASM_FIELD_VALUES_H
// What the coding fields of an instruction hold: a number of the source, a
// label's address or the distance to it, as binary digits, and whether the
// value fits the field.
#include <string>

#include "kivra/codegen.h"
#include "run.h"
#include "vesktool/assembler.h"

namespace vesktool {

// A number of the source has at most this many bits.
constexpr int kNumberBits = 32;

// The values a field of width bits holds.
struct FieldRange {
    long long m_nLow;
    long long m_nHigh;
};
FieldRange RangeOfField(int width, bool fieldSigned);

// The value of a number operand; 0 after an error.
long long RefusedNumber(AsmNumber number, bool operandSigned);
inline long long CheckedNumber(AsmNumber number, bool operandSigned) {
    if (number.m_bValid && (operandSigned || number.m_nValue >= 0)) return number.m_nValue;
    return RefusedNumber(number, operandSigned);
}
// What a field that refers to the symbol holds: its word address, plus the
// section's address in a section placed at one.
long long FieldAddress(CCodeGen::Symbol* symbol);
// The distance that a relative field of the symbol holds, which must fit
// whole; 0 for a symbol never defined.
long long CheckedDistance(CCodeGen::Symbol* symbol, int width, bool fieldSigned, int displacement);
// Whether an absolute field holds the address of a defined label whole; an
// error when it does not.
bool AddressFits(CCodeGen::Symbol* symbol, int width, bool fieldSigned);

// width binary digits of value, most significant first, on the heap; the
// runtime's conversions warn when the value does not fit.
inline char* BinaryDigits(long long value, int width, bool asSigned) {
    if (asSigned) return g_run.m_pGenerator->ConvSignToBin(static_cast<int>(value), width);
    return g_run.m_pGenerator->ConvUnsignToBin(static_cast<unsigned>(value), width);
}
// The same into digits, which holds width + 1 bytes: a field's digits are
// copied into its coding at once, so they need no text of their own.
inline char* BinaryDigits(long long value, int width, bool asSigned, char* digits) {
    if (asSigned) return g_run.m_pGenerator->ConvSignToBin(static_cast<int>(value), width, digits);
    return g_run.m_pGenerator->ConvUnsignToBin(static_cast<unsigned>(value), width, digits);
}
// The widest field whose digits are made on the stack.
constexpr int kStackDigits = 64;
std::string BinaryText(long long value, int width, bool asSigned);
// count zero digits: a field not filled in this pass, or words left empty.
std::string Zeros(long long count);
// The digits of a symbol operand over several fields, which no relocation
// can carry: the symbol's value as final, zeros in the first pass.
std::string SymbolOperandText(CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative, int displacement);

}  // namespace vesktool

#endif
