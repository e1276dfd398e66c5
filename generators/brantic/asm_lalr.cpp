/*
 * Counts the shift/reduce and reduce/reduce conflicts of a bison grammar source by building its
 * LALR(1) automaton. CRulesReader turns the rules section into numbered symbols and rules, adding
 * the $accept rule and a nonterminal for each mid-rule action. CLalr keeps the useful rules,
 * builds the LR(0) states, and derives each reduction's lookahead through the read, includes and
 * lookback relations, each solved by Digraph. Conflicts then counts, per state, the tokens that
 * are both shifted and in a lookahead, and the reductions beyond the first that share a token.
 */
#include "asm_lalr.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

namespace brantic {

namespace {

// Terminal sets, sorted: most are a few tokens, one may hold every word.
using CTokens = std::vector<uint32_t>;

// Merges two sorted sets without duplicates into a new vector and swaps it in, since set_union may
// not write into an input; {2,5} with {3,5} gives {2,3,5}.
void Unite(CTokens& into, const CTokens& from) {
    if (from.empty()) return;
    CTokens both;
    both.reserve(into.size() + from.size());
    std::set_union(into.begin(), into.end(), from.begin(), from.end(), std::back_inserter(both));
    into.swap(both);
}

// Parallel arrays: symbol 0 is $accept and 1 is $end; rule r has left side m_vnLhs[r] and right
// side m_vvRhs[r], and rule 0 is $accept: start $end.
struct CGrammarRules {
    std::vector<std::string> m_vsNames;  // of every symbol
    std::vector<bool> m_vbNonterminal;
    std::vector<uint32_t> m_vnLhs;
    std::vector<std::vector<uint32_t>> m_vvRhs;
};

// Reads the rules section of a bison source: names, ":", "|", ";", actions
// in braces (one before the end of its rule is an empty rule of its own, as
// bison makes it), %empty, %dprec and %merge, comments.
class CRulesReader {
public:
    // Only a reference to the source is kept, so it must outlive Read.
    explicit CRulesReader(const std::string& source) : m_sText(source) {}

    CGrammarRules Read() {
        m_nAt = Section();
        // Reading stops at the next line starting with %%, so the epilogue's C++ is never read as
        // rules.
        const size_t end = m_sText.find("\n%%", m_nAt);
        m_nEnd = end == std::string::npos ? m_sText.size() : end;
        // The start rule first, as bison numbers it: $accept: start $end.
        Symbol("$accept");
        Symbol("$end");
        // Rule 0's right side stays empty until the first left side is met.
        m_Rules.m_vnLhs.push_back(0);
        m_Rules.m_vvRhs.push_back({});
        std::vector<uint32_t>* alternative = nullptr;
        uint32_t lhs = 0;
        std::vector<size_t> actions;  // where actions stand in the alternative
        // Closes the current alternative: actions at its end are the rule's own, and each other
        // one becomes an empty nonterminal $@N inserted where it stood. Example: a { } b { }
        // records actions at 1 and 2; 2 is the end and dropped, and 1 gives a $@1 b.
        auto finish = [&]() {
            if (!alternative) return;
            // A trailing action is the rule's; the others are rules of their own.
            while (!actions.empty() && actions.back() == alternative->size()) actions.pop_back();
            // Inserting from the last position back keeps the earlier recorded positions valid.
            for (auto a = actions.rbegin(); a != actions.rend(); ++a) {
                const uint32_t midRule = Symbol("$@" + std::to_string(++m_nMidRules));
                m_Rules.m_vbNonterminal[midRule] = true;
                alternative->insert(alternative->begin() + static_cast<std::ptrdiff_t>(*a), midRule);
                // Mid-rule rules wait until all written rules are numbered, so those keep source
                // order.
                m_vPending.push_back({midRule, {}});
            }
            actions.clear();
            alternative = nullptr;
        };
        auto begin = [&]() {
            m_Rules.m_vnLhs.push_back(lhs);
            m_Rules.m_vvRhs.emplace_back();
            alternative = &m_Rules.m_vvRhs.back();
        };
        while (Skip()) {
            const char c = m_sText[m_nAt];
            if (c == '|' || c == ';') {
                ++m_nAt;
                finish();
                if (c == '|') begin();
            } else if (c == '{') {
                SkipBraces();
                // An action outside any alternative, such as one after a semicolon, is ignored.
                if (alternative) actions.push_back(alternative->size());
            } else if (c == '%') {
                Directive();
            } else {
                const std::string name = Name();
                const size_t after = m_nAt;
                // Only a following colon makes the name a left side; otherwise m_nAt returns to
                // just past the name and the blanks are read again.
                if (Skip() && m_sText[m_nAt] == ':') {
                    ++m_nAt;
                    finish();
                    lhs = Symbol(name);
                    m_Rules.m_vbNonterminal[lhs] = true;
                    // The first left side becomes the start symbol, 1 being $end.
                    if (m_Rules.m_vvRhs[0].empty()) m_Rules.m_vvRhs[0] = {lhs, 1};
                    begin();
                } else {
                    m_nAt = after;
                    // Symbols after a semicolon and before the next left side belong to no
                    // alternative and are dropped.
                    if (alternative) alternative->push_back(Symbol(name));
                }
            }
        }
        finish();
        for (const auto& pending : m_vPending) {
            m_Rules.m_vnLhs.push_back(pending.first);
            m_Rules.m_vvRhs.push_back(pending.second);
        }
        return m_Rules;
    }

private:
    // Past the first %% line.
    size_t Section() const {
        // A source opening with %% has no declarations; without any %% line the rules section is
        // empty.
        if (m_sText.compare(0, 2, "%%") == 0) return 2;
        const size_t at = m_sText.find("\n%%");
        return at == std::string::npos ? m_sText.size() : at + 3;
    }

