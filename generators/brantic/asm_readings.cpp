#include "asm_readings.h"

#include <algorithm>
#include <set>
#include <utility>

namespace brantic {

namespace {

// The grammar as the parser of instructions reads it: the nonterminals of the
// view, then the #SYMBOL operand's, then a start that is any instruction.
struct CGrammarSymbol {
    bool m_bToken;
    size_t m_nIndex;  // a token of the plan, or a nonterminal
};

struct CProduction {
    std::vector<CGrammarSymbol> m_vRhs;
    const CRule* m_pRule;  // null for the operand's and the start's
};

struct CItem {
    size_t m_nProduction;
    size_t m_nDot;
    bool operator<(const CItem& other) const {
        return m_nProduction != other.m_nProduction ? m_nProduction < other.m_nProduction : m_nDot < other.m_nDot;
    }
};

class CInstructionGrammar {
public:
    explicit CInstructionGrammar(const CAsmPlan& plan) {
        const CGrammarView& view = plan.View();
        const size_t operand = view.Nonterminals().size();
        m_vByLhs.resize(operand + 2);
        for (const CNonterminalView& nonterminal : view.Nonterminals())
            for (const CRule* rule : nonterminal.m_vRules) {
                CProduction production{{}, rule};
                for (const SID& symbol : rule->m_vSyntax) {
                    if (symbol.m_nKind == SID::kTerminal)
                        production.m_vRhs.push_back({true, plan.TokenIndexOf(symbol)});
                    else if (symbol.m_nKind == SID::kNonterminal)
                        production.m_vRhs.push_back({false, symbol.m_nIndex});
                    else if (rule->m_mElements.at(symbol).m_nType == CAttr::atSymbol)
                        production.m_vRhs.push_back({false, operand});
                    else
                        production.m_vRhs.push_back({true, plan.NumberToken()});
                }
                Add(nonterminal.m_Sid.m_nIndex, production);
            }
        Add(operand, {{{true, plan.NumberToken()}}, nullptr});
        Add(operand, {{{true, plan.IdentifierToken()}}, nullptr});
        for (const CNonterminalView* root : view.Roots()) Add(operand + 1, {{{false, root->m_Sid.m_nIndex}}, nullptr});
        m_nStart = operand + 1;
    }

    const CProduction& Production(size_t index) const { return m_vProductions[index]; }
    size_t Start() const { return m_nStart; }

    // The items of a state from its kernel: every production of a nonterminal
    // after a dot, from its beginning.
    std::set<CItem> Closure(std::set<CItem> items) const {
        std::vector<CItem> work(items.begin(), items.end());
        std::vector<bool> predicted(m_vByLhs.size(), false);
        while (!work.empty()) {
            const CItem item = work.back();
            work.pop_back();
            const CProduction& production = m_vProductions[item.m_nProduction];
            if (item.m_nDot >= production.m_vRhs.size()) continue;
            const CGrammarSymbol& next = production.m_vRhs[item.m_nDot];
            if (next.m_bToken || predicted[next.m_nIndex]) continue;
            predicted[next.m_nIndex] = true;
            for (size_t p : m_vByLhs[next.m_nIndex])
                if (items.insert({p, 0}).second) work.push_back({p, 0});
        }
        return items;
    }

    std::set<CItem> StartKernel() const {
        std::set<CItem> kernel;
        for (size_t p : m_vByLhs[m_nStart]) kernel.insert({p, 0});
        return kernel;
    }

private:
    void Add(size_t lhs, CProduction production) {
        m_vByLhs[lhs].push_back(m_vProductions.size());
        m_vProductions.push_back(std::move(production));
    }

