#ifndef BRANTIC_ASM_FOLDING_H
#define BRANTIC_ASM_FOLDING_H
// The nonterminals of a generated assembler grammar whose codings the rules
// that hold them knit themselves, so that neither knits a coding of its own
// to hand on: one whose every rule is words coded by constants (a register
// of a SWITCH of names, a group of mnemonics of one opcode each) stands for
// its digits, one whose every rule codes one field of its one number
// operand ("r" #U) for that number, which the holding rule converts into
// the field. A number's conversion may warn, and the holding rule converts
// in coding order where the nonterminal would have at its own place: such a
// nonterminal is folded only where that keeps every message in its place.
#include <map>
#include <set>
#include <string>

#include "grammar_view.h"

namespace brantic {

struct CFold {
    enum eKind { fkConstant, fkField };
    eKind m_eKind;
    // Of a field: its width and kinds, the same in every rule.
    int m_nWidth = 0;
    bool m_bOperandSigned = false;
    bool m_bFieldSigned = false;
};

class CFolding {
public:
    // The nonterminals left out are those that must have codings of their own
    // (the instructions the statement emits).
    CFolding(const CGrammarView& view, const std::set<const CNonterminalView*>& leftOut);

    // The fold of a nonterminal, or null.
    const CFold* Of(const CNonterminalView& nonterminal) const;
    const CFold* At(const CRule& rule, size_t place) const;
    // The digits that a rule of a constant nonterminal stands for; empty for
    // one that passes on another's.
    static std::string Digits(const CRule& rule);

private:
    const CGrammarView& m_View;
    std::map<const CNonterminalView*, CFold> m_mFolds;
};

}  // namespace brantic

#endif
