#include "dsm_separation.h"

#include <algorithm>
#include <utility>

#include "dsm_decision.h"
#include "failure.h"
#include "texts.h"

namespace brantic {

namespace {

// The bits that both forms accept: what either fixes, open where both leave it open.
std::string Overlap(const CForm& a, const CForm& b) {
    std::string bits = a.m_sBits.size() >= b.m_sBits.size() ? a.m_sBits : b.m_sBits;
    const std::string& other = a.m_sBits.size() >= b.m_sBits.size() ? b.m_sBits : a.m_sBits;
    for (size_t i = 0; i < other.size(); ++i)
        if (bits[i] == 'x') bits[i] = other[i];
    return bits;
}

// Of each bit, whether the form fixes it.
std::vector<bool> FixedBits(const CForm& form) {
    std::vector<bool> fixed(form.m_sBits.size());
    for (size_t i = 0; i < form.m_sBits.size(); ++i) fixed[i] = form.m_sBits[i] != 'x';
    return fixed;
}

// Whether every bit of some is one of all.
bool Within(const std::vector<bool>& some, const std::vector<bool>& all) {
    for (size_t i = 0; i < some.size(); ++i)
        if (some[i] && (i >= all.size() || !all[i])) return false;
    return true;
}

std::vector<bool> Either(const std::vector<bool>& a, const std::vector<bool>& b) {
    std::vector<bool> either(std::max(a.size(), b.size()), false);
    for (size_t i = 0; i < either.size(); ++i) either[i] = (i < a.size() && a[i]) || (i < b.size() && b[i]);
    return either;
}

class CSeparation {
public:
    explicit CSeparation(const CTable& table) : m_Forms(table.m_vForms) {
        for (const CForm& form : m_Forms) {
            m_nLongest = std::max(m_nLongest, form.m_sBits.size());
            m_vFixed.push_back(FixedBits(form));
        }
    }

    // The first pair in the table's order that no order separates; both
    // past the table when there is none.
    std::pair<size_t, size_t> Worst() {
        std::vector<unsigned> all(m_Forms.size());
        for (unsigned i = 0; i < all.size(); ++i) all[i] = i;
        std::vector<bool> tested(m_nLongest, false);
        Split(all, tested);
        return m_Worst;
    }

private:
    // The forms that agree with the tested bits' values: split on a bit that
    // tells some of them apart, until none does.
    void Split(const std::vector<unsigned>& forms, std::vector<bool>& tested) {
        if (forms.size() < 2) return;
        const size_t bit = SplitBit(m_Forms, forms, tested, m_nLongest);
        if (bit == m_nLongest) return Compare(forms, tested);
        std::vector<unsigned> sides[2];
        SplitAt(m_Forms, forms, bit, sides);
        tested[bit] = true;
        Split(sides[0], tested);
        Split(sides[1], tested);
        tested[bit] = false;
    }

    // Forms, in the table's order, that agree wherever two of them fix a
    // bit, so that every two of them accept some bits alike with the tested
    // bits' values: the one tried first must fix every bit of the later one
    // and more, or an earlier form accept all that both accept there. As it
    // agrees with both, it does exactly when it fixes no bit that neither of
    // them nor the tests fix.
    void Compare(const std::vector<unsigned>& forms, const std::vector<bool>& tested) {
        for (size_t j = 1; j < forms.size(); ++j) {
            const std::vector<bool>& later = m_vFixed[forms[j]];
            for (size_t i = 0; i < j; ++i) {
                if (std::pair<size_t, size_t>(forms[i], forms[j]) >= m_Worst) break;
                const std::vector<bool>& first = m_vFixed[forms[i]];
                if (Within(later, first) && !Within(first, later)) continue;
                const std::vector<bool> both = Either(Either(first, later), tested);
                bool covered = false;
                for (size_t k = 0; k < i && !covered; ++k) covered = Within(m_vFixed[forms[k]], both);
                if (!covered) m_Worst = {forms[i], forms[j]};
            }
        }
    }

    const std::vector<CForm>& m_Forms;
    std::vector<std::vector<bool>> m_vFixed;  // of each form
    size_t m_nLongest = 0;
    std::pair<size_t, size_t> m_Worst{~size_t{0}, ~size_t{0}};
};

// The error of two forms that no order separates, naming what they are where
// their ways part: two operations (members of a group, or two instructions),
// or two alternatives of one operation.
CModelError Inseparable(const CForm& a, const CForm& b, const CGrammarView& view, const COperationMap* operations) {
    std::vector<const CToken*> x;
    std::vector<const CToken*> y;
    for (const CToken& token : a.m_vTokens)
        if (token.m_eKind == CToken::tkChoice) x.push_back(&token);
    for (const CToken& token : b.m_vTokens)
        if (token.m_eKind == CToken::tkChoice) y.push_back(&token);
    size_t k = 0;
    while (k + 1 < x.size() && k + 1 < y.size() && x[k]->m_nValue == y[k]->m_nValue) ++k;
    auto chosen = [&](const CToken& choice) -> std::string {
        if (choice.m_nNonterminal == kRootChoice) return view.Roots().at(choice.m_nValue)->m_sName;
        const CNonterminalView& nonterminal = view.Nonterminals().at(static_cast<size_t>(choice.m_nNonterminal));
        const CRule& rule = *nonterminal.m_vRules.at(choice.m_nValue);
        return rule.m_bChoice ? view.Of(rule.m_vSyntax.at(0)).m_sName : nonterminal.m_sName;
    };
    const CToken& first = *x.at(k);
    const CToken& second = *y.at(k);
    const std::string one = chosen(first);
    const std::string other = chosen(second);
    const bool same = Within(FixedBits(a), FixedBits(b)) && Within(FixedBits(b), FixedBits(a));
    const std::string bits = Overlap(a, b);
    const long line = LineOfOperation(operations, one);
    if (one != other)
        return CModelError::Of(
            one, line,
            Format(same ? Texts::kSameBitsOperations : Texts::kCrossingBitsOperations, other.c_str(), bits.c_str()));
    return CModelError::Of(
        one, line,
        Format(same ? Texts::kSameBitsAlternatives : Texts::kCrossingBitsAlternatives,
               static_cast<int>(first.m_nValue + 1), static_cast<int>(second.m_nValue + 1), bits.c_str()));
}

}  // namespace

void CheckSeparation(const CTable& table, const CGrammarView& view, const COperationMap* operations) {
    const std::pair<size_t, size_t> worst = CSeparation(table).Worst();
    if (worst.first < table.m_vForms.size())
        throw Inseparable(table.m_vForms[worst.first], table.m_vForms[worst.second], view, operations);
}

}  // namespace brantic