    uint32_t Symbol(const std::string& name) {
        auto found = m_mSymbols.find(name);
        if (found != m_mSymbols.end()) return found->second;
        const uint32_t symbol = static_cast<uint32_t>(m_Rules.m_vsNames.size());
        m_Rules.m_vsNames.push_back(name);
        // Only $accept starts as a nonterminal; a name is marked one when it appears before a
        // colon, so one used before its rule is corrected then, and a name never defined stays a
        // terminal.
        m_Rules.m_vbNonterminal.push_back(name == "$accept");
        m_mSymbols.emplace(name, symbol);
        return symbol;
    }

    // Past blanks and comments; false at the end of the section.
    bool Skip() {
        // An unclosed block comment ends the section; a line comment stops at its newline, which
        // the next round skips as a blank.
        while (m_nAt < m_nEnd) {
            if (std::isspace(static_cast<unsigned char>(m_sText[m_nAt]))) {
                ++m_nAt;
            } else if (m_sText.compare(m_nAt, 2, "/*") == 0) {
                const size_t close = m_sText.find("*/", m_nAt + 2);
                m_nAt = close == std::string::npos ? m_nEnd : close + 2;
            } else if (m_sText.compare(m_nAt, 2, "//") == 0) {
                const size_t close = m_sText.find('\n', m_nAt);
                m_nAt = close == std::string::npos ? m_nEnd : close;
            } else {
                return true;
            }
        }
        return false;
    }

    // A braced block of C++: its strings, characters and comments may hold braces.
    void SkipBraces() {
        // Starts on the opening brace and stops just past its matching close; inside strings and
        // characters an escaped character is stepped over.
        int depth = 0;
        while (m_nAt < m_nEnd) {
            const char c = m_sText[m_nAt];
            if (c == '"' || c == '\'') {
                for (++m_nAt; m_nAt < m_nEnd && m_sText[m_nAt] != c; ++m_nAt)
                    if (m_sText[m_nAt] == '\\') ++m_nAt;
                ++m_nAt;
                continue;
            }
            // Skip also passes the blanks after the comment, which hold no braces.
            if (m_sText.compare(m_nAt, 2, "/*") == 0 || m_sText.compare(m_nAt, 2, "//") == 0) {
                Skip();
                continue;
            }
            ++m_nAt;
            if (c == '{') ++depth;
            if (c == '}' && --depth == 0) return;
        }
    }

    void Directive() {
        const size_t start = m_nAt++;
        // %?{...} is a predicate: its braced code is skipped whole.
        if (m_nAt < m_nEnd && m_sText[m_nAt] == '?') {
            ++m_nAt;
            Skip();
            SkipBraces();
            return;
        }
        const std::string name = Name();
        // These take one argument, a <tag> or a name, skipped with them; %empty adds no symbol,
        // and any other directive's name is passed over.
        if (name == "dprec" || name == "merge" || name == "prec") {
            Skip();
            if (m_nAt < m_nEnd && m_sText[m_nAt] == '<') {
                const size_t close = m_sText.find('>', m_nAt);
                m_nAt = close == std::string::npos ? m_nEnd : close + 1;
            } else {
                Name();
            }
        } else if (name != "empty") {
            m_nAt = std::max(m_nAt, start + 1);
        }
    }

