#include "dsm_forms.h"

#include <algorithm>
#include <set>

#include "failure.h"
#include "model_document.h"
#include "texts.h"

namespace brantic {

namespace {

// The forms of every nonterminal and the table of every operand choice, each
// worked out once. A reference that is the whole coding of an instruction
// (insn's CODING { instruction }, a group's member) is the instruction itself
// and makes forms even when it is a choice of one width.
class CFormMaker {
public:
    CFormMaker(const CGrammarView& view, const COperationMap* operations)
        : m_View(view), m_pOperations(operations), m_vStates(view.Nonterminals().size()) {}

    std::vector<CTable> Tables() {
        m_vTables.push_back({kRootChoice, {}});
        std::vector<CForm> forms;
        const auto& roots = m_View.Roots();
        for (unsigned r = 0; r < roots.size(); ++r) {
            for (const CForm& inner : Of(*roots[r], true)) {
                if (inner.m_sBits.empty()) continue;
                CForm form = inner;
                if (roots.size() > 1)
                    form.m_vTokens.insert(form.m_vTokens.begin(), {CToken::tkChoice, 0, 0, r, kRootChoice});
                forms.push_back(std::move(form));
                Limit(m_nTotal + forms.size(), roots[r]->m_sName);
            }
        }
        m_vTables[0].m_vForms = Sorted(std::move(forms));
        return std::move(m_vTables);
    }

private:
    // Of each nonterminal, what has been worked out: its lengths, its forms
    // as part of an instruction's whole coding and elsewhere, its table.
    struct CState {
        bool m_bMeasured = false;
        std::set<size_t> m_Lengths;
        bool m_abMade[2] = {false, false};
        std::vector<CForm> m_avForms[2];
        unsigned m_nTable = 0;  // 0: none yet (table 0 holds the instructions)
    };

    void Limit(size_t count, const std::string& name) const {
        if (count > kMaxForms)
            throw CModelError::Of(name, LineOfOperation(m_pOperations, name),
                                  Format(Texts::kTooManyForms, static_cast<int>(kMaxForms)));
    }

    // The numbers of bits that the ways through the nonterminal have.
    const std::set<size_t>& Lengths(const CNonterminalView& nonterminal) {
        CState& state = m_vStates[nonterminal.m_Sid.m_nIndex];
        if (state.m_bMeasured) return state.m_Lengths;
        std::set<size_t> all;
        for (const CRule* rule : nonterminal.m_vRules) {
            std::set<size_t> lengths{0};
            for (const SID& piece : rule->m_vCoding) {
                const CAttr& element = rule->m_mElements.at(piece);
                std::set<size_t> inner{element.m_nType == CAttr::atConstant ? element.m_sText.size()
                                                                            : static_cast<size_t>(element.m_nWidth)};
                if (element.m_nType == CAttr::atReference)
                    inner = Lengths(m_View.Of(rule->m_vSyntax.at(static_cast<size_t>(element.m_nSource))));
                std::set<size_t> sums;
                for (size_t a : lengths)
                    for (size_t b : inner) sums.insert(a + b);
                lengths = std::move(sums);
            }
            all.insert(lengths.begin(), lengths.end());
        }
        state.m_Lengths = std::move(all);
        state.m_bMeasured = true;
        return state.m_Lengths;
    }

    // A choice whose every way has the same number of bits, at least one,
    // and that codes every value of them: it changes no bit of what holds it
    // but its own, and whatever they are it decodes them, so that they are
    // open bits there as a field's are. A choice that leaves values uncoded
    // (two prefixes of the 256 values of a byte) makes forms, so that bits
    // that it does not code are left to the other codings or to data.
    bool OperandChoice(const CNonterminalView& nonterminal) {
        if (nonterminal.m_vRules.size() < 2) return false;
        const std::set<size_t>& lengths = Lengths(nonterminal);
        if (lengths.size() != 1 || *lengths.begin() == 0) return false;
        const std::vector<CForm>& forms = Of(nonterminal, false);
        std::vector<const CForm*> all;
        for (const CForm& form : forms) all.push_back(&form);
        std::string part(*lengths.begin(), 'x');
        return Covered(part, all);
    }

    // Whether the forms accept every value of the part ('x' where it is
    // open): the bits that they fix split it until one form accepts all of
    // a piece, or none any of it.
    static bool Covered(std::string& part, const std::vector<const CForm*>& forms) {
        std::vector<const CForm*> meeting;
        for (const CForm* form : forms) {
            bool meets = true;
            bool holds = true;
            for (size_t i = 0; i < part.size() && meets; ++i) {
                const char bit = form->m_sBits[i];
                if (bit == 'x') continue;
                meets = part[i] == 'x' || part[i] == bit;
                holds = holds && part[i] == bit;
            }
            if (meets && holds) return true;
            if (meets) meeting.push_back(form);
        }
        if (meeting.empty()) return false;
        size_t bit = 0;
        while (part[bit] != 'x' || meeting[0]->m_sBits[bit] == 'x') ++bit;
        for (char value : {'0', '1'}) {
            part[bit] = value;
            const bool covered = Covered(part, meeting);
            part[bit] = 'x';
            if (!covered) return false;
        }
        return true;
    }

