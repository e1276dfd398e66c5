// The grammar of the generated assembler: tokens, the fixed statements, one
// nonterminal per operation and group with actions that knit its coding, and
// the driver of the two passes.
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "asm_grammar_text.h"
#include "asm_readings.h"
#include "asm_writers.h"
#include "format.h"
#include "operand_fields.h"

namespace brantic {

namespace {

const char* TypeOf(const CAsmToken& token) {
    if (token.m_sName == "T_NUMBER") return "<number> ";
    if (token.m_sName == "T_IDENTIFIER") return "<text> ";
    return "";
}

// The name that the coding gives the element at that place of the syntax.
std::string CodedName(const CRule& rule, size_t place) {
    for (const auto& element : rule.m_mElements)
        if (element.second.m_nType == CAttr::atReference && element.second.m_nSource == static_cast<int32_t>(place))
            return element.second.m_sName;
    return rule.m_mElements.at(rule.m_vSyntax[place]).m_sName;
}

// One way of reading a rule: at each place of the syntax where the pattern
// begins, the spelled word read instead of it, or null for the pattern.
using CReading = std::vector<const CSpelledWord*>;

// Every way of reading a rule, the pattern alone first.
std::vector<CReading> ReadingsOf(const CRule& rule, const std::vector<CPatternPlace>& places) {
    std::vector<CReading> readings = {CReading(rule.m_vSyntax.size(), nullptr)};
    for (const CPatternPlace& place : places) {
        const size_t before = readings.size();
        for (const CSpelledWord& word : place.m_vWords)
            for (size_t i = 0; i < before; ++i) {
                readings.push_back(readings[i]);
                readings.back()[place.m_nPosition] = &word;
            }
    }
    return readings;
}

// The syntax of a rule as the description writes it, and as read, for the
// comment above its action.
std::string SyntaxComment(const CAsmPlan& plan, const CRule& rule, const CReading& reading) {
    std::string text;
    for (size_t i = 0; i < rule.m_vSyntax.size(); ++i) {
        if (!text.empty()) text += ' ';
        const SID& symbol = rule.m_vSyntax[i];
        if (reading[i]) {
            text +=
                '"' + plan.Tokens()[reading[i]->m_nToken].m_sWord + "\" for \"" + plan.TokenOf(symbol).m_sWord + "\" ";
            text += CodedName(rule, ++i);
            continue;
        }
        text += symbol.m_nKind == SID::kTerminal ? '"' + plan.TokenOf(symbol).m_sWord + '"' : CodedName(rule, i);
    }
    return CommentText(text);
}

// The bison symbol of one element of the syntax.
std::string SymbolOf(const CAsmPlan& plan, const CRule& rule, const SID& symbol) {
    if (symbol.m_nKind == SID::kTerminal) return plan.TokenOf(symbol).m_sName;
    if (symbol.m_nKind == SID::kNonterminal) return plan.View().Of(symbol).m_sSymbol;
    return rule.m_mElements.at(symbol).m_nType == CAttr::atSymbol ? "symbol" : "T_NUMBER";
}

// A reading's bison symbols and, for each element of the syntax, the value
// its action takes: its $n, or the number that a spelled word stands for.
struct CReadingText {
    std::vector<std::string> m_vSymbols;
    std::vector<std::string> m_vValues;
};

CReadingText TextOf(const CAsmPlan& plan, const CRule& rule, const CReading& reading) {
    CReadingText text;
    for (size_t i = 0; i < rule.m_vSyntax.size(); ++i) {
        if (reading[i]) {
            text.m_vSymbols.push_back(plan.Tokens()[reading[i]->m_nToken].m_sName);
            text.m_vValues.push_back("");
            text.m_vValues.push_back("asm_number(\"" + reading[i]->m_sDigits + "\")");
            ++i;
            continue;
        }
        text.m_vSymbols.push_back(SymbolOf(plan, rule, rule.m_vSyntax[i]));
        text.m_vValues.push_back("$" + std::to_string(text.m_vSymbols.size()));
    }
    return text;
}

const char* Flag(bool value) { return value ? "true" : "false"; }

// The arguments after the value that the support code's conversion of an
// operand into its field (or fields) takes: the width, the kinds, and for a
// symbol whether it is relative.
std::string FieldArguments(const COperandFields& fields, const CAttr& operand) {
    const CAttr& first = *fields.m_pFirst;
    const bool fieldSigned = first.m_nType == CAttr::atSignedField;
    std::string arguments = ", " + std::to_string(fields.m_nWidth) + ", ";
    if (operand.m_nType == CAttr::atSymbol)
        return arguments + Flag(fieldSigned) + ", " + Flag(first.m_bRelative) + ", " +
               std::to_string(first.m_nDisplacement);
    return arguments + Flag(operand.m_nType == CAttr::atSigned) + ", " + Flag(fieldSigned);
}

// Where the field at that position of the coding begins among the operand's digits.
int FirstDigit(const CRule& rule, const COperandFields& fields, size_t piece) {
    int first = 0;
    for (size_t i = 0; fields.m_vnPieces[i] != piece; ++i)
        first += rule.m_mElements.at(rule.m_vCoding[fields.m_vnPieces[i]]).m_nWidth;
    return first;
}

// The action: the coding knitted in the nonterminal's own string, most
// significant piece first, then parked for the rule that holds this one.
void WriteAction(std::ostream& out, const CRule& rule, unsigned number, const std::vector<std::string>& values) {
    bool symbols = false;
    for (const SID& symbol : rule.m_vSyntax)
        symbols = symbols || (symbol.m_nKind == SID::kElement && rule.m_mElements.at(symbol).m_nType == CAttr::atSymbol);
    // A coding that is one operation's coding alone passes that one's on as it is.
    if (rule.m_vCoding.size() == 1 && !symbols) {
        const CAttr& element = rule.m_mElements.at(rule.m_vCoding[0]);
        if (element.m_nType == CAttr::atReference) {
            out << "        { $$ = " << values.at(element.m_nSource) << "; }\n";
            return;
        }
    }
    out << "        {\n";
    const std::map<int32_t, COperandFields> operands = OperandFields(rule);
    for (size_t i = 0; i < rule.m_vCoding.size(); ++i) {
        const CAttr& element = rule.m_mElements.at(rule.m_vCoding[i]);
        const std::string& source = values.at(element.m_nSource);
        if (element.m_nType == CAttr::atConstant) {
            out << "            asm_constant(" << number << ", \"" << element.m_sText << "\");\n";
        } else if (element.m_nType == CAttr::atReference) {
            out << "            asm_take(" << number << ", " << source << ");\n";
        } else {
            const COperandFields& fields = operands.at(element.m_nSource);
            const CAttr& operand = rule.m_mElements.at(rule.m_vSyntax.at(element.m_nSource));
            const bool symbol = operand.m_nType == CAttr::atSymbol;
            if (fields.m_vnPieces.size() == 1) {
                out << "            " << (symbol ? "asm_symbol_field(" : "asm_field(") << number << ", " << source
                    << FieldArguments(fields, operand) << ");\n";
                continue;
            }
            // The operand's digits are made once, for all its fields; each takes its part.
            const std::string digits = "operand" + std::to_string(element.m_nSource + 1);
            if (i == fields.m_vnPieces.front())
                out << "            const unsigned " << digits << " = "
                    << (symbol ? "asm_symbol_digits(" : "asm_operand_digits(") << source
                    << FieldArguments(fields, operand) << ");\n";
            out << "            asm_field_part(" << number << ", " << digits << ", " << FirstDigit(rule, fields, i)
                << ", " << element.m_nWidth << ");\n";
        }
    }
    for (size_t i = 0; i < rule.m_vSyntax.size(); ++i) {
        const SID& symbol = rule.m_vSyntax[i];
        if (symbol.m_nKind == SID::kElement && rule.m_mElements.at(symbol).m_nType == CAttr::atSymbol)
            out << "            asm_free_symbol(" << values[i] << ");\n";
    }
    out << "            $$ = asm_finish(" << number << ");\n        }\n";
}

// Whether every rule of the nonterminal is another nonterminal alone, whose
// coding it passes on as it is: such a rule makes no call of its own.
bool PassesOn(const CNonterminalView& nonterminal) {
    for (const CRule* rule : nonterminal.m_vRules) {
        if (rule->m_vSyntax.size() != 1 || rule->m_vSyntax[0].m_nKind != SID::kNonterminal ||
            rule->m_vCoding.size() != 1)
            return false;
        const CAttr& element = rule->m_mElements.at(rule->m_vCoding[0]);
        if (element.m_nType != CAttr::atReference || element.m_nSource != 0) return false;
    }
    return !nonterminal.m_vRules.empty();
}

// The instructions as the statement takes them. An instruction that passes
// on the coding of the operation or group it is, and that nothing else
// uses, is not a nonterminal of its own: its members are the statement's,
// so each line is reduced the fewer times, with the same calls.
class CStatementForms {
public:
    explicit CStatementForms(const CGrammarView& view) : m_View(view) {
        for (const CNonterminalView* root : view.Roots()) ++m_mUses[root];
        for (const CNonterminalView& nonterminal : view.Nonterminals())
            for (const CRule* rule : nonterminal.m_vRules)
                for (const SID& symbol : rule->m_vSyntax)
                    if (symbol.m_nKind == SID::kNonterminal) ++m_mUses[&view.Of(symbol)];
        for (const CNonterminalView* root : view.Roots()) Add(*root);
    }

