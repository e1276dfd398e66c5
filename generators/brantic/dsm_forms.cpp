#include "dsm_forms.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "failure.h"
#include "model_document.h"
#include "texts.h"

namespace brantic {

namespace {

constexpr int kRootChoice = -1;

long LineOfOperation(const COperationMap* operations, const std::string& name) {
    if (!operations) return 0;
    auto operation = operations->find(name);
    return operation == operations->end() ? 0 : LineOf(operation->second.m_pElement);
}

// The forms of every nonterminal, each worked out once.
class CFormMaker {
public:
    CFormMaker(const CGrammarView& view, const COperationMap* operations)
        : m_View(view),
          m_pOperations(operations),
          m_vDone(view.Nonterminals().size()),
          m_vForms(view.Nonterminals().size()) {}

    std::vector<CForm> Instructions() {
        std::vector<CForm> all;
        const auto& roots = m_View.Roots();
        for (unsigned r = 0; r < roots.size(); ++r) {
            for (const CForm& inner : Of(*roots[r])) {
                CForm form = inner;
                if (roots.size() > 1) form.m_vChoices.insert(form.m_vChoices.begin(), {kRootChoice, r, 0});
                if (!form.m_sBits.empty()) all.push_back(std::move(form));
                Limit(all.size(), roots[r]->m_sName);
            }
        }
        return all;
    }

private:
    void Limit(size_t count, const std::string& name) const {
        if (count > kMaxForms)
            throw CModelError::Of(name, LineOfOperation(m_pOperations, name),
                                  Format(Texts::kTooManyForms, static_cast<int>(kMaxForms)));
    }

    const std::vector<CForm>& Of(const CNonterminalView& nonterminal) {
        const unsigned index = nonterminal.m_Sid.m_nIndex;
        if (m_vDone[index]) return m_vForms[index];
        std::vector<CForm> forms;
        for (unsigned a = 0; a < nonterminal.m_vRules.size(); ++a) {
            CForm start;
            if (nonterminal.m_vRules.size() > 1) start.m_vChoices.push_back({static_cast<int>(index), a, 0});
            std::vector<CForm> partial{start};
            const CRule& rule = *nonterminal.m_vRules[a];
            for (const SID& piece : rule.m_vCoding) {
                const CAttr& element = rule.m_mElements.at(piece);
                if (element.m_nType == CAttr::atConstant) {
                    for (CForm& form : partial) form.m_sBits += element.m_sText;
                } else if (element.m_nType != CAttr::atReference) {
                    for (CForm& form : partial) {
                        form.m_vFields.push_back({static_cast<unsigned>(form.m_sBits.size()), element.m_nWidth});
                        form.m_sBits.append(static_cast<size_t>(element.m_nWidth), 'x');
                    }
                } else {
                    const CNonterminalView& inner = m_View.Of(rule.m_vSyntax.at(element.m_nSource));
                    partial = Joined(partial, Of(inner), nonterminal.m_sName);
                }
            }
            for (CForm& form : partial) forms.push_back(std::move(form));
            Limit(forms.size(), nonterminal.m_sName);
        }
        m_vDone[index] = true;
        return m_vForms[index] = std::move(forms);
    }

    // Each form of the first part followed by each of the second.
    std::vector<CForm> Joined(const std::vector<CForm>& first, const std::vector<CForm>& second,
                              const std::string& name) const {
        Limit(first.size() * second.size(), name);
        std::vector<CForm> joined;
        for (const CForm& head : first) {
            for (const CForm& tail : second) {
                CForm form = head;
                const unsigned offset = static_cast<unsigned>(head.m_sBits.size());
                form.m_sBits += tail.m_sBits;
                for (CChoice choice : tail.m_vChoices) {
                    choice.m_nOffset += offset;
                    form.m_vChoices.push_back(choice);
                }
                for (CField field : tail.m_vFields) {
                    field.m_nOffset += offset;
                    form.m_vFields.push_back(field);
                }
                joined.push_back(std::move(form));
            }
        }
        return joined;
    }

    const CGrammarView& m_View;
    const COperationMap* m_pOperations;
    std::vector<bool> m_vDone;
    std::vector<std::vector<CForm>> m_vForms;
};

// The fixed bits of a form and their values, 64 to a word.
struct CBitSet {
    std::vector<uint64_t> m_vnMask;
    std::vector<uint64_t> m_vnValue;

