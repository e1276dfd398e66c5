#ifndef BRANTIC_ASM_FORMS_H
#define BRANTIC_ASM_FORMS_H
// The instructions as the statement of a generated assembler takes them, and
// those of one shape among them.
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "grammar_view.h"

namespace brantic {

// An instruction that passes on the coding of the operation or group it is,
// and that nothing else uses, is not a nonterminal of its own: its members
// are the statement's, so each line is reduced the fewer times, with the
// same calls.
class CStatementForms {
public:
    explicit CStatementForms(const CGrammarView& view);

    const std::vector<const CNonterminalView*>& Forms() const { return m_vForms; }
    bool Written(const CNonterminalView& nonterminal) const { return m_sPassed.count(&nonterminal) == 0; }
    // How many rules and roots name the nonterminal.
    int Uses(const CNonterminalView& nonterminal) const;

private:
    void Add(const CNonterminalView& nonterminal);

    const CGrammarView& m_View;
    std::map<const CNonterminalView*, int> m_mUses;
    std::set<const CNonterminalView*> m_sPassed;
    std::vector<const CNonterminalView*> m_vForms;
};

// The forms of one shape: each one rule that begins with a mnemonic of its
// own (a word that mnemonic tells, standing nowhere else in the grammar),
// alike in all else but the digits of their constants, which are as long.
// The grammar reads them in one rule: the mnemonic's token says which
// constants its action knits, so thousands of mnemonics of a few shapes make
// a grammar of a few rules. Shapes of two forms or more, in the forms' order.
std::vector<std::vector<const CNonterminalView*>> Shapes(const CGrammarView& view, const CStatementForms& forms,
                                                         const std::function<bool(const SID&)>& mnemonic);

}  // namespace brantic

#endif
