// The scanner of the generated assembler: blanks, comments and line ends,
// the directives and the words of the syntax, numbers and identifiers. It
// shares the token numbers with the grammar, so it needs none of bison's files.
#include <algorithm>
#include <set>
#include <sstream>

#include "asm_writers.h"
#include "format.h"

namespace brantic {

namespace {

// A word as a flex string: quotes, backslashes and bytes outside printable
// ASCII escaped.
std::string FlexString(const std::string& word) {
    std::string text = "\"";
    for (unsigned char c : word) {
        if (c == '"' || c == '\\')
            text += Format("\\%c", c);
        else if (c < 0x21 || c > 0x7E)
            text += Format("\\%03o", c);
        else
            text += static_cast<char>(c);
    }
    return text + "\"";
}

// Full tables are 7-bit unless asked otherwise: a byte above 0x7F (UTF-8 in a
// comment) would index past their rows.
constexpr const char* kOptions = "%option noyywrap nounput noinput never-interactive full 8bit\n";

constexpr const char* kDeclarations = R"(
// Defined by the grammar: each stores the value of its token and returns its number.
int asm_number_token(const char* text);
int asm_identifier_token(const char* text);
// What the grammar needs of the scanner besides its tokens.
void asm_scan_restart(FILE* source);
const char* asm_scan_text();
const char* asm_scan_statement();

namespace {
// A line holds a token that no line end has followed yet; the end of the
// input then ends that line first.
bool g_bLineOpen = false;
// The digits that a word took ("17" of r17): the number token that comes
// next, read from the text of the word.
const char* g_pDigits = nullptr;
// What a syntax error names: the text of the last token (a word that took
// digits with them), and the word that begins its statement when that is a
// word of the instruction set.
const char* g_pText = "";
int g_nLineTokens = 0;
int g_nFirstToken = 0;
int g_nStatementToken = 1;  // the line's token that begins the statement: the third after a label
int g_nInstruction = 0;     // the token of that word; 0 for none

void NewLine();
// Every token passes here on its way to the parser; word tells a word of the
// instruction set from the others.
int Scanned(int token, bool word);
const char* WordOf(int token);
// Blanks are matched with the token after them, a match fewer for each: the
// token's own text is what follows them.
const char* Unblanked(const char* text);
const char* Token() { return Unblanked(yytext); }
}

#define YY_DECL int asm_scan_token()
#define YY_USER_ACTION g_bLineOpen = true;
%}

B [ \t\r\v\f]

%%

{B}+ { }
{B}*";"[^\n]* { }
{B}*\n { NewLine(); return T_EOL; }
)";

// A base prefix without its digits is the number 0 followed by a word, as the
// longest match backing up would read it; spelled as a rule of its own, so
// that the scanner never backs up over it.
constexpr const char* kClasses =
    R"({B}*-?(0[xX][0-9A-Fa-f]+|0[bB][01]+|[0-9]+) { return Scanned(asm_number_token(Token()), false); }
{B}*-?0[xXbB] { yyless(yyleng - 1); return Scanned(asm_number_token(Token()), false); }
{B}*[A-Za-z_][A-Za-z0-9_]* { return Scanned(asm_identifier_token(Token()), false); }
{B}*. { return Scanned(T_INVALID, false); }
<<EOF>> {
    if (!g_bLineOpen) yyterminate();
    NewLine();
    return T_EOL;
}

%%

int yylex() {
    if (!g_pDigits) return asm_scan_token();
    const char* digits = g_pDigits;
    g_pDigits = nullptr;
    const int token = Scanned(asm_number_token(digits), false);
    g_pText = digits;
    return token;
}

void asm_scan_restart(FILE* source) {
    yyrestart(source);
    g_pDigits = nullptr;
    NewLine();
}

const char* asm_scan_text() { return Unblanked(g_pText); }

// Null at the statement's first token, and when it begins with no word of the syntax.
const char* asm_scan_statement() {
    return g_nInstruction && g_nLineTokens > g_nStatementToken ? WordOf(g_nInstruction) : nullptr;
}

namespace {

void NewLine() {
    g_bLineOpen = false;
    g_nLineTokens = 0;
    g_nStatementToken = 1;
    g_nInstruction = 0;
}

int Scanned(int token, bool word) {
    g_pText = yytext;
    ++g_nLineTokens;
    if (g_nLineTokens == 1) g_nFirstToken = token;
    if (g_nLineTokens == 2 && token == P_COLON && g_nFirstToken == T_IDENTIFIER) g_nStatementToken = 3;
    if (g_nLineTokens == g_nStatementToken) g_nInstruction = word ? token : 0;
    return token;
}

const char* Unblanked(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\v' || *text == '\f') ++text;
    return text;
}

const char* WordOf(int token) {
    switch (token) {
@WORDS@    }
    return nullptr;
}

}  // namespace
)";

// The beginnings of a directive that are no word: the invalid character '.'
// followed by a word, as the longest match backing up would read them; each
// a rule of its own, so that the scanner never backs up over them (on every
// character it would otherwise note where it last matched).
std::set<std::string> DirectivePrefixes(const CAsmPlan& plan) {
    std::set<std::string> prefixes;
    for (const CAsmToken& directive : plan.Tokens()) {
        if (!directive.m_bDirective) continue;
        for (size_t length = 2; length < directive.m_sWord.size(); ++length) {
            const std::string prefix = directive.m_sWord.substr(0, length);
            const bool word = std::any_of(plan.Tokens().begin(), plan.Tokens().end(), [&](const CAsmToken& token) {
                return token.m_sWord.size() >= 2 && prefix.compare(0, token.m_sWord.size(), token.m_sWord) == 0;
            });
            // Past a word, backing up would end at that word, not at the '.'.
            if (word) break;
            prefixes.insert(prefix);
        }
    }
    return prefixes;
}

}  // namespace

std::string FlexSource(const CAsmPlan& plan, const std::string& fileName) {
    std::ostringstream out;
    out << kOptions << "%{\n" << Banner(fileName, "the scanner of the assembler", "quelmar");
    out << "#include <cstdio>\n\n// The token numbers of the grammar.\nenum {\n";
    for (const CAsmToken& token : plan.Tokens()) out << "    " << token.m_sName << " = " << token.m_nCode << ",\n";
    out << "};\n" << kDeclarations;
    // On a tie in length flex takes the earlier rule: the words first, so that
    // a word the syntax spells ("r16") is that word beside a word that takes
    // digits ("r" followed by 16), and both before the classes.
    for (const CAsmToken& token : plan.Tokens())
        if (!token.m_sWord.empty())
            out << "{B}*" << FlexString(token.m_sWord) << " { return Scanned(" << token.m_sName << ", "
                << (token.m_bSyntax ? "true" : "false") << "); }\n";
    for (const CAsmToken& token : plan.Tokens())
        if (token.m_bTakesDigits)
            out << "{B}*" << FlexString(token.m_sWord) << "[0-9]+ { g_pDigits = Token() + " << token.m_sWord.size()
                << "; return Scanned(" << token.m_sName << ", true); }\n";
    for (const std::string& prefix : DirectivePrefixes(plan))
        out << "{B}*" << FlexString(prefix) << " { yyless(yyleng - " << prefix.size() - 1
            << "); return Scanned(T_INVALID, false); }\n";
    std::string words;
    for (const CAsmToken& token : plan.Tokens())
        if (token.m_bSyntax) words += "    case " + token.m_sName + ": return " + CLiteral(token.m_sWord) + ";\n";
    out << Replaced(kClasses, "@WORDS@", words);
    return out.str();
}

}  // namespace brantic