    std::vector<CProduction> m_vProductions;
    std::vector<std::vector<size_t>> m_vByLhs;
    size_t m_nStart = 0;
};

// An operand place: the rule and the position of its operand in the syntax.
using CPlaceKey = std::pair<const CRule*, size_t>;

// What a place may read besides its own tokens, before the words that its
// states take are left out.
struct CCandidates {
    CAsmHelper::eKind m_eKind;
    size_t m_nWord;
    size_t m_nDot;  // where the parser stands in the rule when the place begins
    std::vector<size_t> m_vnWords;
    std::vector<size_t> m_vnAfterWord;  // the numbers that a pattern reads after its word
};

bool IsDigits(const std::string& text) {
    return IsNumberText(text) && text[0] != '-' && text.find_first_of("xXbB") == std::string::npos;
}

// What a pattern's word reads besides a number after it: itself followed
// by digits, and the words that spell it and digits.
std::vector<size_t> SpelledAfter(const std::vector<CAsmToken>& tokens, size_t word) {
    std::vector<size_t> spelled;
    const std::string& head = tokens[word].m_sWord;
    for (size_t t = 0; t < tokens.size(); ++t) {
        const std::string& text = tokens[t].m_sWord;
        if (t == tokens[word].m_nDigits ||
            (!tokens[t].m_bDirective && text.size() > head.size() && text.compare(0, head.size(), head) == 0 &&
             IsDigits(text.substr(head.size()))))
            spelled.push_back(t);
    }
    return spelled;
}

// The places of the rules and what each may read.
std::map<CPlaceKey, CCandidates> Candidates(const CAsmPlan& plan) {
    const std::vector<CAsmToken>& tokens = plan.Tokens();
    std::vector<size_t> numbers, names;
    for (size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].m_bLookedUp && IsNumberText(tokens[t].m_sWord)) numbers.push_back(t);
        if (tokens[t].m_nPrefix != kNoToken) names.push_back(t);
    }
    std::vector<size_t> symbols;
    std::merge(numbers.begin(), numbers.end(), names.begin(), names.end(), std::back_inserter(symbols));
    std::map<CPlaceKey, CCandidates> places;
    std::map<size_t, std::vector<size_t>> spelling;  // of each pattern's word, found once
    for (const CNonterminalView& nonterminal : plan.View().Nonterminals())
        for (const CRule* rule : nonterminal.m_vRules)
            for (size_t i = 0; i < rule->m_vSyntax.size(); ++i) {
                const SID& symbol = rule->m_vSyntax[i];
                if (symbol.m_nKind != SID::kElement) continue;
                if (rule->m_mElements.at(symbol).m_nType == CAttr::atSymbol) {
                    places[{rule, i}] = {CAsmHelper::hkSymbol, kNoToken, i, symbols, {}};
                    continue;
                }
                if (!IsNumberOperand(*rule, i)) continue;
                if (i == 0 || rule->m_vSyntax[i - 1].m_nKind != SID::kTerminal) {
                    if (!numbers.empty()) places[{rule, i}] = {CAsmHelper::hkNumber, kNoToken, i, numbers, {}};
                    continue;
                }
                const size_t word = plan.TokenIndexOf(rule->m_vSyntax[i - 1]);
                auto spelled = spelling.find(word);
                if (spelled == spelling.end()) spelled = spelling.emplace(word, SpelledAfter(tokens, word)).first;
                CCandidates pattern{CAsmHelper::hkPattern, word, i - 1, spelled->second, numbers};
                if (!pattern.m_vnWords.empty() || !numbers.empty()) places[{rule, i}] = pattern;
            }
    return places;
}

// The tokens that some state of the parser (its LR(0) item sets) can take
// where it stands at a place of a rule: the rule and the position of its dot.
using CDot = std::pair<const CRule*, size_t>;

