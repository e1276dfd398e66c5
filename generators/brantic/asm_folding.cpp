/*
 * Decides which nonterminals the rules holding them can knit directly, as a map from nonterminal
 * to CFold. The constructor first folds, in repeated rounds, each nonterminal not left out whose
 * rules are all constant words or all code one same field of one number operand; a rule that only
 * passes on another counts once that one is folded. It then repeatedly unfolds field folds
 * wherever calls or coding order would move a conversion, and any field fold passing on an
 * unfolded one, until a round changes nothing. Of and At read the final map.
 */
#include "asm_folding.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "asm_plan.h"

namespace brantic {

namespace {

// The nonterminal that a rule is alone and whose coding it passes on, or null.
const CNonterminalView* PassedOn(const CGrammarView& view, const CRule& rule) {
    if (rule.m_vSyntax.size() != 1 || rule.m_vSyntax[0].m_nKind != SID::kNonterminal || rule.m_vCoding.size() != 1)
        return nullptr;
    const CAttr& element = rule.m_mElements.at(rule.m_vCoding[0]);
    // Source 0 is the rule's one syntax symbol, so the coding is that nonterminal's own, handed on
    // unchanged.
    return element.m_nType == CAttr::atReference && element.m_nSource == 0 ? &view.Of(rule.m_vSyntax[0]) : nullptr;
}

// True for a rule of terminals only, none at all counting, whose coding is non-empty and entirely
// constant.
bool IsConstantRule(const CRule& rule) {
    return !rule.m_vCoding.empty() && std::all_of(rule.m_vSyntax.begin(), rule.m_vSyntax.end(), [](const SID& symbol) {
        return symbol.m_nKind == SID::kTerminal;
    }) && std::all_of(rule.m_vCoding.begin(), rule.m_vCoding.end(), [&](const SID& element) {
        return rule.m_mElements.at(element).m_nType == CAttr::atConstant;
    });
}

// The field of a rule whose coding is one field of its one number operand,
// its other syntax words; false for any other rule.
bool FieldRule(const CRule& rule, CFold& fold) {
    if (rule.m_vCoding.size() != 1) return false;
    const CAttr& field = rule.m_mElements.at(rule.m_vCoding[0]);
    if (field.m_nType != CAttr::atUnsignedField && field.m_nType != CAttr::atSignedField) return false;
    // Any element in the syntax must be a number operand and the field's own source, so at most
    // one operand passes and any nonterminal refuses the rule.
    for (size_t i = 0; i < rule.m_vSyntax.size(); ++i) {
        const SID& symbol = rule.m_vSyntax[i];
        if (symbol.m_nKind == SID::kNonterminal) return false;
        if (symbol.m_nKind == SID::kElement &&
            (!IsNumberOperand(rule, i) || field.m_nSource != static_cast<int32_t>(i)))
            return false;
    }
    // The operand's type decides m_bOperandSigned apart from the field's kind, so a signed operand
    // coded into an unsigned field stays distinct from an unsigned one.
    const int32_t type = rule.m_mElements.at(rule.m_vSyntax.at(static_cast<size_t>(field.m_nSource))).m_nType;
    fold = {CFold::fkField, field.m_nWidth, type == CAttr::atSigned, field.m_nType == CAttr::atSignedField};
    return true;
}

// Kind is not compared: both sides are field folds wherever this is called.
bool SameField(const CFold& a, const CFold& b) {
    return a.m_nWidth == b.m_nWidth && a.m_bOperandSigned == b.m_bOperandSigned && a.m_bFieldSigned == b.m_bFieldSigned;
}

}  // namespace

// Concatenates constant texts in coding order; references and fields add nothing, so a passing-on
// rule yields an empty string.
std::string CFolding::Digits(const CRule& rule) {
    std::string digits;
    for (const SID& element : rule.m_vCoding)
        if (rule.m_mElements.at(element).m_nType == CAttr::atConstant) digits += rule.m_mElements.at(element).m_sText;
    return digits;
}

CFolding::CFolding(const CGrammarView& view, const std::set<const CNonterminalView*>& leftOut) : m_View(view) {
    // The folds, those that pass on another's once that one's is known.
    for (bool found = true; found;) {
        // A pass that folds nothing ends the loop; a nonterminal passing on one not yet folded
        // fails both tests this pass and is tried again after that one folds.
        found = false;
        for (const CNonterminalView& nonterminal : view.Nonterminals()) {
            if (leftOut.count(&nonterminal) || m_mFolds.count(&nonterminal) || nonterminal.m_vRules.empty()) continue;
            bool constant = true, field = true;
            CFold fold{CFold::fkField};
            bool first = true;
            for (const CRule* rule : nonterminal.m_vRules) {
                CFold own{CFold::fkField};
                if (const CNonterminalView* passed = PassedOn(view, *rule)) {
                    const CFold* inner = Of(*passed);
                    // An inner nonterminal not folded yet counts as not constant.
                    constant = constant && inner && inner->m_eKind == CFold::fkConstant;
                    if (!inner || inner->m_eKind != CFold::fkField) {
                        field = false;
                        continue;
                    }
                    own = *inner;
                } else {
                    constant = constant && IsConstantRule(*rule);
                    if (!FieldRule(*rule, own)) {
                        field = false;
                        continue;
                    }
                }
                // Each rule's field is compared with the previous one's, so all must share width
                // and both signedness flags; the first rule only seeds fold.
                field = field && (first || SameField(fold, own));
                fold = own;
                first = false;
            }
            // A field rule's coding is never constant, so both flags never hold together for a
            // nonterminal with rules.
            if (constant) {
                m_mFolds[&nonterminal] = {CFold::fkConstant};
                found = true;
            } else if (field) {
                m_mFolds[&nonterminal] = fold;
                found = true;
            }
        }
    }
    // A field folded into a rule is converted as that rule knits, in coding
    // order, after the nonterminals before it have made their calls: every
    // rule that holds one must reach its folded fields before its own, in
    // the order of their syntax, and no nonterminal that makes calls of its
    // own may follow one in the syntax.
    for (bool unfolded = true; unfolded;) {
        unfolded = false;
        // Erases every field fold in the rule's syntax, not only the misplaced one; constant folds
        // stay.
        auto unfold = [&](const CRule& rule) {
            for (const SID& symbol : rule.m_vSyntax) {
                if (symbol.m_nKind != SID::kNonterminal) continue;
                auto fold = m_mFolds.find(&view.Of(symbol));
                if (fold != m_mFolds.end() && fold->second.m_eKind == CFold::fkField) {
                    m_mFolds.erase(fold);
                    unfolded = true;
                }
            }
        };
        for (const CNonterminalView& nonterminal : view.Nonterminals()) {
            if (m_mFolds.count(&nonterminal)) continue;
            for (const CRule* rule : nonterminal.m_vRules) {
                // With no field fold, firstField stays the syntax length and any call order
                // passes. Example: syntax [Y, X] with Y field-folded and X unfolded gives
                // firstField 0 and lastCalling 1, so the rule is not ordered.
                size_t firstField = rule->m_vSyntax.size(), lastCalling = 0;
                bool calling = false;
                for (size_t i = 0; i < rule->m_vSyntax.size(); ++i) {
                    const CFold* fold = At(*rule, i);
                    if (rule->m_vSyntax[i].m_nKind != SID::kNonterminal) continue;
                    // Constant folds are neither calls nor fields, so they may stand anywhere in
                    // the syntax.
                    if (!fold) calling = true, lastCalling = i;
                    if (fold && fold->m_eKind == CFold::fkField) firstField = std::min(firstField, i);
                }
                bool ordered = !calling || lastCalling < firstField;
                size_t lastFolded = 0;
                bool own = false;
                // Field references must appear in coding before the rule's own field and at
                // non-decreasing syntax places: references to places 2 then 1 give 1 < lastFolded
                // 2, and the rule unfolds.
                for (const SID& element : rule->m_vCoding) {
                    const CAttr& piece = rule->m_mElements.at(element);
                    const size_t place = static_cast<size_t>(piece.m_nSource);
                    const CFold* fold = piece.m_nType == CAttr::atReference ? At(*rule, place) : nullptr;
                    if (fold && fold->m_eKind == CFold::fkField) {
                        ordered = ordered && !own && place >= lastFolded;
                        lastFolded = place;
                    }
                    if (piece.m_nType == CAttr::atUnsignedField || piece.m_nType == CAttr::atSignedField) own = true;
                }
                if (!ordered) unfold(*rule);
            }
        }
        // One that passes on a field unfolded is unfolded too.
        for (auto fold = m_mFolds.begin(); fold != m_mFolds.end();) {
            const bool broken =
                fold->second.m_eKind == CFold::fkField &&
                std::any_of(fold->first->m_vRules.begin(), fold->first->m_vRules.end(), [&](const CRule* rule) {
                    const CNonterminalView* passed = PassedOn(view, *rule);
                    return passed && !m_mFolds.count(passed);
                });
            // Any erasure repeats the outer loop, since a newly unfolded nonterminal now makes
            // calls in the rules holding it.
            if (broken) unfolded = true;
            // map::erase returns the following iterator, so erasing while walking skips nothing.
            fold = broken ? m_mFolds.erase(fold) : std::next(fold);
        }
    }
}

const CFold* CFolding::Of(const CNonterminalView& nonterminal) const {
    auto fold = m_mFolds.find(&nonterminal);
    return fold == m_mFolds.end() ? nullptr : &fold->second;
}

// Null at a terminal or element place; .at throws for a place past the syntax.
const CFold* CFolding::At(const CRule& rule, size_t place) const {
    const SID& symbol = rule.m_vSyntax.at(place);
    return symbol.m_nKind == SID::kNonterminal ? Of(m_View.Of(symbol)) : nullptr;
}

}  // namespace brantic
