#ifndef BRANTIC_ASM_PLAN_H
#define BRANTIC_ASM_PLAN_H
// What the scanner and the grammar of a generated assembler must agree on:
// the tokens with their numbers, the nonterminals with their knitting numbers,
// and the holding strings in which finished codings wait for their parent.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "asm_forms.h"
#include "brantic/grammar.h"
#include "grammar_view.h"

namespace brantic {

// No such token.
constexpr size_t kNoToken = static_cast<size_t>(-1);

struct CAsmToken {
    std::string m_sName;   // in both generated files
    int m_nCode;           // the token number both files use
    std::string m_sAlias;  // as bison shows it in messages
    std::string m_sWord;   // the text it matches; empty for the number, identifier and character classes
    bool m_bDirective;
    // A word of the instruction set's syntax, not of the statements around it
    // (the directives, the punctuation of labels and addresses).
    bool m_bSyntax;
    // A token that can be an operand or begin one: a number, a name, a word
    // of the syntax with a letter or digit; not a separator.
    bool m_bOperand;
    // A word that the scanner reads as a name or a number and looks up,
    // rather than matching its text in a rule of its own.
    bool m_bLookedUp = false;
    // A word that a number operand follows somewhere and that looks like the
    // start of a name without ending in a digit: directly followed by digits
    // (r16) it is the token m_nDigits, which the grammar reads as this word
    // and a number where the pattern stands and as a name elsewhere.
    size_t m_nDigits = kNoToken;
    // Of such a token: the word it begins with.
    size_t m_nPrefix = kNoToken;
    // A mnemonic of a shape, and the shape's token: the shape's token of its
    // place among them.
    size_t m_nShape = kNoToken;
    size_t m_nMember = 0;
    // The token of a shape's mnemonics.
    bool m_bMnemonics = false;
};

// Forms of one shape (asm_forms.h), which one rule of the grammar reads.
struct CAsmShape {
    size_t m_nToken;  // that stands for their mnemonics
    std::vector<const CNonterminalView*> m_vMembers;
};

class CAsmPlan {
public:
    CAsmPlan(const CGrammar& grammar, const std::vector<std::string>& roots);

    const CGrammarView& View() const { return m_View; }
    const CStatementForms& Forms() const { return m_Forms; }
    const std::vector<CAsmShape>& Shapes() const { return m_vShapes; }
    // The shape whose first member a form is, or null; a form of a shape
    // that is not its first is read through that one's rule.
    const CAsmShape* ShapeLedBy(const CNonterminalView& form) const;
    bool InShape(const CNonterminalView& form) const { return m_mShapeOf.count(&form) != 0; }
    const std::vector<CAsmToken>& Tokens() const { return m_vTokens; }
    // The token of a terminal of the grammar, and its position in Tokens().
    const CAsmToken& TokenOf(const SID& terminal) const { return m_vTokens.at(TokenIndexOf(terminal)); }
    size_t TokenIndexOf(const SID& terminal) const { return m_vnWordTokens.at(terminal.m_nIndex); }
    // The positions in Tokens() of the number and identifier tokens.
    size_t NumberToken() const { return m_nNumberToken; }
    size_t IdentifierToken() const { return m_nIdentifierToken; }
    // Whether some rule has a #SYMBOL operand.
    bool UsesSymbols() const { return m_bSymbols; }

    // A coding of a nonterminal waits in a holding string, numbered after
    // the nonterminals, until the rule that holds it takes it; this keeps
    // two uses of one operation in one instruction apart. The count is the
    // most that the parser can hold at once.
    unsigned FirstHolding() const { return kFirstNonterminal + static_cast<unsigned>(m_View.Nonterminals().size()); }
    unsigned HoldingCount() const { return m_nHoldings; }
    unsigned LastNumber() const { return FirstHolding() + m_nHoldings - 1; }

private:
    unsigned Peak(const CNonterminalView& nonterminal, std::vector<unsigned>& peaks) const;

    CGrammarView m_View;
    CStatementForms m_Forms;
    std::vector<CAsmShape> m_vShapes;
    std::map<const CNonterminalView*, size_t> m_mShapeOf;
    std::vector<CAsmToken> m_vTokens;
    std::vector<size_t> m_vnWordTokens;  // terminal index -> position in m_vTokens
    size_t m_nNumberToken = 0;
    size_t m_nIdentifierToken = 0;
    bool m_bSymbols = false;
    unsigned m_nHoldings = 0;
};

// Whether a number operand stands at that place of a rule's syntax.
bool IsNumberOperand(const CRule& rule, size_t place);
// Whether the text is a name, or what the scanner reads as a number.
bool IsName(const std::string& text);
bool IsNumberText(const std::string& text);

}  // namespace brantic

#endif
