/*
 * Picks the instruction forms a generated statement lists and groups those of one shape. The
 * constructor counts how many roots and rule symbols name each nonterminal, then descends from
 * each root: a nonterminal used once whose every rule only passes on another is recorded as passed
 * and its members are taken in its place, while anything else becomes a form. Shapes then buckets
 * single-rule, singly used forms that open with a once-written mnemonic, by a key that ignores the
 * mnemonic and the constant digits.
 */
#include "asm_forms.h"

#include <string>

namespace brantic {

namespace {

// Whether every rule of the nonterminal is another nonterminal alone, whose
// coding it passes on as it is: such a rule makes no call of its own.
bool PassesOn(const CNonterminalView& nonterminal) {
    for (const CRule* rule : nonterminal.m_vRules) {
        if (rule->m_vSyntax.size() != 1 || rule->m_vSyntax[0].m_nKind != SID::kNonterminal ||
            rule->m_vCoding.size() != 1)
            return false;
        const CAttr& element = rule->m_mElements.at(rule->m_vCoding[0]);
        if (element.m_nType != CAttr::atReference || element.m_nSource != 0) return false;
    }
    // With no rules nothing is passed on, so an empty nonterminal stays a form.
    return !nonterminal.m_vRules.empty();
}

std::string SymbolKey(const CRule& rule, const SID& symbol) {
    // Elements are keyed by type alone, so operands of one type in different forms match.
    std::string key = std::to_string(symbol.m_nKind) + ':' + std::to_string(symbol.m_nIndex);
    if (symbol.m_nKind == SID::kElement) key = "e" + std::to_string(rule.m_mElements.at(symbol).m_nType);
    return key + ' ';
}

// What a form is but for its mnemonic and the digits of its constants.
std::string ShapeKey(const CRule& rule) {
    std::string key;
    // Starts at 1 to skip the mnemonic. A constant adds only its text's length, so digits 0001 and
    // 0010 give one key, while widths, sources, displacements, relativity and other elements' text
    // must match.
    for (size_t i = 1; i < rule.m_vSyntax.size(); ++i) key += SymbolKey(rule, rule.m_vSyntax[i]);
    key += '|';
    for (const SID& piece : rule.m_vCoding) {
        const CAttr& element = rule.m_mElements.at(piece);
        key += std::to_string(element.m_nType) + ',' + std::to_string(element.m_nWidth) + ',' +
               std::to_string(element.m_nSource) + ',' + std::to_string(element.m_nDisplacement) + ',' +
               (element.m_bRelative ? "r" : "") + ',' +
               (element.m_nType == CAttr::atConstant ? std::to_string(element.m_sText.size()) : element.m_sText) + ' ';
    }
    return key;
}

}  // namespace

CStatementForms::CStatementForms(const CGrammarView& view) : m_View(view) {
    // A root counts one use, so a root also named in a rule has two and is never passed.
    for (const CNonterminalView* root : view.Roots()) ++m_mUses[root];
    for (const CNonterminalView& nonterminal : view.Nonterminals())
        for (const CRule* rule : nonterminal.m_vRules)
            for (const SID& symbol : rule->m_vSyntax)
                if (symbol.m_nKind == SID::kNonterminal) ++m_mUses[&view.Of(symbol)];
    for (const CNonterminalView* root : view.Roots()) Add(*root);
}

int CStatementForms::Uses(const CNonterminalView& nonterminal) const {
    auto uses = m_mUses.find(&nonterminal);
    return uses == m_mUses.end() ? 0 : uses->second;
}

void CStatementForms::Add(const CNonterminalView& nonterminal) {
    // A nonterminal named in more than one place keeps its coding for the others, so only single
    // use lets its members join the statement.
    if (Uses(nonterminal) != 1 || !PassesOn(nonterminal)) {
        m_vForms.push_back(&nonterminal);
        return;
    }
    m_sPassed.insert(&nonterminal);
    for (const CRule* rule : nonterminal.m_vRules) Add(m_View.Of(rule->m_vSyntax[0]));
}

std::vector<std::vector<const CNonterminalView*>> Shapes(const CGrammarView& view, const CStatementForms& forms,
                                                         const std::function<bool(const SID&)>& mnemonic) {
    // How often each word stands in the rules written.
    std::map<SID, int> words;
    for (const CNonterminalView& nonterminal : view.Nonterminals())
        if (forms.Written(nonterminal))
            for (const CRule* rule : nonterminal.m_vRules)
                for (const SID& symbol : rule->m_vSyntax)
                    if (symbol.m_nKind == SID::kTerminal) ++words[symbol];
    std::map<std::string, size_t> byKey;
    std::vector<std::vector<const CNonterminalView*>> shapes;
    for (const CNonterminalView* form : forms.Forms()) {
        if (form->m_vRules.size() != 1 || forms.Uses(*form) != 1) continue;
        const CRule& rule = *form->m_vRules[0];
        // A first word that also stands elsewhere in a written rule is refused, because its token
        // alone could not say which form it is.
        if (rule.m_vSyntax.empty() || rule.m_vSyntax[0].m_nKind != SID::kTerminal || words[rule.m_vSyntax[0]] != 1 ||
            !mnemonic(rule.m_vSyntax[0]))
            continue;
        // emplace keeps the first index for a key, so shapes and their members stay in the forms'
        // order.
        auto shape = byKey.emplace(ShapeKey(rule), shapes.size());
        if (shape.second) shapes.emplace_back();
        shapes[shape.first->second].push_back(form);
    }
    // Shapes of one form are dropped.
    std::vector<std::vector<const CNonterminalView*>> several;
    for (auto& shape : shapes)
        if (shape.size() > 1) several.push_back(std::move(shape));
    return several;
}

}  // namespace brantic
