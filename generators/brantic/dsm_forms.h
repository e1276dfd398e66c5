#ifndef BRANTIC_DSM_FORMS_H
#define BRANTIC_DSM_FORMS_H
// The forms by which the disassembler tells codings apart, in tables. An
// operand choice (a register table, a SWITCH of names, a group of literal
// registers: a choice whose every way has the same number of bits and that
// codes every value of them) is open bits of the forms that hold it, decoded
// by a table of its own at its offset, so operands never multiply forms.
// Every other choice (its ways differ in length, it leaves values uncoded,
// or it is the whole coding of what holds it) makes one form for each way
// through it. Table 0 holds the instructions.
#include <string>
#include <vector>

#include "grammar_view.h"
#include "operations.h"

namespace brantic {

// More forms, all tables together, are refused: the tables of the generated
// disassembler and the work of drovik grow with them.
constexpr size_t kMaxForms = 1 << 16;

// The choice between the instructions, which belongs to no nonterminal.
constexpr int kRootChoice = -1;

// What the parser takes from a form, in the order of its rules: a field of
// the coding, the alternative taken at a choice point, or an operand choice
// that its own table decodes (into that choice's alternative and what the
// alternative's form gives).
struct CToken {
    enum eKind { tkField, tkChoice, tkTable };
    eKind m_eKind;
    unsigned m_nOffset;  // the bit of the form at which it begins
    unsigned m_nWidth;   // of a field or an operand choice; 0 for a choice point
    unsigned m_nValue;   // a choice point's alternative; an operand choice's table
    int m_nNonterminal;  // whose choice point or operand choice (kRootChoice: the instructions')
};

struct CForm {
    std::string m_sBits;  // '0' and '1' where the form fixes a bit, 'x' where it leaves it open
    std::vector<CToken> m_vTokens;
    size_t m_nFixed = 0;  // how many bits it fixes
};

struct CTable {
    int m_nNonterminal;           // the operand choice; kRootChoice for the instructions
    std::vector<CForm> m_vForms;  // in the order the disassembler tries them: more fixed bits first
};

// The tables of the view's instructions; an instruction's form without bits
// is left out. More than kMaxForms throw CModelError naming the operation,
// at its line when operations is given.
std::vector<CTable> DecodingTables(const CGrammarView& view, const COperationMap* operations);

// The line of the named operation in the model; 0 without operations.
long LineOfOperation(const COperationMap* operations, const std::string& name);

// The most alternatives of any choice point: the choice tokens the grammar needs.
unsigned MostAlternatives(const CGrammarView& view);

}  // namespace brantic

#endif
