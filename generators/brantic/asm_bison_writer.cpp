// The grammar of the generated assembler: tokens, the fixed statements, one
// nonterminal per operation and group with actions that knit its coding, and
// the driver of the two passes.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "asm_folding.h"
#include "asm_forms.h"
#include "asm_grammar_text.h"
#include "asm_lalr.h"
#include "asm_readings.h"
#include "asm_writers.h"
#include "format.h"
#include "operand_fields.h"

namespace brantic {

namespace {

// The most rules that the grammar's parser is compiled with optimization for.
constexpr size_t kLargeGrammar = 4096;

const char* TypeOf(const CAsmToken& token) {
    if (token.m_sName == "T_NUMBER") return "<number> ";
    if (token.m_sName == "T_IDENTIFIER") return "<text> ";
    if (token.m_nPrefix != kNoToken) return "<digits> ";
    if (token.m_bMnemonics) return "<member> ";
    return "";
}

// The name that the coding gives the element at that place of the syntax.
std::string CodedName(const CRule& rule, size_t place) {
    for (const auto& element : rule.m_mElements)
        if (element.second.m_nType == CAttr::atReference && element.second.m_nSource == static_cast<int32_t>(place))
            return element.second.m_sName;
    return rule.m_mElements.at(rule.m_vSyntax[place]).m_sName;
}

const char* Flag(bool value) { return value ? "true" : "false"; }

// The syntax of a rule as the description writes it, for the comment above its action.
std::string SyntaxComment(const CAsmPlan& plan, const CRule& rule) {
    std::string text;
    for (size_t i = 0; i < rule.m_vSyntax.size(); ++i) {
        if (!text.empty()) text += ' ';
        const SID& symbol = rule.m_vSyntax[i];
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

// A rule's bison symbols and, for each element of the syntax, the value its
// action takes: its $n, that of the helper that reads it, or none for the
// word of a pattern that a helper reads with its number.
struct CRuleText {
    std::vector<std::string> m_vSymbols;
    std::vector<std::string> m_vValues;
};

// How the grammar takes one text that several rules read: a GLR parser, the
// first of them in the description's order whose numbers fit (%dprec, and a
// predicate after each number). A grammar that LALR(1) takes without a
// conflict reads no text two ways and needs neither.
struct CChoosing {
    bool m_bGlr;
    std::set<std::string> m_sPredicates;
};

// The predicate after a number operand, which the parser checks as it reads
// the number: whether the number fits the operand's fields without a cut. A
// pattern's number may come in a word that spells it, after the pattern's word.
std::string FitAfter(const CRule& rule, size_t place, size_t prefix, std::set<std::string>& predicates) {
    const COperandFields fields = OperandFields(rule).at(static_cast<int32_t>(place));
    const bool operandSigned = rule.m_mElements.at(rule.m_vSyntax[place]).m_nType == CAttr::atSigned;
    const bool fieldSigned = fields.m_pHigh->m_nType == CAttr::atSignedField;
    const std::string name = "fits_" + std::to_string(prefix) + "_" + std::to_string(fields.m_nWidth) +
                             (operandSigned ? "s" : "u") + (fieldSigned ? "s" : "u");
    predicates.insert(name + ": %empty %?{ asm_fits(" + std::to_string(prefix) + ", " +
                      std::to_string(fields.m_nWidth) + ", " + Flag(operandSigned) + ", " + Flag(fieldSigned) +
                      ") };\n");
    return name;
}

// How a rule whose one place with a helper is a pattern reads that place
// itself, one alternative of the rule for each way, a reduction fewer for
// each operand: the pattern's word and number (no token), a word that spells
// both, or the pattern's word and a word that is the number (after the word).
struct CInlineReading {
    size_t m_nPlace;  // of the operand
    size_t m_nToken;
    bool m_bAfterWord;
};

CRuleText TextOf(const CAsmPlan& plan, const CAsmReadings& readings, const CRule& rule, CChoosing& choosing,
                 const CInlineReading* reading = nullptr) {
    CRuleText text;
    for (size_t i = 0; i < rule.m_vSyntax.size(); ++i) {
        const size_t next = readings.HelperAt(rule, i + 1);
        if (next != kNoHelper && readings.Helpers()[next].m_eKind == CAsmHelper::hkPattern) {
            const CAsmHelper& helper = readings.Helpers()[next];
            const size_t prefix = plan.Tokens()[helper.m_nWord].m_sWord.size();
            if (!reading) {
                text.m_vSymbols.push_back(helper.m_sSymbol);
                text.m_vValues.push_back("");
                text.m_vValues.push_back("$" + std::to_string(text.m_vSymbols.size()));
            } else if (reading->m_nToken == kNoToken || reading->m_bAfterWord) {
                text.m_vSymbols.push_back(plan.Tokens()[helper.m_nWord].m_sName);
                text.m_vValues.push_back("$" + std::to_string(text.m_vSymbols.size()));
                if (reading->m_nToken == kNoToken) {
                    text.m_vSymbols.push_back("T_NUMBER");
                    text.m_vValues.push_back("$" + std::to_string(text.m_vSymbols.size()));
                } else {
                    text.m_vSymbols.push_back(plan.Tokens()[reading->m_nToken].m_sName);
                    text.m_vValues.push_back("asm_number(" + CLiteral(plan.Tokens()[reading->m_nToken].m_sWord) + ")");
                }
            } else {
                const CAsmToken& word = plan.Tokens()[reading->m_nToken];
                text.m_vSymbols.push_back(word.m_sName);
                text.m_vValues.push_back("");
                text.m_vValues.push_back(word.m_nPrefix != kNoToken
                                             ? "$" + std::to_string(text.m_vSymbols.size()) + ".m_Number"
                                             : "asm_number(" + CLiteral(word.m_sWord.substr(prefix)) + ")");
            }
            ++i;
            if (choosing.m_bGlr) text.m_vSymbols.push_back(FitAfter(rule, i, prefix, choosing.m_sPredicates));
            continue;
        }
        const size_t helper = readings.HelperAt(rule, i);
        text.m_vSymbols.push_back(helper != kNoHelper ? readings.Helpers()[helper].m_sSymbol
                                                      : SymbolOf(plan, rule, rule.m_vSyntax[i]));
        text.m_vValues.push_back("$" + std::to_string(text.m_vSymbols.size()));
        if (choosing.m_bGlr && IsNumberOperand(rule, i)) {
            const bool afterWord = i > 0 && rule.m_vSyntax[i - 1].m_nKind == SID::kTerminal;
            text.m_vSymbols.push_back(FitAfter(
                rule, i, afterWord ? plan.TokenOf(rule.m_vSyntax[i - 1]).m_sWord.size() : 0, choosing.m_sPredicates));
        }
    }
    return text;
}

// The alternatives that a rule is written as: itself with its helpers, or,
// where its one place with a helper is a pattern, one for each way of
// reading that place.
// The place of a rule's one helper, a pattern's, that the rule reads itself;
// kNoHelper when it reads its places through their helpers.
size_t InlinePlace(const CAsmReadings& readings, const CRule& rule) {
    size_t places = 0, place = 0;
    for (size_t i = 0; i < rule.m_vSyntax.size(); ++i)
        if (readings.HelperAt(rule, i) != kNoHelper) ++places, place = i;
    if (places != 1 || readings.Helpers()[readings.HelperAt(rule, place)].m_eKind != CAsmHelper::hkPattern)
        return kNoHelper;
    return place;
}

std::vector<CRuleText> RuleTexts(const CAsmPlan& plan, const CAsmReadings& readings, const CRule& rule,
                                 CChoosing& choosing) {
    const size_t place = InlinePlace(readings, rule);
    if (place == kNoHelper) return {TextOf(plan, readings, rule, choosing)};
    const CAsmHelper& helper = readings.Helpers()[readings.HelperAt(rule, place)];
    std::vector<CInlineReading> ways = {{place, kNoToken, false}};
    for (size_t token : helper.m_vnWords) ways.push_back({place, token, false});
    for (size_t token : helper.m_vnAfterWord) ways.push_back({place, token, true});
    std::vector<CRuleText> texts;
    for (const CInlineReading& way : ways) texts.push_back(TextOf(plan, readings, rule, choosing, &way));
    return texts;
}

// The arguments after the value that the support code's conversion of an
// operand into its field (or fields) takes: the width, the kinds, and for a
// symbol whether it is relative.
std::string FieldArguments(const COperandFields& fields, const CAttr& operand) {
    const CAttr& high = *fields.m_pHigh;
    const bool fieldSigned = high.m_nType == CAttr::atSignedField;
    std::string arguments = ", " + std::to_string(fields.m_nWidth) + ", ";
    if (operand.m_nType == CAttr::atSymbol)
        return arguments + Flag(fieldSigned) + ", " + Flag(high.m_bRelative) + ", " +
               std::to_string(high.m_nDisplacement);
    return arguments + Flag(operand.m_nType == CAttr::atSigned) + ", " + Flag(fieldSigned);
}

// Where the field at that position of the coding begins among the operand's digits.
int FirstDigit(const CRule& rule, const COperandFields& fields, size_t piece) {
    int first = 0;
    for (size_t i = 0; fields.m_vnPieces[i] != piece; ++i)
        first += rule.m_mElements.at(rule.m_vCoding[fields.m_vnPieces[i]]).m_nWidth;
    return first;
}

// The C++ type of the value of an element of a rule's syntax.
const char* ValueType(const CFolding& folding, const CRule& rule, size_t place) {
    const SID& symbol = rule.m_vSyntax[place];
    if (symbol.m_nKind == SID::kNonterminal) {
        const CFold* fold = folding.At(rule, place);
        return !fold ? "unsigned" : fold->m_eKind == CFold::fkConstant ? "const char*" : "AsmNumber";
    }
    return rule.m_mElements.at(symbol).m_nType == CAttr::atSymbol ? "CCodeGen::Symbol*" : "AsmNumber";
}

// The knitting of the rules' codings, each a function of the values it
// takes, so that every action is one line: the parser's function of the
// actions stays small enough for the compiler, however many instructions
// there are. Rules that knit alike share one function.
class CActionFunctions {
public:
    explicit CActionFunctions(const CFolding& folding) : m_Folding(folding) {}

    // The action of the rule: the coding knitted in the nonterminal's own
    // string, most significant piece first, then parked for the rule that
    // holds this one; values are what its action takes for each element.
    // A shape's rule takes its constants from the row of its table that the
    // mnemonic's value names.
    std::string Action(const CRule& rule, unsigned number, const std::vector<std::string>& values,
                       const std::string& shapeTable = "");
    const std::string& Definitions() const { return m_sDefinitions; }

private:
    const CFolding& m_Folding;
    std::map<std::string, std::string> m_mByBody;  // the body with its parameters -> the function's name
    std::string m_sDefinitions;
};

std::string CActionFunctions::Action(const CRule& rule, unsigned number, const std::vector<std::string>& values,
                                     const std::string& shapeTable) {
    bool symbols = false;
    for (const SID& symbol : rule.m_vSyntax)
        symbols =
            symbols || (symbol.m_nKind == SID::kElement && rule.m_mElements.at(symbol).m_nType == CAttr::atSymbol);
    // A coding that is one operation's coding alone passes that one's on as it is.
    if (rule.m_vCoding.size() == 1 && !symbols) {
        const CAttr& element = rule.m_mElements.at(rule.m_vCoding[0]);
        if (element.m_nType == CAttr::atReference && !m_Folding.At(rule, static_cast<size_t>(element.m_nSource)))
            return "{ $$ = " + values.at(element.m_nSource) + "; }";
    }
    // Each element that the coding takes is a parameter, v and its place;
    // a word that spells a number passes it as a constant.
    std::set<size_t> used;
    auto value = [&](size_t place) {
        if (values.at(place).compare(0, 1, "$") != 0) return values.at(place);
        used.insert(place);
        return "v" + std::to_string(place);
    };
    std::ostringstream body;
    bool knitsFolded = false;
    const std::map<int32_t, COperandFields> operands = OperandFields(rule);
    int constants = 0;
    for (size_t i = 0; i < rule.m_vCoding.size(); ++i) {
        const CAttr& element = rule.m_mElements.at(rule.m_vCoding[i]);
        const size_t place = static_cast<size_t>(element.m_nSource);
        if (element.m_nType == CAttr::atConstant && !shapeTable.empty()) {
            used.insert(0);
            body << "    asm_constant(" << number << ", " << shapeTable << "[v0][" << constants++ << "]);\n";
        } else if (element.m_nType == CAttr::atConstant) {
            body << "    asm_constant(" << number << ", \"" << element.m_sText << "\");\n";
        } else if (element.m_nType == CAttr::atReference) {
            // A folded nonterminal's digits or number are knitted here.
            const CFold* fold = m_Folding.At(rule, place);
            if (!fold) {
                body << "    asm_take(" << number << ", " << value(place) << ");\n";
            } else if (fold->m_eKind == CFold::fkConstant) {
                body << "    asm_constant(" << number << ", " << value(place) << ");\n";
            } else {
                body << "    asm_field(" << number << ", " << value(place) << ", " << fold->m_nWidth << ", "
                     << Flag(fold->m_bOperandSigned) << ", " << Flag(fold->m_bFieldSigned) << ");\n";
                knitsFolded = true;
            }
        } else {
            const COperandFields& fields = operands.at(element.m_nSource);
            const CAttr& operand = rule.m_mElements.at(rule.m_vSyntax.at(place));
            const bool symbol = operand.m_nType == CAttr::atSymbol;
            if (fields.m_vnPieces.size() == 1) {
                body << "    " << (symbol ? "asm_symbol_field(" : "asm_field(") << number << ", " << value(place)
                     << FieldArguments(fields, operand) << ");\n";
                continue;
            }
            // The operand's digits are made once, before the first of its
            // fields in the coding; each takes its part.
            const std::string digits = "operand" + std::to_string(place + 1);
            if (i == *std::min_element(fields.m_vnPieces.begin(), fields.m_vnPieces.end()))
                body << "    const unsigned " << digits << " = "
                     << (symbol ? "asm_symbol_digits(" : "asm_operand_digits(") << value(place)
                     << FieldArguments(fields, operand) << ");\n";
            body << "    asm_field_part(" << number << ", " << digits << ", " << FirstDigit(rule, fields, i) << ", "
                 << element.m_nWidth << ");\n";
        }
    }
    for (size_t i = 0; i < rule.m_vSyntax.size(); ++i) {
        const SID& symbol = rule.m_vSyntax[i];
        if (symbol.m_nKind == SID::kElement && rule.m_mElements.at(symbol).m_nType == CAttr::atSymbol)
            body << "    asm_free_symbol(" << value(i) << ");\n";
    }
    // The statement's folded fields are all knitted by now.
    if (knitsFolded) body << "    asm_unknitted.clear();\n";
    body << "    return asm_finish(" << number << ");\n";
    std::string parameters, arguments;
    for (size_t place : used) {
        const bool member = !shapeTable.empty() && place == 0;
        parameters += std::string(parameters.empty() ? "" : ", ") +
                      (member ? "unsigned" : ValueType(m_Folding, rule, place)) + " v" + std::to_string(place);
        arguments += std::string(arguments.empty() ? "" : ", ") + (member ? "$1" : values[place]);
    }
    const std::string function = "(" + parameters + ") {\n" + body.str() + "}\n";
    auto found = m_mByBody.find(function);
    if (found == m_mByBody.end()) {
        found = m_mByBody.emplace(function, "asm_rule_" + std::to_string(m_mByBody.size() + 1)).first;
        m_sDefinitions += "\n__attribute__((noinline)) static unsigned " + found->second + function;
    }
    return "{ $$ = " + found->second + "(" + arguments + "); }";
}

// Where one text reads as several rules of a nonterminal, the first of them
// in the description's order is the one taken.
std::string Precedence(const CChoosing& choosing, size_t rule, size_t rules) {
    return choosing.m_bGlr ? " %dprec " + std::to_string(rules - rule) : "";
}

// The action of a rule of a folded nonterminal: its digits, the number of its
// operand, or what the nonterminal it passes on stands for.
std::string FoldedAction(const CFold& fold, const CRule& rule, const std::vector<std::string>& values) {
    if (rule.m_vSyntax.size() == 1 && rule.m_vSyntax[0].m_nKind == SID::kNonterminal) return "{ $$ = $1; }";
    if (fold.m_eKind == CFold::fkConstant) return "{ $$ = " + CLiteral(CFolding::Digits(rule)) + "; }";
    const CAttr& field = rule.m_mElements.at(rule.m_vCoding.at(0));
    return "{ $$ = asm_folded(" + values.at(static_cast<size_t>(field.m_nSource)) + ", " +
           std::to_string(fold.m_nWidth) + ", " + Flag(fold.m_bOperandSigned) + ", " + Flag(fold.m_bFieldSigned) +
           "); }";
}

// The constants of a shape's members, a row each, in coding order.
std::string ShapeTable(const CAsmShape& shape, const std::string& name) {
    std::string rows;
    size_t columns = 0;
    for (const CNonterminalView* member : shape.m_vMembers) {
        std::string row;
        columns = 0;
        for (const SID& piece : member->m_vRules[0]->m_vCoding) {
            const CAttr& element = member->m_vRules[0]->m_mElements.at(piece);
            if (element.m_nType != CAttr::atConstant) continue;
            row += std::string(columns++ ? ", " : "") + CLiteral(element.m_sText);
        }
        rows += "    {" + row + "},\n";
    }
    if (columns == 0) return "";
    return "static const char* const " + name + "[][" + std::to_string(columns) + "] = {\n" + rows + "};\n";
}

void WriteNonterminal(std::ostream& out, const CAsmPlan& plan, const CAsmReadings& readings,
                      const CNonterminalView& nonterminal, const CFolding& folding, CChoosing& choosing,
                      CActionFunctions& actions, std::string& tables) {
    const CAsmShape* shape = plan.ShapeLedBy(nonterminal);
    if (shape) {
        const std::string table = "kShape" + std::to_string(shape - plan.Shapes().data() + 1);
        const std::string rows = ShapeTable(*shape, table);
        tables += rows;
        const CRule& rule = *nonterminal.m_vRules[0];
        out << "\n/* " << shape->m_vMembers.size() << " operations of one shape, as "
            << CommentText(nonterminal.m_sName) << " */\n"
            << nonterminal.m_sSymbol << ":";
        const char* separator = "";
        for (CRuleText text : RuleTexts(plan, readings, rule, choosing)) {
            text.m_vSymbols[0] = plan.Tokens()[shape->m_nToken].m_sName;
            out << separator << " /* " << SyntaxComment(plan, rule) << " */\n   ";
            for (const std::string& symbol : text.m_vSymbols) out << ' ' << symbol;
            out << "\n        "
                << actions.Action(rule, nonterminal.m_nNumber, text.m_vValues, rows.empty() ? "" : table) << '\n';
            separator = "    |";
        }
        out << "    ;\n";
        return;
    }
    out << "\n/* " << CommentText(nonterminal.m_sName) << " */\n" << nonterminal.m_sSymbol << ":";
    const CFold* fold = folding.Of(nonterminal);
    const char* separator = "";
    for (size_t r = 0; r < nonterminal.m_vRules.size(); ++r) {
        const CRule& rule = *nonterminal.m_vRules[r];
        for (const CRuleText& text : RuleTexts(plan, readings, rule, choosing)) {
            out << separator << " /* " << SyntaxComment(plan, rule) << " */\n   ";
            for (const std::string& symbol : text.m_vSymbols) out << ' ' << symbol;
            out << Precedence(choosing, r, nonterminal.m_vRules.size()) << "\n        "
                << (fold ? FoldedAction(*fold, rule, text.m_vValues)
                         : actions.Action(rule, nonterminal.m_nNumber, text.m_vValues))
                << '\n';
            separator = "    |";
        }
    }
    out << "    ;\n";
}

// The digits that a word spells after a pattern's word.
std::string DigitsAfter(const CAsmPlan& plan, const CAsmHelper& helper, size_t token) {
    const std::string& word = plan.Tokens()[token].m_sWord;
    return helper.m_eKind == CAsmHelper::hkPattern ? word.substr(plan.Tokens()[helper.m_nWord].m_sWord.size()) : word;
}

// A helper: its place's own tokens, then each word it reads, with the value each stands for.
void WriteHelper(std::ostream& out, const CAsmPlan& plan, const CAsmHelper& helper) {
    const bool symbol = helper.m_eKind == CAsmHelper::hkSymbol;
    if (symbol) {
        out << "\n/* a label or an address */\n"
            << helper.m_sSymbol << ": T_IDENTIFIER { $$ = asm_symbol_named($1); }\n"
            << "    | T_NUMBER { $$ = asm_symbol_at($1); }\n";
    } else if (helper.m_eKind == CAsmHelper::hkPattern) {
        const CAsmToken& word = plan.Tokens()[helper.m_nWord];
        out << "\n/* " << CommentText('"' + word.m_sWord + "\" and a number") << " */\n"
            << helper.m_sSymbol << ": " << word.m_sName << " T_NUMBER { $$ = $2; }\n";
        for (size_t number : helper.m_vnAfterWord)
            out << "    | " << word.m_sName << ' ' << plan.Tokens()[number].m_sName << " { $$ = asm_number("
                << CLiteral(plan.Tokens()[number].m_sWord) << "); }\n";
    } else {
        out << "\n/* a number */\n" << helper.m_sSymbol << ": T_NUMBER { $$ = $1; }\n";
    }
    for (size_t token : helper.m_vnWords) {
        const CAsmToken& word = plan.Tokens()[token];
        out << "    | " << word.m_sName << " { $$ = ";
        if (word.m_nPrefix != kNoToken)
            out << (symbol ? "asm_symbol_named(asm_scan_name($1.m_nText))" : "$1.m_Number");
        else if (!symbol)
            out << "asm_number(" << CLiteral(DigitsAfter(plan, helper, token)) << ")";
        else if (IsName(word.m_sWord))
            out << "asm_symbol_named(strdup(" << CLiteral(word.m_sWord) << "))";
        else
            out << "asm_symbol_at(asm_number(" << CLiteral(word.m_sWord) << "))";
        out << "; }\n";
    }
    out << "    ;\n";
}

std::string Grammar(const CAsmPlan& plan, const std::string& fileName, bool glr) {
    std::ostringstream out;
    out << Banner(fileName, "the grammar of the assembler", "quelmar") << AsmTexts::kPrologue << '\n';
    // A shape's mnemonics have its token.
    for (const CAsmToken& token : plan.Tokens())
        if (token.m_nShape == kNoToken)
            out << "%token " << TypeOf(token) << token.m_sName << ' ' << token.m_nCode << ' ' << token.m_sAlias << '\n';
    const CStatementForms& forms = plan.Forms();
    // A member of a shape is written as its shape, whose rule its first member's is.
    auto written = [&](const CNonterminalView& nonterminal) {
        return forms.Written(nonterminal) && (!plan.InShape(nonterminal) || plan.ShapeLedBy(nonterminal));
    };
    // The instructions the statement emits have codings of their own.
    std::set<const CNonterminalView*> own(forms.Forms().begin(), forms.Forms().end());
    for (const CNonterminalView& nonterminal : plan.View().Nonterminals())
        if (!forms.Written(nonterminal)) own.insert(&nonterminal);
    const CFolding folding(plan.View(), own);
    std::string constants, fields;
    out << "%type <coding> instruction";
    for (const CNonterminalView& nonterminal : plan.View().Nonterminals()) {
        if (!written(nonterminal)) continue;
        const CFold* fold = folding.Of(nonterminal);
        if (!fold)
            out << ' ' << nonterminal.m_sSymbol;
        else
            (fold->m_eKind == CFold::fkConstant ? constants : fields) += ' ' + nonterminal.m_sSymbol;
    }
    out << '\n';
    if (!constants.empty()) out << "%type <constant>" << constants << '\n';
    if (!fields.empty()) out << "%type <number>" << fields << '\n';
    const CAsmReadings readings(plan);
    // The helpers that some rule reads its places through.
    std::vector<bool> used(readings.Helpers().size(), false);
    for (const CNonterminalView& nonterminal : plan.View().Nonterminals())
        for (const CRule* rule : nonterminal.m_vRules)
            if (written(nonterminal) && InlinePlace(readings, *rule) == kNoHelper)
                for (size_t i = 0; i < rule->m_vSyntax.size(); ++i)
                    if (readings.HelperAt(*rule, i) != kNoHelper) used[readings.HelperAt(*rule, i)] = true;
    for (size_t h = 0; h < readings.Helpers().size(); ++h)
        if (used[h])
            out << (readings.Helpers()[h].m_eKind == CAsmHelper::hkSymbol ? "%type <symbol> " : "%type <number> ")
                << readings.Helpers()[h].m_sSymbol << '\n';
    if (plan.UsesSymbols()) out << "%destructor { asm_free_symbol($$); } <symbol>\n";
    std::string unknown;
    for (const CAsmToken& token : plan.Tokens()) {
        if (token.m_nPrefix == kNoToken) continue;
        unknown += "    | program " + token.m_sName +
                   " error T_EOL { yyerrok; asm_unknown_instruction(asm_scan_name($2.m_nText)); asm_next_line(); }\n";
        unknown += "    | program label " + token.m_sName +
                   " error T_EOL { yyerrok; asm_unknown_instruction(asm_scan_name($3.m_nText)); asm_next_line(); }\n";
    }
    std::ostringstream rules;
    for (size_t h = 0; h < readings.Helpers().size(); ++h)
        if (used[h]) WriteHelper(rules, plan, readings.Helpers()[h]);
    CChoosing choosing{glr, {}};
    CActionFunctions actions(folding);
    std::string tables;
    for (const CNonterminalView& nonterminal : plan.View().Nonterminals())
        if (written(nonterminal))
            WriteNonterminal(rules, plan, readings, nonterminal, folding, choosing, actions, tables);
    if (!choosing.m_sPredicates.empty()) rules << "\n/* Whether a number fits its fields */\n";
    for (const std::string& predicate : choosing.m_sPredicates) rules << predicate;
    out << "\n%{\n";
    size_t rulesWritten = 0;
    for (const CNonterminalView& nonterminal : plan.View().Nonterminals())
        if (written(nonterminal)) rulesWritten += nonterminal.m_vRules.size();
    if (rulesWritten > kLargeGrammar)
        out << "// So many rules make the parser's function of the actions so large that an\n"
               "// optimizing compiler's time grows with its square: the parser is compiled as written.\n"
               "#pragma GCC optimize(\"O0\")\n";
    out << AsmTexts::kUnknitted << "\n// The knitting of the codings.\n" << tables << actions.Definitions() << "%}\n";
    out << Replaced(Replaced(AsmTexts::kDeclarations, "@PARSER@", glr ? AsmTexts::kGlr : AsmTexts::kLalr), "@UNKNOWN@",
                    unknown);
    // The instructions' rules pass their codings on without an action of
    // their own, which the parser's function of the actions would have to hold.
    out << "    | instruction { asm_emit($1); }\n    ;\n\ninstruction:";
    std::vector<const CNonterminalView*> instructions;
    for (const CNonterminalView* form : forms.Forms())
        if (written(*form)) instructions.push_back(form);
    for (size_t f = 0; f < instructions.size(); ++f)
        out << (f ? "    |" : "") << ' ' << instructions[f]->m_sSymbol << Precedence(choosing, f, instructions.size())
            << "\n";
    out << "    ;\n" << rules.str();
    std::string epilogue = AsmTexts::kEpilogue;
    epilogue = Replaced(epilogue, "@FIRST@", std::to_string(kFirstNonterminal));
    epilogue = Replaced(epilogue, "@FIRST_HOLDING@", std::to_string(plan.FirstHolding()));
    epilogue = Replaced(epilogue, "@HOLDINGS@", std::to_string(plan.HoldingCount()));
    epilogue = Replaced(epilogue, "@LAST@", std::to_string(plan.LastNumber()));
    std::string operands, prefixes, names, numbers, mnemonics;
    for (const CAsmToken& token : plan.Tokens()) {
        if (token.m_nShape != kNoToken) continue;
        const std::string kind = "    case YYSYMBOL_" + token.m_sName + ":\n";
        if (token.m_bOperand) operands += kind;
        if (token.m_bMnemonics) mnemonics += kind;
        if (token.m_nPrefix != kNoToken)
            prefixes += kind + "        return YYSYMBOL_" + plan.Tokens()[token.m_nPrefix].m_sName + ";\n";
        if (token.m_bLookedUp && IsNumberText(token.m_sWord)) numbers += kind;
    }
    if (!names.empty()) names += "        return YYSYMBOL_T_IDENTIFIER;\n";
    if (!numbers.empty()) numbers += "        return YYSYMBOL_T_NUMBER;\n";
    epilogue = Replaced(epilogue, "@OPERANDS@", operands);
    epilogue = Replaced(epilogue, "@PREFIXES@", prefixes);
    epilogue = Replaced(epilogue, "@READ_AS@", names + numbers);
    if (!mnemonics.empty()) mnemonics += "        return true;\n";
    epilogue = Replaced(epilogue, "@MNEMONICS@", mnemonics);
    out << epilogue;
    return out.str();
}

}  // namespace

std::string BisonSource(const CAsmPlan& plan, const std::string& fileName) {
    std::string deterministic = Grammar(plan, fileName, false);
    if (LalrConflicts(deterministic).None()) return deterministic;
    return Grammar(plan, fileName, true);
}

}  // namespace brantic
