#include "asm_readings.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

namespace brantic {

namespace {

bool IsNumberOperand(const CAttr& element) {
    return element.m_nType == CAttr::atUnsigned || element.m_nType == CAttr::atHexadecimal ||
           element.m_nType == CAttr::atSigned;
}

// For each word that takes digits, the words of the syntax that are it
// followed by digits alone.
std::map<size_t, std::vector<CSpelledWord>> SpelledWords(const std::vector<CAsmToken>& tokens) {
    std::map<size_t, std::vector<CSpelledWord>> spelled;
    for (size_t prefix = 0; prefix < tokens.size(); ++prefix) {
        if (!tokens[prefix].m_bTakesDigits) continue;
        const std::string& head = tokens[prefix].m_sWord;
        for (size_t word = 0; word < tokens.size(); ++word) {
            const std::string& text = tokens[word].m_sWord;
            if (tokens[word].m_bDirective || text.size() <= head.size() || text.compare(0, head.size(), head) != 0)
                continue;
            const std::string digits = text.substr(head.size());
            if (std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
                spelled[prefix].push_back({word, digits});
        }
    }
    return spelled;
}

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

using CPlaceKey = std::pair<const CRule*, size_t>;

// Every place of the pattern whose word has spelled words.
std::map<CPlaceKey, size_t> PatternPlaces(const CAsmPlan& plan,
                                          const std::map<size_t, std::vector<CSpelledWord>>& spelled) {
    std::map<CPlaceKey, size_t> places;  // -> the pattern's word token
    for (const CNonterminalView& nonterminal : plan.View().Nonterminals())
        for (const CRule* rule : nonterminal.m_vRules)
            for (size_t i = 0; i + 1 < rule->m_vSyntax.size(); ++i) {
                const SID& word = rule->m_vSyntax[i];
                const SID& number = rule->m_vSyntax[i + 1];
                if (word.m_nKind != SID::kTerminal || number.m_nKind != SID::kElement) continue;
                if (!IsNumberOperand(rule->m_mElements.at(number))) continue;
                if (spelled.count(plan.TokenIndexOf(word))) places[{rule, i}] = plan.TokenIndexOf(word);
            }
    return places;
}

// The words that some state of the parser (its LR(0) item sets) can take
// itself where it can also take the pattern of a place.
std::map<CPlaceKey, std::set<size_t>> TakenWords(const CInstructionGrammar& grammar,
                                                 const std::map<CPlaceKey, size_t>& places,
                                                 const std::map<size_t, std::vector<CSpelledWord>>& spelled) {
    std::map<CPlaceKey, std::set<size_t>> taken;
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
        // Two rules that end with the pattern here would each end with the
        // word as well: both reductions after it, which bison's merged states
        // might not tell apart. Such places keep the pattern alone.
        std::map<size_t, int> ending;  // the pattern's word -> the places that end their rule here
        for (const CItem& item : state) {
            const CRule* rule = grammar.Production(item.m_nProduction).m_pRule;
            auto place = rule ? places.find({rule, item.m_nDot}) : places.end();
            if (place == places.end()) continue;
            taken[place->first].insert(tokens.begin(), tokens.end());
            if (item.m_nDot + 2 == rule->m_vSyntax.size()) ++ending[place->second];
        }
        for (const CItem& item : state) {
            const CRule* rule = grammar.Production(item.m_nProduction).m_pRule;
            auto place = rule ? places.find({rule, item.m_nDot}) : places.end();
            if (place == places.end() || item.m_nDot + 2 != rule->m_vSyntax.size() || ending[place->second] < 2)
                continue;
            for (const CSpelledWord& word : spelled.at(place->second)) taken[place->first].insert(word.m_nToken);
        }
        for (auto& kernel : next)
            if (seen.insert(kernel.second).second) work.push_back(kernel.second);
    }
    return taken;
}

}  // namespace

CAsmReadings::CAsmReadings(const CAsmPlan& plan) {
    const std::map<size_t, std::vector<CSpelledWord>> spelled = SpelledWords(plan.Tokens());
    if (spelled.empty()) return;
    const std::map<CPlaceKey, size_t> places = PatternPlaces(plan, spelled);
    if (places.empty()) return;
    std::map<CPlaceKey, std::set<size_t>> taken = TakenWords(CInstructionGrammar(plan), places, spelled);
    std::map<const CRule*, size_t> readings;
    for (const auto& place : places) {
        CPatternPlace free{place.first.second, {}};
        const std::set<size_t>& words = taken[place.first];
        for (const CSpelledWord& word : spelled.at(place.second))
            if (!words.count(word.m_nToken)) free.m_vWords.push_back(word);
        size_t& ways = readings.emplace(place.first.first, 1).first->second;
        if (free.m_vWords.empty() || ways * (free.m_vWords.size() + 1) > kMaxReadings) continue;
        ways *= free.m_vWords.size() + 1;
        m_mPlaces[place.first.first].push_back(free);
    }
}

const std::vector<CPatternPlace>& CAsmReadings::PlacesOf(const CRule& rule) const {
    static const std::vector<CPatternPlace> kNone;
    auto places = m_mPlaces.find(&rule);
    return places == m_mPlaces.end() ? kNone : places->second;
}

}  // namespace brantic
