/*
 * Builds the plan that a generated assembler's scanner and grammar share. The constructor adds
 * tokens in a fixed order: the four class tokens, then the directives and the punctuation, then
 * one token for each distinct word of the grammar's terminals, then a digits token for each
 * pattern word, then one token per shape. Codes are handed out consecutively from 258 in that
 * order, so reordering the add calls renumbers every token. Last, it sizes the holding strings
 * with the memoized Peak and records whether any element is a #SYMBOL.
 */
#include "asm_plan.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "assembly_language.h"
#include "format.h"

namespace brantic {

namespace {

// Bison numbers the tokens of the user from here.
constexpr int kFirstTokenCode = 258;

// The alias of a word: the word in double quotes, as a bison string.
std::string QuotedAlias(const std::string& word) { return CLiteral('"' + word + '"'); }

bool HasLetterOrDigit(const std::string& word) {
    return std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::isalnum(c); });
}

// False when from is at or past the end, so a bare prefix such as "0x" or "-" has no digits and is
// not a number.
bool AllOf(const std::string& text, size_t from, int (*test)(int)) {
    return from < text.size() && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                             [test](unsigned char c) { return test(c) != 0; });
}

int IsNameCharacter(int c) { return std::isalnum(c) || c == '_'; }
int IsBinaryDigit(int c) { return c == '0' || c == '1'; }

}  // namespace

// A letter or underscore, then letters, digits or underscores: "r16" and "_x" pass, "16r" and ""
// do not.
bool IsName(const std::string& text) {
    return !text.empty() && (std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_') &&
           AllOf(text, 0, IsNameCharacter);
}

// An optional minus, then a hexadecimal, binary or decimal body: "-0x1F" and "0b101" pass, "0b"
// and "0b2" fail.
bool IsNumberText(const std::string& text) {
    const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0)
        return AllOf(text, digits + 2, isxdigit);
    if (text.compare(digits, 2, "0b") == 0 || text.compare(digits, 2, "0B") == 0)
        return AllOf(text, digits + 2, IsBinaryDigit);
    return AllOf(text, digits, isdigit);
}

// m_mElements.at throws if the element at that place has no entry.
bool IsNumberOperand(const CRule& rule, size_t place) {
    if (place >= rule.m_vSyntax.size() || rule.m_vSyntax[place].m_nKind != SID::kElement) return false;
    const int32_t type = rule.m_mElements.at(rule.m_vSyntax[place]).m_nType;
    return type == CAttr::atUnsigned || type == CAttr::atHexadecimal || type == CAttr::atSigned;
}