    const std::vector<const CNonterminalView*>& Forms() const { return m_vForms; }
    bool Written(const CNonterminalView& nonterminal) const { return m_sPassed.count(&nonterminal) == 0; }

private:
    void Add(const CNonterminalView& nonterminal) {
        if (m_mUses[&nonterminal] != 1 || !PassesOn(nonterminal)) {
            m_vForms.push_back(&nonterminal);
            return;
        }
        m_sPassed.insert(&nonterminal);
        for (const CRule* rule : nonterminal.m_vRules) Add(m_View.Of(rule->m_vSyntax[0]));
    }

    const CGrammarView& m_View;
    std::map<const CNonterminalView*, int> m_mUses;
    std::set<const CNonterminalView*> m_sPassed;
    std::vector<const CNonterminalView*> m_vForms;
};

void WriteNonterminal(std::ostream& out, const CAsmPlan& plan, const CAsmReadings& readings,
                      const CNonterminalView& nonterminal) {
    out << "\n/* " << CommentText(nonterminal.m_sName) << " */\n" << nonterminal.m_sSymbol << ":";
    const char* separator = "";
    for (const CRule* rule : nonterminal.m_vRules)
        for (const CReading& reading : ReadingsOf(*rule, readings.PlacesOf(*rule))) {
            CReadingText text = TextOf(plan, *rule, reading);
            out << separator << " /* " << SyntaxComment(plan, *rule, reading) << " */\n   ";
            for (const std::string& symbol : text.m_vSymbols) out << ' ' << symbol;
            out << '\n';
            WriteAction(out, *rule, nonterminal.m_nNumber, text.m_vValues);
            separator = "    |";
        }
    out << "    ;\n";
}

}  // namespace

std::string BisonSource(const CAsmPlan& plan, const std::string& fileName) {
    std::ostringstream out;
    out << Banner(fileName, "the grammar of the assembler", "quelmar") << AsmTexts::kPrologue << '\n';
    for (const CAsmToken& token : plan.Tokens())
        out << "%token " << TypeOf(token) << token.m_sName << ' ' << token.m_nCode << ' ' << token.m_sAlias << '\n';
    const CStatementForms forms(plan.View());
    out << "%type <coding>";
    for (const CNonterminalView& nonterminal : plan.View().Nonterminals())
        if (forms.Written(nonterminal)) out << ' ' << nonterminal.m_sSymbol;
    out << '\n';
    if (plan.UsesSymbols()) out << "%type <symbol> symbol\n%destructor { asm_free_symbol($$); } <symbol>\n";
    out << AsmTexts::kDeclarations;
    for (const CNonterminalView* form : forms.Forms()) out << "    | " << form->m_sSymbol << " { asm_emit($1); }\n";
    out << "    ;\n";
    if (plan.UsesSymbols()) out << AsmTexts::kSymbolRules;
    const CAsmReadings readings(plan);
    for (const CNonterminalView& nonterminal : plan.View().Nonterminals())
        if (forms.Written(nonterminal)) WriteNonterminal(out, plan, readings, nonterminal);
    std::string epilogue = AsmTexts::kEpilogue;
    epilogue = Replaced(epilogue, "@FIRST@", std::to_string(kFirstNonterminal));
    epilogue = Replaced(epilogue, "@FIRST_HOLDING@", std::to_string(plan.FirstHolding()));
    epilogue = Replaced(epilogue, "@HOLDINGS@", std::to_string(plan.HoldingCount()));
    epilogue = Replaced(epilogue, "@LAST@", std::to_string(plan.LastNumber()));
    std::string operands;
    for (const CAsmToken& token : plan.Tokens())
        if (token.m_bOperand) operands += "    case YYSYMBOL_" + token.m_sName + ":\n";
    epilogue = Replaced(epilogue, "@OPERANDS@", operands);
    out << epilogue;
    return out.str();
}

}  // namespace brantic