    // A name, a number or a quoted alias.
    std::string Name() {
        const size_t start = m_nAt;
        // A quoted alias keeps its quotes, so "x" and x are different symbols.
        if (m_nAt < m_nEnd && (m_sText[m_nAt] == '"' || m_sText[m_nAt] == '\'')) {
            const char quote = m_sText[m_nAt];
            for (++m_nAt; m_nAt < m_nEnd && m_sText[m_nAt] != quote; ++m_nAt)
                if (m_sText[m_nAt] == '\\') ++m_nAt;
            ++m_nAt;
        } else {
            while (m_nAt < m_nEnd && (std::isalnum(static_cast<unsigned char>(m_sText[m_nAt])) ||
                                      m_sText[m_nAt] == '_' || m_sText[m_nAt] == '.' || m_sText[m_nAt] == '-'))
                ++m_nAt;
            if (m_nAt == start) ++m_nAt;  // a character bison would refuse: passed over
        }
        return m_sText.substr(start, m_nAt - start);
    }

    const std::string& m_sText;
    size_t m_nAt = 0;
    size_t m_nEnd = 0;
    CGrammarRules m_Rules;
    std::map<std::string, uint32_t> m_mSymbols;
    // Mid-rule nonterminals with their empty right sides, appended after the written rules.
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> m_vPending;
    int m_nMidRules = 0;
};

// Leaves out the rules of nonterminals that derive no text of tokens, and
// those that the start does not reach through the others, as bison does.
std::vector<bool> UsefulRules(const CGrammarRules& g) {
    // First pass: terminals are productive, and a nonterminal becomes so once one rule's right
    // side is all productive, repeated until nothing changes. Example: A: A 'x' as A's only rule
    // never makes A productive.
    const size_t symbols = g.m_vsNames.size(), rules = g.m_vnLhs.size();
    std::vector<bool> productive(symbols, false);
    for (size_t s = 0; s < symbols; ++s) productive[s] = !g.m_vbNonterminal[s];
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t r = 0; r < rules; ++r)
            if (!productive[g.m_vnLhs[r]] &&
                std::all_of(g.m_vvRhs[r].begin(), g.m_vvRhs[r].end(), [&](uint32_t s) { return productive[s]; }))
                productive[g.m_vnLhs[r]] = changed = true;
    }
    std::vector<std::vector<size_t>> byLhs(symbols);
    for (size_t r = 0; r < rules; ++r) byLhs[g.m_vnLhs[r]].push_back(r);
    std::vector<bool> reached(symbols, false), useful(rules, false);
    // Second pass: a depth-first walk from $accept through productive rules only; a rule is useful
    // when its left side is reached and its right side is all productive.
    std::vector<uint32_t> work = {0};
    reached[0] = true;
    while (!work.empty()) {
        const uint32_t symbol = work.back();
        work.pop_back();
        for (size_t r : byLhs[symbol]) {
            if (!std::all_of(g.m_vvRhs[r].begin(), g.m_vvRhs[r].end(), [&](uint32_t s) { return productive[s]; }))
                continue;
            useful[r] = true;
            for (uint32_t s : g.m_vvRhs[r])
                if (!reached[s]) reached[s] = true, work.push_back(s);
        }
    }
    return useful;
}

struct CVectorHash {
    size_t operator()(const std::vector<uint32_t>& items) const {
        // Xors each item in and then multiplies, so order matters; kernels are sorted before
        // lookup, so equal item sets hash alike.
        uint64_t hash = 1469598103934665603ull;
        for (uint32_t item : items) hash = (hash ^ item) * 1099511628211ull;
        return static_cast<size_t>(hash);
    }
};

