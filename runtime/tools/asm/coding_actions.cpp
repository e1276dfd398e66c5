// The work of the grammar's actions on an instruction's coding: its fields
// knitted into the codings of the nonterminals that hold them, the finished
// codings waiting in holdings, and the whole coding emitted.
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "actions.h"
#include "field_values.h"
#include "relocations.h"
#include "run.h"
#include "section_placement.h"
#include "vesk/vesk_assert.h"

namespace vesktool::actions {

namespace {

constexpr const char* kTxtNoHolding = "The instruction holds more operations than the assembler can";

// The first pass counts the digits of each coding rather than knitting them:
// it places the codings, and their digits are the second pass's.
std::size_t& Length(unsigned number) { return g_run.m_Pass.m_vnLengths.at(number); }
void Count(unsigned nonterminal, long long digits) { Length(nonterminal) += static_cast<std::size_t>(digits); }
void Move(unsigned into, unsigned from) {
    Length(into) += Length(from);
    Length(from) = 0;
}

// Keeps the digits of an operand over several fields until its statement's
// line ends; returns the number its fields name them by.
unsigned HoldOperandDigits(std::string digits) {
    std::vector<std::string>& held = g_run.m_Pass.m_vOperandDigits;
    held.push_back(std::move(digits));
    return static_cast<unsigned>(held.size() - 1);
}

}  // namespace

void Emit(unsigned coding) {
    EnsureSection();
    CCodeGen& generator = *g_run.m_pGenerator;
    if (!Reporting()) {
        // Only the place counts: as many digits, whatever they are.
        static std::string zeros;
        if (zeros.size() < Length(coding)) zeros.assign(Length(coding), '0');
        generator.PutToOutput(zeros.c_str() + (zeros.size() - Length(coding)), tagSymbols{});
        Release(coding);
        return;
    }
    const char* digits = generator.ka_getvalue(coding);
    if (!digits) digits = "";
    tagSymbols references = generator.ka_getsymbols(coding);
    // Most instructions refer to no symbol.
    if (references.nCount > 0) {
        if (Reporting()) references.nCount = RemoveUnrelocatable(references);
        PlaceRelativeFields(references, static_cast<int>(std::strlen(digits)));
    }
    generator.PutToOutput(digits, references);
    CheckSectionEnd();
    Release(coding);
}

void Constant(unsigned nonterminal, const char* digits) {
    if (!Reporting())
        Count(nonterminal, static_cast<long long>(std::strlen(digits)));
    else
        g_run.m_pGenerator->ka_appendterm(nonterminal, digits);
}

void Field(unsigned nonterminal, AsmNumber value, int width, bool operandSigned, bool fieldSigned) {
    if (!Reporting()) {
        Count(nonterminal, width);
        return;
    }
    const long long number = CheckedNumber(value, operandSigned);
    if (width > kStackDigits) {
        g_run.m_pGenerator->ka_appendattr(nonterminal, BinaryDigits(number, width, fieldSigned), true);
        return;
    }
    char digits[kStackDigits + 1];
    g_run.m_pGenerator->ka_appendterm(nonterminal, BinaryDigits(number, width, fieldSigned, digits),
                                      static_cast<std::size_t>(width > 0 ? width : 0));
}

// The field holds the symbol's address, which a relocation binds to the
// symbol; a relative field is written when the instruction is emitted.
void SymbolField(unsigned nonterminal, CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative,
                 int displacement) {
    CCodeGen& generator = *g_run.m_pGenerator;
    if (!Reporting()) {
        Count(nonterminal, width);
        return;
    }
    if (relative) CheckedDistance(symbol, width, fieldSigned, displacement);
    char* digits = !relative && AddressFits(symbol, width, fieldSigned)
                       ? BinaryDigits(FieldAddress(symbol), width, fieldSigned)
                       : strdup(Zeros(width).c_str());
    generator.ka_appendsymbol(nonterminal, digits, true, generator.GetLabel(symbol), relative, displacement);
}

unsigned OperandDigits(AsmNumber value, int width, bool operandSigned, bool fieldSigned) {
    return HoldOperandDigits(Reporting() ? BinaryText(CheckedNumber(value, operandSigned), width, fieldSigned)
                                         : Zeros(width));
}

unsigned SymbolDigits(CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative, int displacement) {
    return HoldOperandDigits(SymbolOperandText(symbol, width, fieldSigned, relative, displacement));
}

void FieldPart(unsigned nonterminal, unsigned digits, int first, int width) {
    const std::vector<std::string>& held = g_run.m_Pass.m_vOperandDigits;
    VESK_ASSERT("assembler", digits < held.size());
    Constant(nonterminal,
             held[digits].substr(static_cast<std::size_t>(first), static_cast<std::size_t>(width)).c_str());
}

void AppendHeld(unsigned nonterminal, unsigned coding) {
    if (!Reporting())
        Move(nonterminal, coding);
    else
        g_run.m_pGenerator->ka_appendnonterm(nonterminal, coding);
    Release(coding);
}

unsigned Finish(unsigned nonterminal) {
    std::vector<unsigned>& free = g_run.m_Pass.m_vFreeHoldings;
    if (free.empty()) g_run.m_pGenerator->FatalError("%s", kTxtNoHolding);
    unsigned holding = free.back();
    free.pop_back();
    if (!Reporting())
        Move(holding, nonterminal);
    else
        g_run.m_pGenerator->ka_appendnonterm(holding, nonterminal);
    return holding;
}

void Release(unsigned coding) {
    if (!Reporting())
        Length(coding) = 0;
    else
        g_run.m_pGenerator->ka_freevalue(coding);
    g_run.m_Pass.m_vFreeHoldings.push_back(coding);
}

}  // namespace vesktool::actions
