#ifndef BRANTIC_GRAMMAR_VIEW_H
#define BRANTIC_GRAMMAR_VIEW_H
// The grammar as both generated parsers see it: nonterminals in the order the
// instructions reached them, numbered for the knitting strings, with the names
// the generated grammars give them.
#include <string>
#include <vector>

#include "brantic/grammar.h"

namespace brantic {

// The number of the first nonterminal; the others follow.
constexpr unsigned kFirstNonterminal = 1;

struct CNonterminalView {
    SID m_Sid;
    std::string m_sName;    // the operation or group
    unsigned m_nNumber;     // for the knitting strings
    std::string m_sSymbol;  // in the generated grammars
    std::vector<const CRule*> m_vRules;
};

class CGrammarView {
public:
    CGrammarView(const CGrammar& grammar, const std::vector<std::string>& roots);

    const std::vector<CNonterminalView>& Nonterminals() const { return m_vNonterminals; }
    const CNonterminalView& Of(const SID& nonterminal) const { return m_vNonterminals.at(nonterminal.m_nIndex); }
    // The instructions, in the rule generator's order.
    const std::vector<const CNonterminalView*>& Roots() const { return m_vRoots; }

private:
    std::vector<CNonterminalView> m_vNonterminals;
    std::vector<const CNonterminalView*> m_vRoots;
};

// A text made safe to stand inside a C comment.
std::string CommentText(const std::string& text);

// The header comment of a generated file.
std::string Banner(const std::string& file, const std::string& what, const char* program);

}  // namespace brantic

#endif