CAsmPlan::CAsmPlan(const CGrammar& grammar, const std::vector<std::string>& roots)
    : m_View(grammar, roots), m_Forms(m_View) {
    // Each add takes the next code; the returned position lets callers patch flags afterwards.
    int code = kFirstTokenCode;
    auto add = [&](const std::string& name, const std::string& alias, const std::string& word, bool directive,
                   bool syntax) {
        // Only words outside the directives that hold a letter or digit become operands, so a lone
        // separator such as "," does not.
        const bool fromSyntax = !directive && !word.empty();
        m_vTokens.push_back({name, code++, alias, word, directive, syntax, fromSyntax && HasLetterOrDigit(word)});
        // Only grammar words that read as a name or number are looked up; other words get a
        // matching rule of their own.
        m_vTokens.back().m_bLookedUp = syntax && (IsName(word) || IsNumberText(word));
        return m_vTokens.size() - 1;
    };
    add("T_EOL", "\"end of line\"", "", false, false);
    m_nNumberToken = add("T_NUMBER", "\"number\"", "", false, false);
    m_nIdentifierToken = add("T_IDENTIFIER", "\"identifier\"", "", false, false);
    m_vTokens[m_nNumberToken].m_bOperand = true;
    m_vTokens[m_nIdentifierToken].m_bOperand = true;
    add("T_INVALID", "\"invalid character\"", "", false, false);
    for (const CFixedWord& directive : kDirectives)
        add(directive.m_pToken, QuotedAlias(directive.m_pWord), directive.m_pWord, true, false);
    for (const CFixedWord& punctuation : kPunctuation)
        add(punctuation.m_pToken, QuotedAlias(punctuation.m_pWord), punctuation.m_pWord, false, false);
    // emplace keeps the first token of a word, so a terminal spelled like a directive, a
    // punctuation mark or an earlier terminal reuses that token.
    std::map<std::string, size_t> byWord;  // the tokens of the words so far
    for (size_t t = 0; t < m_vTokens.size(); ++t)
        if (!m_vTokens[t].m_sWord.empty()) byWord.emplace(m_vTokens[t].m_sWord, t);
    for (const auto& terminal : grammar.m_Terminals.m_mNames) {
        const std::string& word = terminal.second;
        auto same = byWord.find(word);
        if (same == byWord.end()) {
            add("W_" + std::to_string(terminal.first.m_nIndex), QuotedAlias(word), word, false, true);
            same = byWord.emplace(word, m_vTokens.size() - 1).first;
        }
        m_vnWordTokens.push_back(same->second);
    }

    // A word before a number operand takes digits directly after it, when it
    // looks like the start of a name that the digits continue.
    std::vector<bool> pattern(m_vTokens.size(), false);
    // Pattern words are gathered before any digits token exists, so the loop below visits only the
    // earlier tokens, not the ones it adds.
    for (const CNonterminalView& nonterminal : m_View.Nonterminals())
        for (const CRule* rule : nonterminal.m_vRules)
            for (size_t i = 0; i + 1 < rule->m_vSyntax.size(); ++i)
                if (rule->m_vSyntax[i].m_nKind == SID::kTerminal && IsNumberOperand(*rule, i + 1))
                    pattern[TokenIndexOf(rule->m_vSyntax[i])] = true;
    for (size_t word = 0; word < pattern.size(); ++word) {
        const std::string text = m_vTokens[word].m_sWord;
        // A pattern word "r" that is a name gets the token WD_ of its name without the first two
        // characters, aliased "r and digits". A word ending in a digit, such as "r1", gets none.
        if (!pattern[word] || !IsName(text) || std::isdigit(static_cast<unsigned char>(text.back()))) continue;
        const size_t digits =
            add("WD_" + m_vTokens[word].m_sName.substr(2), CLiteral('"' + text + "\" and digits"), "", false, true);
        m_vTokens[digits].m_bOperand = true;
        m_vTokens[digits].m_nPrefix = word;
        m_vTokens[word].m_nDigits = digits;
    }

    // A shape's mnemonics are words that the scanner looks up and that take
    // no digits.
    auto mnemonic = [&](const SID& word) {
        const CAsmToken& token = TokenOf(word);
        return token.m_bLookedUp && IsName(token.m_sWord) && token.m_nDigits == kNoToken;
    };
    for (std::vector<const CNonterminalView*>& members : brantic::Shapes(m_View, m_Forms, mnemonic)) {
        // The shape token's alias names the leading word of the first member's first rule.
        const std::string& first = TokenOf(members[0]->m_vRules[0]->m_vSyntax[0]).m_sWord;
        const size_t token = add("S_" + std::to_string(m_vShapes.size() + 1),
                                 CLiteral("a mnemonic like \"" + first + "\""), "", false, true);
        m_vTokens[token].m_bOperand = true;
        m_vTokens[token].m_bMnemonics = true;
        // m_vShapes.size() is still the index the shape will take, because push_back comes after
        // the loop.
        for (size_t m = 0; m < members.size(); ++m) {
            CAsmToken& word = m_vTokens[TokenIndexOf(members[m]->m_vRules[0]->m_vSyntax[0])];
            word.m_nShape = token;
            word.m_nMember = m;
            m_mShapeOf[members[m]] = m_vShapes.size();
        }
        m_vShapes.push_back({token, std::move(members)});
    }

    // Zero means not yet computed. This is unambiguous, because Peak never returns less than 1.
    std::vector<unsigned> peaks(m_View.Nonterminals().size(), 0);
    for (const CNonterminalView* root : m_View.Roots()) m_nHoldings = std::max(m_nHoldings, Peak(*root, peaks));
    for (const CNonterminalView& nonterminal : m_View.Nonterminals())
        for (const CRule* rule : nonterminal.m_vRules)
            for (const auto& element : rule->m_mElements)
                if (element.second.m_nType == CAttr::atSymbol) m_bSymbols = true;
}

// Members other than the first yield null even though InShape is true for them.
const CAsmShape* CAsmPlan::ShapeLedBy(const CNonterminalView& form) const {
    auto shape = m_mShapeOf.find(&form);
    if (shape == m_mShapeOf.end() || m_vShapes[shape->second].m_vMembers[0] != &form) return nullptr;
    return &m_vShapes[shape->second];
}

// While a nonterminal is parsed, the codings of the nonterminals before the
// one being parsed in its rule wait, and that one holds what it needs; at the
// end its own coding waits. Instructions are no deeper than the model reader
// allows, so the recursion is bounded.
unsigned CAsmPlan::Peak(const CNonterminalView& nonterminal, std::vector<unsigned>& peaks) const {
    // The result is cached per nonterminal. For A → B C with Peak(B)=1 and Peak(C)=2, B gives 0+1
    // and C gives 1+2, so Peak(A)=3.
    unsigned& peak = peaks[nonterminal.m_Sid.m_nIndex];
    if (peak) return peak;
    unsigned most = 1;
    for (const CRule* rule : nonterminal.m_vRules) {
        unsigned waiting = 0;
        for (const SID& symbol : rule->m_vSyntax) {
            if (symbol.m_nKind != SID::kNonterminal) continue;
            // waiting counts the nonterminals already parsed in this rule, whose codings stay held
            // while the next one is parsed.
            most = std::max(most, waiting + Peak(m_View.Of(symbol), peaks));
            ++waiting;
        }
    }
    return peak = most;
}

}  // namespace brantic