std::map<CDot, std::set<size_t>> TakenWords(const CInstructionGrammar& grammar,
                                            const std::map<CPlaceKey, CCandidates>& places) {
    std::set<CDot> dots;
    for (const auto& place : places) {
        dots.insert({place.first.first, place.second.m_nDot});
        if (place.second.m_eKind == CAsmHelper::hkPattern) dots.insert({place.first.first, place.second.m_nDot + 1});
    }
    std::map<CDot, std::set<size_t>> taken;
    std::set<std::set<CItem>> seen = {grammar.StartKernel()};
    std::vector<std::set<CItem>> work = {grammar.StartKernel()};
    while (!work.empty()) {
        const std::set<CItem> state = grammar.Closure(work.back());
        work.pop_back();
        std::map<std::pair<bool, size_t>, std::set<CItem>> next;  // by the symbol after the dot
        std::set<size_t> tokens;
        for (const CItem& item : state) {
            const CProduction& production = grammar.Production(item.m_nProduction);
            if (item.m_nDot >= production.m_vRhs.size()) continue;
            const CGrammarSymbol& symbol = production.m_vRhs[item.m_nDot];
            next[{symbol.m_bToken, symbol.m_nIndex}].insert({item.m_nProduction, item.m_nDot + 1});
            if (symbol.m_bToken) tokens.insert(symbol.m_nIndex);
        }
        for (const CItem& item : state) {
            const CRule* rule = grammar.Production(item.m_nProduction).m_pRule;
            if (rule && dots.count({rule, item.m_nDot}))
                taken[{rule, item.m_nDot}].insert(tokens.begin(), tokens.end());
        }
        for (auto& kernel : next)
            if (seen.insert(kernel.second).second) work.push_back(kernel.second);
    }
    return taken;
}

// Whether some place may read a word that a rule could also take as itself.
bool ReadsWords(const CAsmPlan& plan, const std::map<CPlaceKey, CCandidates>& places) {
    for (const auto& place : places) {
        if (!place.second.m_vnAfterWord.empty()) return true;
        for (size_t token : place.second.m_vnWords)
            if (plan.Tokens()[token].m_nPrefix == kNoToken) return true;
    }
    return false;
}

void LeaveOut(std::vector<size_t>& words, const std::set<size_t>& taken) {
    words.erase(std::remove_if(words.begin(), words.end(), [&](size_t token) { return taken.count(token) != 0; }),
                words.end());
}

}  // namespace

CAsmReadings::CAsmReadings(const CAsmPlan& plan) {
    std::map<CPlaceKey, CCandidates> places = Candidates(plan);
    if (places.empty()) return;
    std::map<CDot, std::set<size_t>> taken;
    if (ReadsWords(plan, places)) taken = TakenWords(CInstructionGrammar(plan), places);
    // Places that read the same share one helper.
    std::map<std::pair<std::pair<int, size_t>, std::pair<std::vector<size_t>, std::vector<size_t>>>, size_t> shared;
    for (auto& place : places) {
        CCandidates& candidates = place.second;
        LeaveOut(candidates.m_vnWords, taken[{place.first.first, candidates.m_nDot}]);
        LeaveOut(candidates.m_vnAfterWord, taken[{place.first.first, candidates.m_nDot + 1}]);
        if (candidates.m_vnWords.empty() && candidates.m_vnAfterWord.empty() &&
            candidates.m_eKind != CAsmHelper::hkSymbol)
            continue;
        auto key = std::make_pair(std::make_pair(static_cast<int>(candidates.m_eKind), candidates.m_nWord),
                                  std::make_pair(candidates.m_vnWords, candidates.m_vnAfterWord));
        auto found = shared.find(key);
        if (found == shared.end()) {
            const bool symbol = candidates.m_eKind == CAsmHelper::hkSymbol;
            const std::string name = symbol && candidates.m_vnWords.empty()
                                         ? "symbol"
                                         : (symbol ? "symbol_" : "number_") + std::to_string(m_vHelpers.size() + 1);
            m_vHelpers.push_back(
                {candidates.m_eKind, candidates.m_nWord, candidates.m_vnWords, candidates.m_vnAfterWord, name});
            found = shared.emplace(key, m_vHelpers.size() - 1).first;
        }
        m_mPlaces[place.first] = found->second;
    }
}

size_t CAsmReadings::HelperAt(const CRule& rule, size_t place) const {
    auto helper = m_mPlaces.find({&rule, place});
    return helper == m_mPlaces.end() ? kNoHelper : helper->second;
}

}  // namespace brantic