class CLalr {
public:
    explicit CLalr(CGrammarRules grammar) : m_G(std::move(grammar)) {
        const std::vector<bool> useful = UsefulRules(m_G);
        m_vnByLhs.resize(m_G.m_vsNames.size());
        for (size_t r = 0; r < m_G.m_vnLhs.size(); ++r) {
            if (!useful[r]) continue;
            // Useful rules are renumbered densely; a rule of n symbols owns n+1 consecutive items,
            // dots 0 to n, from m_vnFirstItem, so item+1 moves the dot one symbol. Example: useful
            // rules of lengths 2 and 0 get items 0 to 2 and 3.
            m_vnFirstItem.push_back(m_nItems);
            m_vnRules.push_back(static_cast<uint32_t>(r));
            m_nItems += static_cast<uint32_t>(m_G.m_vvRhs[r].size()) + 1;
            m_vnByLhs[m_G.m_vnLhs[r]].push_back(static_cast<uint32_t>(m_vnRules.size() - 1));
        }
        for (uint32_t rule = 0; rule < m_vnRules.size(); ++rule)
            for (uint32_t dot = 0; dot <= Rhs(rule).size(); ++dot) m_vItems.push_back({rule, dot});
        Nullable();
        States();
    }

    CLalrConflicts Conflicts();

private:
    struct CItem {
        uint32_t m_nRule;  // among the useful ones
        uint32_t m_nDot;
    };
    struct CState {
        std::vector<uint32_t> m_vnKernel;                           // items
        std::vector<std::pair<uint32_t, uint32_t>> m_vTransitions;  // symbol, state; by symbol
        std::vector<uint32_t> m_vnReductions;                       // rules whose items end here
    };

    const std::vector<uint32_t>& Rhs(uint32_t rule) const { return m_G.m_vvRhs[m_vnRules[rule]]; }
    uint32_t Lhs(uint32_t rule) const { return m_G.m_vnLhs[m_vnRules[rule]]; }
    bool Nonterminal(uint32_t symbol) const { return m_G.m_vbNonterminal[symbol]; }

    // A nonterminal is nullable when a useful rule's right side is all nullable, empty ones first;
    // terminals never are.
    void Nullable() {
        m_vbNullable.assign(m_G.m_vsNames.size(), false);
        for (bool changed = true; changed;) {
            changed = false;
            for (uint32_t rule = 0; rule < m_vnRules.size(); ++rule)
                if (!m_vbNullable[Lhs(rule)] &&
                    std::all_of(Rhs(rule).begin(), Rhs(rule).end(), [&](uint32_t s) { return m_vbNullable[s]; }))
                    m_vbNullable[Lhs(rule)] = changed = true;
        }
    }

    uint32_t Goto(uint32_t state, uint32_t symbol) const {
        const auto& transitions = m_vStates[state].m_vTransitions;
        // Transitions are sorted by symbol, as States adds them from an ordered map, so a binary
        // search finds one; kNone when the state has none on that symbol.
        auto found = std::lower_bound(transitions.begin(), transitions.end(), std::make_pair(symbol, 0u));
        return found != transitions.end() && found->first == symbol ? found->second : kNone;
    }

    // The LR(0) states: each kernel closed over the rules of the
    // nonterminals after its dots, and its transitions.
    void States() {
        std::unordered_map<std::vector<uint32_t>, uint32_t, CVectorHash> byKernel;
        std::vector<uint32_t> start;
        // State 0's kernel is the first item of each rule of $accept.
        for (uint32_t rule : m_vnByLhs[0]) start.push_back(m_vnFirstItem[rule]);
        byKernel.emplace(start, 0);
        m_vStates.push_back({start, {}, {}});
        std::vector<bool> predicted(m_G.m_vsNames.size(), false);
        std::vector<uint32_t> closure, marked;
        std::map<uint32_t, std::vector<uint32_t>> next;
        for (uint32_t s = 0; s < m_vStates.size(); ++s) {
            // The closure grows while it is walked; predicted keeps each nonterminal's rules from
            // being added twice, and only the marked entries are reset afterwards rather than the
            // whole vector.
            closure = m_vStates[s].m_vnKernel;
            for (size_t i = 0; i < closure.size(); ++i) {
                const CItem& item = m_vItems[closure[i]];
                if (item.m_nDot == Rhs(item.m_nRule).size()) continue;
                const uint32_t symbol = Rhs(item.m_nRule)[item.m_nDot];
                if (!Nonterminal(symbol) || predicted[symbol]) continue;
                predicted[symbol] = true;
                marked.push_back(symbol);
                for (uint32_t rule : m_vnByLhs[symbol]) closure.push_back(m_vnFirstItem[rule]);
            }
            for (uint32_t symbol : marked) predicted[symbol] = false;
            marked.clear();
            next.clear();
            for (uint32_t itemIndex : closure) {
                const CItem& item = m_vItems[itemIndex];
                // Items with the dot at the end are reductions, including empty rules the closure
                // predicted; the rest, grouped by the symbol after the dot, advance by one item to
                // form the next kernels.
                if (item.m_nDot == Rhs(item.m_nRule).size())
                    m_vStates[s].m_vnReductions.push_back(item.m_nRule);
                else
                    next[Rhs(item.m_nRule)[item.m_nDot]].push_back(itemIndex + 1);
            }
            for (auto& kernel : next) {
                // Sorting makes equal item sets equal keys, so a kernel reached again maps to its
                // existing state; m_vStates grows as new ones are found, and the outer loop
                // reaches them.
                std::sort(kernel.second.begin(), kernel.second.end());
                auto found = byKernel.find(kernel.second);
                if (found == byKernel.end()) {
                    found = byKernel.emplace(kernel.second, static_cast<uint32_t>(m_vStates.size())).first;
                    m_vStates.push_back({kernel.second, {}, {}});
                }
                m_vStates[s].m_vTransitions.push_back({kernel.first, found->second});
            }
        }
    }

