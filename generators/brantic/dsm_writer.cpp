// The grammar of the generated disassembler: one nonterminal per operation
// and group, recognised from its coding field by field, with actions that knit its
// text from its syntax, and the driver that lists the code sections.
#include "dsm_writer.h"

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "dsm_grammar_text.h"
#include "dsm_table_source.h"
#include "format.h"
#include "operand_fields.h"

namespace brantic {

namespace {

// No blank goes before a word beginning with one of these, nor after one
// ending with one of the openers.
constexpr const char* kClosers = ",)]";
constexpr const char* kOpeners = "([";

std::string FieldSymbol(const std::string& bit, int width) { return bit + "_" + std::to_string(width); }

// The token in front of the coding of alternative a of a choice point, which
// the driver gives the parser from the instruction's form.
std::string ChoiceToken(unsigned a) { return "CHOICE_" + std::to_string(a); }

// A word that the assembler also matches with digits glued to it: it looks
// like the beginning of a name and does not end in a digit.
bool NameLike(const std::string& word) {
    if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0]))) return false;
    if (std::isdigit(static_cast<unsigned char>(word.back()))) return false;
    for (char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// The bison position of each piece of a rule's coding: the choice token, when
// there is one, takes the first; a constant takes none.
std::vector<int> CodingPositions(const CRule& rule, bool chosen) {
    std::vector<int> positions;
    int next = chosen ? 2 : 1;
    for (const SID& piece : rule.m_vCoding) {
        positions.push_back(next);
        if (rule.m_mElements.at(piece).m_nType != CAttr::atConstant) ++next;
    }
    return positions;
}

// The coding of a rule as grammar symbols, most significant first, after the
// token of its alternative when its nonterminal has several. The constants'
// bits are the decoder's: it has matched them before the parser runs, so the
// parser is given the fields alone, each one token.
std::string CodingSymbols(const CGrammarView& view, const CRule& rule, const std::string& bit, std::set<int>& widths,
                          const std::string& choice) {
    std::string symbols = choice.empty() ? "" : " " + choice;
    for (const SID& piece : rule.m_vCoding) {
        const CAttr& element = rule.m_mElements.at(piece);
        if (element.m_nType == CAttr::atConstant) continue;
        if (element.m_nType == CAttr::atReference) {
            symbols += ' ' + view.Of(rule.m_vSyntax.at(element.m_nSource)).m_sSymbol;
        } else {
            symbols += ' ' + FieldSymbol(bit, element.m_nWidth);
            widths.insert(element.m_nWidth);
        }
    }
    return symbols.empty() ? " %empty" : symbols;
}

// Of each nonterminal, whether its text can begin an instruction's: an
// instruction's, and one that stands first in the syntax of such a rule.
std::vector<bool> Leading(const CGrammarView& view) {
    std::vector<bool> leading(view.Nonterminals().size(), false);
    std::vector<const CNonterminalView*> open(view.Roots().begin(), view.Roots().end());
    while (!open.empty()) {
        const CNonterminalView& nonterminal = *open.back();
        open.pop_back();
        if (leading[nonterminal.m_Sid.m_nIndex]) continue;
        leading[nonterminal.m_Sid.m_nIndex] = true;
        for (const CRule* rule : nonterminal.m_vRules)
            if (!rule->m_vSyntax.empty() && rule->m_vSyntax[0].m_nKind == SID::kNonterminal)
                open.push_back(&view.Of(rule->m_vSyntax[0]));
    }
    return leading;
}

class CActionWriter {
public:
    // leading: the rule's text can begin an instruction's.
    CActionWriter(const CGrammar& grammar, const CRule& rule, bool chosen, bool leading, unsigned number,
                  std::ostream& out)
        : m_Grammar(grammar), m_Rule(rule), m_bLeading(leading), m_nNumber(number), m_Out(out) {
        const std::vector<int> positions = CodingPositions(rule, chosen);
        // The texts of the operations that the coding names lie on the
        // driver's stack in coding order, the last one on top.
        for (const SID& piece : rule.m_vCoding) m_nTexts += rule.m_mElements.at(piece).m_nType == CAttr::atReference;
        unsigned place = m_nTexts;
        for (size_t i = 0; i < rule.m_vCoding.size(); ++i) {
            const CAttr& element = rule.m_mElements.at(rule.m_vCoding[i]);
            if (element.m_nType == CAttr::atReference)
                m_mFillers[element.m_nSource] = {std::to_string(place--), &element, 0};
        }
        // An operand over two fields joins their bits, the high piece's first.
        for (const auto& operand : OperandFields(rule)) {
            const COperandFields& fields = operand.second;
            std::string value;
            int below = fields.m_nWidth;
            for (size_t piece : fields.m_vnPieces) {
                below -= rule.m_mElements.at(rule.m_vCoding[piece]).m_nWidth;
                if (!value.empty()) value += " | ";
                value += "$" + std::to_string(positions[piece]);
                if (fields.m_vnPieces.size() > 1 && below > 0) value += " << " + std::to_string(below);
            }
            if (fields.m_vnPieces.size() > 1) value = "(" + value + ")";
            m_mFillers[operand.first] = {value, fields.m_pHigh, fields.m_nWidth};
        }
    }

    // The text of the syntax, element by element, blanks between them. A
    // rule whose syntax is one operation or group has that text, which the
    // driver's stack holds already: it has no action.
    void Write() {
        if (m_Rule.m_vSyntax.size() == 1 && m_Rule.m_vSyntax[0].m_nKind == SID::kNonterminal) return;
        m_Out << "        {\n";
        for (size_t place = 0; place < m_Rule.m_vSyntax.size(); ++place) {
            const SID& symbol = m_Rule.m_vSyntax[place];
            if (Offset(place + 1)) continue;
            const std::string blank = place > 0 && !Glued(place) && !Offset(place) && Blank(place) ? " " : "";
            if (symbol.m_nKind == SID::kTerminal) {
                m_sWords += blank + WordAt(place);
                continue;
            }
            m_sWords += blank;
            WriteWords();
            const Filler& filler = m_mFillers.at(static_cast<int32_t>(place));
            const std::string& value = filler.m_sValue;
            const std::string width = std::to_string(filler.m_nWidth);
            if (symbol.m_nKind == SID::kNonterminal) {
                Call("dsm_take", value);
                continue;
            }
            const CAttr& field = *filler.m_pElement;
            switch (OperandType(place)) {
                case CAttr::atUnsigned:
                    Call("dsm_unsigned", value);
                    break;
                case CAttr::atHexadecimal:
                    Call("dsm_hexadecimal", value);
                    break;
                case CAttr::atSigned:
                    Call(Offset(place) ? "dsm_offset" : "dsm_signed", value + ", " + width);
                    break;
                default:
                    Call("dsm_symbol", value + ", " + width + ", " + Flag(field.m_nType == CAttr::atSignedField) +
                                           ", " + Flag(field.m_bRelative) + ", " +
                                           std::to_string(field.m_nDisplacement));
            }
        }
        WriteWords();
        Call("dsm_finish", std::to_string(m_nTexts));
        m_Out << "        }\n";
    }

private:
    struct Filler {
        std::string m_sValue;     // the bison value of the coding that the syntax element fills, or the
                                  // place from the top of the driver's stack of the text of an operation
        const CAttr* m_pElement;  // that coding piece, the high one of an operand's fields
        int m_nWidth;             // the bits of an operand's fields
    };

    static const char* Flag(bool value) { return value ? "true" : "false"; }

    std::string WordAt(size_t place) const {
        const SID& symbol = m_Rule.m_vSyntax[place];
        return symbol.m_nKind == SID::kTerminal ? m_Grammar.m_Terminals.m_mNames.at(symbol) : std::string();
    }

    int32_t OperandType(size_t place) const {
        const SID& symbol = m_Rule.m_vSyntax[place];
        return symbol.m_nKind == SID::kElement ? m_Rule.m_mElements.at(symbol).m_nType : CAttr::atNone;
    }

    // A register written as a word and a number ("r" #U), which the assembler
    // reads glued as well: the number follows the word without a blank,
    // unless the word is the mnemonic, the first of an instruction's text.
    bool Glued(size_t place) const {
        return OperandType(place) == CAttr::atUnsigned && NameLike(WordAt(place - 1)) && !(place == 1 && m_bLeading);
    }

    // A signed operand after the word "+", an offset such as the manual's
    // (IX+d): written glued, its sign in the place of the "+" ((ix+5), (ix-3)),
    // as the assembler reads it.
    bool Offset(size_t place) const {
        return place > 0 && place < m_Rule.m_vSyntax.size() && OperandType(place) == CAttr::atSigned &&
               WordAt(place - 1) == "+";
    }

    bool Blank(size_t place) const {
        const std::string next = WordAt(place);
        const std::string previous = WordAt(place - 1);
        if (!next.empty() && std::strchr(kClosers, next.front())) return false;
        return previous.empty() || !std::strchr(kOpeners, previous.back());
    }

    // The words since the last operand, in one append.
    void WriteWords() {
        if (!m_sWords.empty()) Call("dsm_word", CLiteral(m_sWords));
        m_sWords.clear();
    }

    void Call(const char* function, const std::string& argument) {
        m_Out << "            " << function << '(' << m_nNumber << ", " << argument << ");\n";
    }

    const CGrammar& m_Grammar;
    const CRule& m_Rule;
    bool m_bLeading;
    unsigned m_nNumber;
    unsigned m_nTexts = 0;  // of the operations that the coding names
    std::ostream& m_Out;
    std::map<int32_t, Filler> m_mFillers;  // by place in the syntax
    std::string m_sWords;                  // not yet written
};

}  // namespace

