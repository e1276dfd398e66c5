#include "dsm_writer.h"

#include <set>
#include <sstream>

namespace brantic {

namespace {

constexpr const char* kPrologue = R"(
%{
int yylex(void);
void yyerror(const char* message);
%}

%%

listing: %empty
    | listing instruction
    ;
)";

std::string FieldSymbol(const std::string& bit, int width) { return bit + "_" + std::to_string(width); }

// The coding of a rule as grammar symbols, most significant first.
std::string CodingSymbols(const CGrammarView& view, const CRule& rule, const std::string& bit, std::set<int>& widths) {
    std::string symbols;
    for (const SID& piece : rule.m_vCoding) {
        const CAttr& element = rule.m_mElements.at(piece);
        if (element.m_nType == CAttr::atConstant) {
            for (char digit : element.m_sText) symbols += std::string(" '") + digit + "'";
        } else if (element.m_nType == CAttr::atReference) {
            symbols += ' ' + view.Of(rule.m_vSyntax.at(element.m_nSource)).m_sSymbol;
        } else {
            symbols += ' ' + FieldSymbol(bit, element.m_nWidth);
            widths.insert(element.m_nWidth);
        }
    }
    return symbols.empty() ? " %empty" : symbols;
}

}  // namespace

std::string DsmGrammar(const CGrammarView& view, const std::string& bit, const std::string& fileName) {
    std::ostringstream out;
    out << Banner(fileName, "the grammar of the disassembler", "drovik") << kPrologue << "\ninstruction:";
    const char* separator = "";
    for (const CNonterminalView* root : view.Roots()) {
        out << separator << ' ' << root->m_sSymbol << '\n';
        separator = "    |";
    }
    out << "    ;\n";
    std::set<int> widths;
    for (const CNonterminalView& nonterminal : view.Nonterminals()) {
        out << "\n/* " << nonterminal.m_nNumber << ": " << CommentText(nonterminal.m_sName) << " */\n"
            << nonterminal.m_sSymbol << ":";
        separator = "";
        for (const CRule* rule : nonterminal.m_vRules) {
            out << separator << CodingSymbols(view, *rule, bit, widths) << '\n';
            separator = "    |";
        }
        out << "    ;\n";
    }
    for (int width : widths) {
        out << '\n' << FieldSymbol(bit, width) << ':';
        for (int i = 0; i < width; ++i) out << ' ' << bit;
        out << "\n    ;\n";
    }
    if (!widths.empty()) out << '\n' << bit << ": '0'\n    | '1'\n    ;\n";
    return out.str();
}

}  // namespace brantic