    // The digraph of DeRemer and Pennello: each node's set joined with those
    // of the nodes it reaches, a strongly connected part sharing one.
    // Iterative, so that a deep grammar does not exhaust the call stack.
    static void Digraph(const std::vector<std::vector<uint32_t>>& edges, std::vector<CTokens>& sets) {
        constexpr uint32_t kDone = static_cast<uint32_t>(-1);
        struct CFrame {
            uint32_t m_nNode;
            uint32_t m_nDepth;  // on the stack when it was reached
            size_t m_nEdge;
        };
        // depth 0 means unvisited and kDone finished; otherwise it is the lowest stack height the
        // node reaches, as in Tarjan's algorithm.
        std::vector<uint32_t> depth(sets.size(), 0), stack;
        std::vector<CFrame> frames;
        auto reach = [&](uint32_t node) {
            stack.push_back(node);
            depth[node] = static_cast<uint32_t>(stack.size());
            frames.push_back({node, depth[node], 0});
        };
        for (uint32_t root = 0; root < sets.size(); ++root) {
            if (depth[root] != 0) continue;
            reach(root);
            while (!frames.empty()) {
                CFrame& frame = frames.back();
                const uint32_t x = frame.m_nNode;
                if (frame.m_nEdge < edges[x].size()) {
                    const uint32_t y = edges[x][frame.m_nEdge++];
                    if (depth[y] == 0) {
                        reach(y);
                    } else {
                        // An edge to a finished node leaves depth alone, as kDone is the largest
                        // value, and unites that node's final set.
                        depth[x] = std::min(depth[x], depth[y]);
                        Unite(sets[x], sets[y]);
                    }
                    continue;
                }
                // If the node still has its own height, it roots a strongly connected part: the
                // stack is popped down to it and each member receives its set. Example: edges 0→1
                // and 1→0 with sets {a} and {b}: 1 lowers to depth 1 and takes {a,b}, 0 takes that
                // on return, and both end with {a,b}.
                const bool first = depth[x] == frame.m_nDepth;
                frames.pop_back();
                if (first) {
                    for (uint32_t top = kDone; top != x;) {
                        top = stack.back();
                        stack.pop_back();
                        depth[top] = kDone;
                        if (top != x) sets[top] = sets[x];
                    }
                }
                // The parent takes the child's lowest height and set, as a recursive version would
                // on return.
                if (!frames.empty()) {
                    const uint32_t parent = frames.back().m_nNode;
                    depth[parent] = std::min(depth[parent], depth[x]);
                    Unite(sets[parent], sets[x]);
                }
            }
        }
    }

    static constexpr uint32_t kNone = static_cast<uint32_t>(-1);

    CGrammarRules m_G;
    std::vector<uint32_t> m_vnRules;  // the useful rules, by their number in m_G
    std::vector<uint32_t> m_vnFirstItem;
    std::vector<std::vector<uint32_t>> m_vnByLhs;
    uint32_t m_nItems = 0;
    std::vector<CItem> m_vItems;
    std::vector<bool> m_vbNullable;
    std::vector<CState> m_vStates;
};