std::string DsmGrammar(const CGrammar& grammar, const CGrammarView& view, const CDecoding& decoding,
                       const std::string& bit, const std::string& fileName) {
    std::ostringstream rules;
    std::set<int> widths;
    const std::vector<bool> leading = Leading(view);
    for (const CNonterminalView& nonterminal : view.Nonterminals()) {
        rules << "\n/* " << nonterminal.m_nNumber << ": " << CommentText(nonterminal.m_sName) << " */\n"
              << nonterminal.m_sSymbol << ":";
        const char* separator = "";
        const bool chosen = nonterminal.m_vRules.size() > 1;
        for (unsigned a = 0; a < nonterminal.m_vRules.size(); ++a) {
            const CRule& rule = *nonterminal.m_vRules[a];
            rules << separator << CodingSymbols(view, rule, bit, widths, chosen ? ChoiceToken(a) : "") << '\n';
            CActionWriter(grammar, rule, chosen, leading[nonterminal.m_Sid.m_nIndex], nonterminal.m_nNumber, rules)
                .Write();
            separator = "    |";
        }
        rules << "    ;\n";
    }

    std::ostringstream out;
    out << Banner(fileName, "the disassembler", "drovik") << DsmTexts::kPrologue;
    const unsigned choices = MostAlternatives(view);
    if (choices > 0) {
        out << "%token";
        for (unsigned a = 0; a < choices; ++a) out << ' ' << ChoiceToken(a);
        out << '\n';
    }
    if (!widths.empty()) {
        out << "%token";
        for (int width : widths) out << ' ' << FieldSymbol(bit, width);
        out << '\n';
    }
    out << DsmTexts::kStart << "\ninstruction:";
    const char* separator = "";
    const bool chosen = view.Roots().size() > 1;
    for (unsigned r = 0; r < view.Roots().size(); ++r) {
        out << separator << (chosen ? " " + ChoiceToken(r) : "") << ' ' << view.Roots()[r]->m_sSymbol << '\n';
        separator = "    |";
    }
    out << "    ;\n" << rules.str();
    std::string epilogue = DsmTexts::kEpilogue;
    epilogue = Replaced(epilogue, "@FIRST@", std::to_string(kFirstNonterminal));
    epilogue = Replaced(epilogue, "@LAST@",
                        std::to_string(kFirstNonterminal + static_cast<unsigned>(view.Nonterminals().size()) - 1));
    epilogue = Replaced(epilogue, "@TABLES@", std::to_string(decoding.m_vTables.size()));
    epilogue = Replaced(epilogue, "@TABLE@", TableSource(decoding, [&bit](const CToken& token) {
                            return token.m_eKind == CToken::tkField ? FieldSymbol(bit, static_cast<int>(token.m_nWidth))
                                                                    : ChoiceToken(token.m_nValue);
                        }));
    out << epilogue;
    return out.str();
}

}  // namespace brantic