    unsigned TableOf(const CNonterminalView& choice) {
        const unsigned index = choice.m_Sid.m_nIndex;
        if (m_vStates[index].m_nTable == 0) {
            std::vector<CForm> forms = Of(choice, false);
            m_nTotal += forms.size();
            Limit(m_nTotal, choice.m_sName);
            m_vStates[index].m_nTable = static_cast<unsigned>(m_vTables.size());
            m_vTables.push_back({static_cast<int>(index), Sorted(std::move(forms))});
        }
        return m_vStates[index].m_nTable;
    }

    // The forms of the nonterminal, one for each way through its choices but
    // its operand choices; whole: it is the whole coding of an instruction.
    const std::vector<CForm>& Of(const CNonterminalView& nonterminal, bool whole) {
        const unsigned index = nonterminal.m_Sid.m_nIndex;
        if (m_vStates[index].m_abMade[whole]) return m_vStates[index].m_avForms[whole];
        std::vector<CForm> forms;
        for (unsigned a = 0; a < nonterminal.m_vRules.size(); ++a) {
            CForm start;
            if (nonterminal.m_vRules.size() > 1)
                start.m_vTokens.push_back({CToken::tkChoice, 0, 0, a, static_cast<int>(index)});
            std::vector<CForm> partial{start};
            const CRule& rule = *nonterminal.m_vRules[a];
            for (const SID& piece : rule.m_vCoding) {
                const CAttr& element = rule.m_mElements.at(piece);
                if (element.m_nType == CAttr::atConstant) {
                    for (CForm& form : partial) form.m_sBits += element.m_sText;
                } else if (element.m_nType != CAttr::atReference) {
                    for (CForm& form : partial) Open(form, {CToken::tkField, 0, Width(element.m_nWidth), 0, 0});
                } else {
                    const CNonterminalView& inner =
                        m_View.Of(rule.m_vSyntax.at(static_cast<size_t>(element.m_nSource)));
                    const bool innerWhole = whole && rule.m_vCoding.size() == 1;
                    if (!innerWhole && OperandChoice(inner)) {
                        const CToken table{CToken::tkTable, 0, static_cast<unsigned>(*Lengths(inner).begin()),
                                           TableOf(inner), static_cast<int>(inner.m_Sid.m_nIndex)};
                        for (CForm& form : partial) Open(form, table);
                    } else {
                        partial = Joined(partial, Of(inner, innerWhole), nonterminal.m_sName);
                    }
                }
            }
            for (CForm& form : partial) forms.push_back(std::move(form));
            Limit(forms.size(), nonterminal.m_sName);
        }
        m_vStates[index].m_abMade[whole] = true;
        return m_vStates[index].m_avForms[whole] = std::move(forms);
    }

    static unsigned Width(int32_t width) { return static_cast<unsigned>(width); }

    // The token's bits open at the end of the form.
    static void Open(CForm& form, CToken token) {
        token.m_nOffset = static_cast<unsigned>(form.m_sBits.size());
        form.m_vTokens.push_back(token);
        form.m_sBits.append(token.m_nWidth, 'x');
    }

    // Each form of the first part followed by each of the second.
    std::vector<CForm> Joined(const std::vector<CForm>& first, const std::vector<CForm>& second,
                              const std::string& name) const {
        Limit(first.size() * second.size(), name);
        std::vector<CForm> joined;
        joined.reserve(first.size() * second.size());
        for (const CForm& head : first) {
            for (const CForm& tail : second) {
                CForm form = head;
                const unsigned offset = static_cast<unsigned>(head.m_sBits.size());
                form.m_sBits += tail.m_sBits;
                for (CToken token : tail.m_vTokens) {
                    token.m_nOffset += offset;
                    form.m_vTokens.push_back(token);
                }
                joined.push_back(std::move(form));
            }
        }
        return joined;
    }

    // More fixed bits first: a form whose fixed bits hold all of another's has more.
    static std::vector<CForm> Sorted(std::vector<CForm> forms) {
        for (CForm& form : forms)
            form.m_nFixed =
                form.m_sBits.size() - static_cast<size_t>(std::count(form.m_sBits.begin(), form.m_sBits.end(), 'x'));
        std::stable_sort(forms.begin(), forms.end(),
                         [](const CForm& a, const CForm& b) { return a.m_nFixed > b.m_nFixed; });
        return forms;
    }

    const CGrammarView& m_View;
    const COperationMap* m_pOperations;
    std::vector<CState> m_vStates;
    std::vector<CTable> m_vTables;
    size_t m_nTotal = 0;  // the forms of the tables made so far
};

}  // namespace

long LineOfOperation(const COperationMap* operations, const std::string& name) {
    if (!operations) return 0;
    auto operation = operations->find(name);
    return operation == operations->end() ? 0 : LineOf(operation->second.m_pElement);
}

std::vector<CTable> DecodingTables(const CGrammarView& view, const COperationMap* operations) {
    return CFormMaker(view, operations).Tables();
}

unsigned MostAlternatives(const CGrammarView& view) {
    size_t most = view.Roots().size() > 1 ? view.Roots().size() : 0;
    for (const CNonterminalView& nonterminal : view.Nonterminals())
        if (nonterminal.m_vRules.size() > 1) most = std::max(most, nonterminal.m_vRules.size());
    return static_cast<unsigned>(most);
}

}  // namespace brantic