CLalrConflicts CLalr::Conflicts() {
    // The transitions on nonterminals, numbered.
    std::vector<std::pair<uint32_t, uint32_t>> transitions;  // state, symbol
    // firstOfState has one extra entry, so each state's nonterminal transitions are the range from
    // firstOfState[s] to firstOfState[s+1].
    std::vector<uint32_t> firstOfState(m_vStates.size() + 1, 0);
    for (uint32_t s = 0; s < m_vStates.size(); ++s) {
        firstOfState[s] = static_cast<uint32_t>(transitions.size());
        for (const auto& t : m_vStates[s].m_vTransitions)
            if (Nonterminal(t.first)) transitions.push_back({s, t.first});
    }
    firstOfState[m_vStates.size()] = static_cast<uint32_t>(transitions.size());
    // Transitions are numbered state by state in symbol order, so a binary search within the
    // state's range finds the number; the transition must exist.
    auto numberOf = [&](uint32_t state, uint32_t symbol) {
        auto begin = transitions.begin() + firstOfState[state], end = transitions.begin() + firstOfState[state + 1];
        return static_cast<uint32_t>(std::lower_bound(begin, end, std::make_pair(state, symbol)) - transitions.begin());
    };
    const size_t count = transitions.size();
    // Read: the tokens that the state after the transition shifts, and
    // those read after the nullable nonterminals that it goes over.
    std::vector<CTokens> sets(count);
    std::vector<std::vector<uint32_t>> reads(count), includes(count);
    // Direct reads: the tokens the target state shifts; a nullable nonterminal leaving the target
    // adds a reads edge, whose set joins in through Digraph.
    for (uint32_t x = 0; x < count; ++x) {
        const uint32_t target = Goto(transitions[x].first, transitions[x].second);
        for (const auto& t : m_vStates[target].m_vTransitions) {
            if (!Nonterminal(t.first))
                sets[x].push_back(t.first);
            else if (m_vbNullable[t.first])
                reads[x].push_back(numberOf(target, t.first));
        }
    }
    Digraph(reads, sets);
    // Follow: includes, and the lookbacks of the reductions.
    std::map<std::pair<uint32_t, uint32_t>, std::vector<uint32_t>> lookbacks;  // state, rule -> transitions
    for (uint32_t x = 0; x < count; ++x) {
        const uint32_t from = transitions[x].first, lhs = transitions[x].second;
        // For each rule of the left side, its right side is walked from the source state; the
        // transition on a nonterminal followed only by nullable symbols takes in x's follow, and
        // the state at the end is where the rule reduces, linked back to x.
        for (uint32_t rule : m_vnByLhs[lhs]) {
            const std::vector<uint32_t>& rhs = Rhs(rule);
            uint32_t state = from;
            for (size_t i = 0; i < rhs.size(); ++i) {
                if (Nonterminal(rhs[i]) && std::all_of(rhs.begin() + static_cast<std::ptrdiff_t>(i) + 1, rhs.end(),
                                                       [&](uint32_t s) { return m_vbNullable[s]; }))
                    includes[numberOf(state, rhs[i])].push_back(x);
                state = Goto(state, rhs[i]);
            }
            // The rule of $accept has no transition on $accept to look back to, so its reduction
            // gets no lookahead.
            lookbacks[{state, rule}].push_back(x);
        }
    }
    // The same sets are reused: after the read pass they hold Read, and joining along includes
    // makes them Follow.
    Digraph(includes, sets);
    CLalrConflicts conflicts;
    for (uint32_t s = 0; s < m_vStates.size(); ++s) {
        const CState& state = m_vStates[s];
        CTokens shifts;
        for (const auto& t : state.m_vTransitions)
            if (!Nonterminal(t.first)) shifts.push_back(t.first);
        std::map<uint32_t, int> reductionsOf;  // token -> reductions that it ends
        for (uint32_t rule : state.m_vnReductions) {
            CTokens lookahead;
            for (uint32_t x : lookbacks[{s, rule}]) Unite(lookahead, sets[x]);
            for (uint32_t token : lookahead) ++reductionsOf[token];
        }
        for (const auto& token : reductionsOf) {
            // Each token counts once per state as shift/reduce, however many reductions take it; k
            // reductions sharing a token add k−1 reduce/reduce. Example: three reductions on a
            // shifted token add 1 and 2.
            if (std::binary_search(shifts.begin(), shifts.end(), token.first)) ++conflicts.m_nShiftReduce;
            if (token.second > 1) conflicts.m_nReduceReduce += static_cast<size_t>(token.second - 1);
        }
    }
    return conflicts;
}

}  // namespace

// The source need only stay alive until this expression ends.
CLalrConflicts LalrConflicts(const std::string& source) { return CLalr(CRulesReader(source).Read()).Conflicts(); }

}  // namespace brantic