    explicit CBitSet(const std::string& bits) : m_vnMask((bits.size() + 63) / 64), m_vnValue(m_vnMask.size()) {
        for (size_t i = 0; i < bits.size(); ++i) {
            if (bits[i] == 'x') continue;
            m_vnMask[i / 64] |= uint64_t{1} << (i % 64);
            if (bits[i] == '1') m_vnValue[i / 64] |= uint64_t{1} << (i % 64);
        }
    }
};

// The bits that both forms accept: what either fixes, open where both leave it open.
std::string Overlap(const CForm& a, const CForm& b) {
    std::string bits = a.m_sBits.size() >= b.m_sBits.size() ? a.m_sBits : b.m_sBits;
    const std::string& other = a.m_sBits.size() >= b.m_sBits.size() ? b.m_sBits : a.m_sBits;
    for (size_t i = 0; i < other.size(); ++i)
        if (bits[i] == 'x') bits[i] = other[i];
    return bits;
}

// The error of two forms that no order separates, naming what they are where
// their ways part: two operations (members of a group, or two instructions),
// or two alternatives of one operation.
CModelError Inseparable(const CForm& a, const CForm& b, bool sameFixedBits, const CGrammarView& view,
                        const COperationMap& operations) {
    size_t k = 0;
    while (k + 1 < a.m_vChoices.size() && k + 1 < b.m_vChoices.size() &&
           a.m_vChoices[k].m_nAlternative == b.m_vChoices[k].m_nAlternative)
        ++k;
    auto chosen = [&](const CChoice& choice) -> std::string {
        if (choice.m_nNonterminal == kRootChoice) return view.Roots().at(choice.m_nAlternative)->m_sName;
        const CNonterminalView& nonterminal = view.Nonterminals().at(static_cast<size_t>(choice.m_nNonterminal));
        const CRule& rule = *nonterminal.m_vRules.at(choice.m_nAlternative);
        return rule.m_bChoice ? view.Of(rule.m_vSyntax.at(0)).m_sName : nonterminal.m_sName;
    };
    const CChoice& x = a.m_vChoices.at(k);
    const CChoice& y = b.m_vChoices.at(k);
    const std::string first = chosen(x);
    const std::string second = chosen(y);
    const std::string bits = Overlap(a, b);
    const long line = LineOfOperation(&operations, first);
    if (first != second)
        return CModelError::Of(first, line,
                               Format(sameFixedBits ? Texts::kSameBitsOperations : Texts::kCrossingBitsOperations,
                                      second.c_str(), bits.c_str()));
    return CModelError::Of(
        first, line,
        Format(sameFixedBits ? Texts::kSameBitsAlternatives : Texts::kCrossingBitsAlternatives,
               static_cast<int>(x.m_nAlternative + 1), static_cast<int>(y.m_nAlternative + 1), bits.c_str()));
}

}  // namespace

std::vector<CForm> InstructionForms(const CGrammarView& view, const COperationMap* operations) {
    std::vector<CForm> forms = CFormMaker(view, operations).Instructions();
    for (CForm& form : forms)
        form.m_nFixed = form.m_sBits.size() - std::count(form.m_sBits.begin(), form.m_sBits.end(), 'x');
    // More fixed bits first: a form whose fixed bits hold all of another's has more.
    std::stable_sort(forms.begin(), forms.end(),
                     [](const CForm& a, const CForm& b) { return a.m_nFixed > b.m_nFixed; });
    return forms;
}

void CheckForms(const std::vector<CForm>& forms, const CGrammarView& view, const COperationMap& operations) {
    std::vector<CBitSet> sets;
    sets.reserve(forms.size());
    for (const CForm& form : forms) sets.emplace_back(form.m_sBits);
    for (size_t i = 0; i < forms.size(); ++i) {
        for (size_t j = i + 1; j < forms.size(); ++j) {
            const CBitSet& a = sets[i];
            const CBitSet& b = sets[j];
            const size_t words = std::min(a.m_vnMask.size(), b.m_vnMask.size());
            bool apart = false;
            bool aHoldsB = true;
            bool bHoldsA = true;
            for (size_t w = 0; w < words && !apart; ++w)
                apart = (a.m_vnMask[w] & b.m_vnMask[w] & (a.m_vnValue[w] ^ b.m_vnValue[w])) != 0;
            if (apart) continue;
            for (size_t w = 0; w < std::max(a.m_vnMask.size(), b.m_vnMask.size()); ++w) {
                const uint64_t x = w < a.m_vnMask.size() ? a.m_vnMask[w] : 0;
                const uint64_t y = w < b.m_vnMask.size() ? b.m_vnMask[w] : 0;
                aHoldsB = aHoldsB && (y & ~x) == 0;
                bHoldsA = bHoldsA && (x & ~y) == 0;
            }
            // Sorted by fixed bits, so the first holds the second's and more, or the order cannot separate them.
            if (aHoldsB && !bHoldsA) continue;
            throw Inseparable(forms[i], forms[j], aHoldsB, view, operations);
        }
    }
}

unsigned MostAlternatives(const CGrammarView& view) {
    size_t most = view.Roots().size() > 1 ? view.Roots().size() : 0;
    for (const CNonterminalView& nonterminal : view.Nonterminals())
        if (nonterminal.m_vRules.size() > 1) most = std::max(most, nonterminal.m_vRules.size());
    return static_cast<unsigned>(most);
}

}  // namespace brantic
