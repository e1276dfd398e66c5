#ifndef BRANTIC_DSM_FORMS_H
#define BRANTIC_DSM_FORMS_H
// The forms of the instructions, by which the disassembler tells them apart:
// one form for each way through the choices of an instruction (the members of
// a group, the alternatives of an operation, nested as deep as they go), with
// the bits it fixes and the choice taken at each choice point. A form whose
// fixed bits hold all of another's and more is tried first; two forms that
// accept some bits alike and that no such order separates are an error.
#include <string>
#include <vector>

#include "grammar_view.h"
#include "operations.h"

namespace brantic {

// More forms are refused: every pair of them is compared.
constexpr size_t kMaxForms = 16384;

struct CChoice {
    int m_nNonterminal;  // its index in the view; -1 for the choice between the instructions
    unsigned m_nAlternative;
    unsigned m_nOffset;  // the bit of the form at which the chosen alternative's coding begins
};

// A field of the coding, which the parser takes as one token of its bits.
struct CField {
    unsigned m_nOffset;  // the bit of the form at which it begins
    int m_nWidth;
};

struct CForm {
    std::string m_sBits;              // '0' and '1' where the form fixes a bit, 'x' where a field leaves it open
    std::vector<CChoice> m_vChoices;  // in the order in which the coding meets them
    std::vector<CField> m_vFields;    // likewise
    size_t m_nFixed = 0;
};

// The forms of the instructions of the view, those with at least one bit, in
// the order in which the disassembler tries them. More than kMaxForms throw
// CModelError naming the operation, at its line when operations is given.
std::vector<CForm> InstructionForms(const CGrammarView& view, const COperationMap* operations);

// Two forms that accept some bits alike, where neither fixes all the bits of
// the other and more, throw CModelError naming both.
void CheckForms(const std::vector<CForm>& forms, const CGrammarView& view, const COperationMap& operations);

// The most alternatives of any choice point: the selector tokens the grammar needs.
unsigned MostAlternatives(const CGrammarView& view);

}  // namespace brantic

#endif
