// The grammar of the generated disassembler: one nonterminal per operation
// and group, recognised from its coding field by field, with actions that knit its
// text from its syntax, and the driver that lists the code sections.
#include "dsm_writer.h"

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "dsm_forms.h"
#include "dsm_grammar_text.h"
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

class CActionWriter {
public:
    CActionWriter(const CGrammar& grammar, const CRule& rule, bool chosen, unsigned number, std::ostream& out)
        : m_Grammar(grammar), m_Rule(rule), m_nNumber(number), m_Out(out) {
        const std::vector<int> positions = CodingPositions(rule, chosen);
        for (size_t i = 0; i < rule.m_vCoding.size(); ++i) {
            const CAttr& element = rule.m_mElements.at(rule.m_vCoding[i]);
            if (element.m_nType == CAttr::atReference)
                m_mFillers[element.m_nSource] = {"$" + std::to_string(positions[i]), &element, 0};
        }
        // An operand over two fields joins their bits, the first field's high.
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
            m_mFillers[operand.first] = {value, fields.m_pFirst, fields.m_nWidth};
        }
    }

    // The text of the syntax, element by element, blanks between them.
    void Write() {
        // A rule whose syntax is one operation or group passes that text on as it is.
        if (m_Rule.m_vSyntax.size() == 1 && m_Rule.m_vSyntax[0].m_nKind == SID::kNonterminal) {
            m_Out << "        { $$ = " << m_mFillers.at(0).m_sValue << "; }\n";
            return;
        }
        m_Out << "        {\n";
        for (size_t place = 0; place < m_Rule.m_vSyntax.size(); ++place) {
            const std::string blank = place > 0 && !Glued(place) && Blank(place) ? " " : "";
            const SID& symbol = m_Rule.m_vSyntax[place];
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
                    Call("dsm_signed", value + ", " + width);
                    break;
                default:
                    Call("dsm_symbol", value + ", " + width + ", " + Flag(field.m_nType == CAttr::atSignedField) +
                                           ", " + Flag(field.m_bRelative) + ", " +
                                           std::to_string(field.m_nDisplacement));
            }
        }
        WriteWords();
        m_Out << "            $$ = dsm_finish(" << m_nNumber << ");\n        }\n";
    }

private:
    struct Filler {
        std::string m_sValue;     // the bison value of the coding that the syntax element fills
        const CAttr* m_pElement;  // that coding piece, the first of an operand's fields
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
    // reads glued as well: the number follows the word without a blank, as
    // an operand operation of these two alone or after the first word of a
    // rule; the first word of a longer rule is its mnemonic.
    bool Glued(size_t place) const {
        if (OperandType(place) != CAttr::atUnsigned || !NameLike(WordAt(place - 1))) return false;
        return place > 1 || m_Rule.m_vSyntax.size() == 2;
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
    unsigned m_nNumber;
    std::ostream& m_Out;
    std::map<int32_t, Filler> m_mFillers;  // by place in the syntax
    std::string m_sWords;                  // not yet written
};

// The forms as the driver's table: the bits of each ('x' where open), and
// the tokens that the parser takes from it in the order of its rules: the
// choice taken at each choice point, before the first bit of its coding, and
// each field, its width's token.
std::string FormTable(const std::vector<CForm>& forms, const std::string& bit) {
    std::ostringstream table;
    table << "\nstatic const DsmToken kTokens[] = {";
    unsigned count = 0;
    auto write = [&](unsigned offset, int width, const std::string& token) {
        table << (count++ % 6 ? " " : "\n    ") << '{' << offset << ", " << width << ", " << token << "},";
    };
    std::vector<unsigned> firsts;
    for (const CForm& form : forms) {
        firsts.push_back(count);
        auto field = form.m_vFields.begin();
        for (const CChoice& choice : form.m_vChoices) {
            for (; field != form.m_vFields.end() && field->m_nOffset < choice.m_nOffset; ++field)
                write(field->m_nOffset, field->m_nWidth, FieldSymbol(bit, field->m_nWidth));
            write(choice.m_nOffset, 0, ChoiceToken(choice.m_nAlternative));
        }
        for (; field != form.m_vFields.end(); ++field)
            write(field->m_nOffset, field->m_nWidth, FieldSymbol(bit, field->m_nWidth));
    }
    if (count == 0) table << "{0, 0, 0}";
    table << "\n};\n\n// In the order they are tried: more fixed bits first.\nstatic const DsmForm kForms[] = {";
    for (std::size_t f = 0; f < forms.size(); ++f) {
        const unsigned tokens = (f + 1 < forms.size() ? firsts[f + 1] : count) - firsts[f];
        table << "\n    {\"" << forms[f].m_sBits << "\", " << firsts[f] << ", " << tokens << "},";
    }
    if (forms.empty()) table << "{\"\", 0, 0}";
    table << "\n};\n";
    return table.str();
}

}  // namespace

std::string DsmGrammar(const CGrammar& grammar, const CGrammarView& view, const std::string& bit,
                       const std::string& fileName) {
    std::ostringstream rules;
    std::set<int> widths;
    for (const CNonterminalView& nonterminal : view.Nonterminals()) {
        rules << "\n/* " << nonterminal.m_nNumber << ": " << CommentText(nonterminal.m_sName) << " */\n"
              << nonterminal.m_sSymbol << ":";
        const char* separator = "";
        const bool chosen = nonterminal.m_vRules.size() > 1;
        for (unsigned a = 0; a < nonterminal.m_vRules.size(); ++a) {
            const CRule& rule = *nonterminal.m_vRules[a];
            rules << separator << CodingSymbols(view, rule, bit, widths, chosen ? ChoiceToken(a) : "") << '\n';
            CActionWriter(grammar, rule, chosen, nonterminal.m_nNumber, rules).Write();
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
    out << "%type <text> instruction";
    for (const CNonterminalView& nonterminal : view.Nonterminals()) out << ' ' << nonterminal.m_sSymbol;
    out << '\n';
    if (!widths.empty()) {
        out << "%token <bits>";
        for (int width : widths) out << ' ' << FieldSymbol(bit, width);
        out << '\n';
    }
    out << DsmTexts::kStart << "\ninstruction:";
    const char* separator = "";
    const bool chosen = view.Roots().size() > 1;
    for (unsigned r = 0; r < view.Roots().size(); ++r) {
        out << separator << (chosen ? " " + ChoiceToken(r) : "") << ' ' << view.Roots()[r]->m_sSymbol << " { $$ = $"
            << (chosen ? 2 : 1) << "; }\n";
        separator = "    |";
    }
    out << "    ;\n" << rules.str();
    std::string epilogue = DsmTexts::kEpilogue;
    epilogue = Replaced(epilogue, "@FIRST@", std::to_string(kFirstNonterminal));
    epilogue = Replaced(epilogue, "@LAST@",
                        std::to_string(kFirstNonterminal + static_cast<unsigned>(view.Nonterminals().size()) - 1));
    const std::vector<CForm> forms = InstructionForms(view, nullptr);
    epilogue = Replaced(epilogue, "@FORMS@", std::to_string(forms.size()));
    epilogue = Replaced(epilogue, "@TABLE@", FormTable(forms, bit));
    out << epilogue;
    return out.str();
}

}  // namespace brantic
