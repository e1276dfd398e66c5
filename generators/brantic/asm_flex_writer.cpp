// The scanner of the generated assembler: blanks, comments and line ends,
// the directives and the words of the syntax, numbers and identifiers. It
// shares the token numbers with the grammar, so it needs none of bison's files.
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

constexpr const char* kOptions = "%option noyywrap nounput noinput never-interactive full\n";

constexpr const char* kDeclarations = R"(
// Defined by the grammar: each stores the value of its token and returns its number.
int asm_number_token(const char* text);
int asm_identifier_token(const char* text);
void asm_scan_restart(FILE* source);

namespace {
// A line holds a token that no line end has followed yet; the end of the
// input then ends that line first.
bool g_bLineOpen = false;
}

#define YY_USER_ACTION g_bLineOpen = true;
%}

%%

[ \t\r\v\f]+ { }
";"[^\n]* { }
\n { g_bLineOpen = false; return T_EOL; }
)";

constexpr const char* kClasses = R"(-?(0[xX][0-9A-Fa-f]+|0[bB][01]+|[0-9]+) { return asm_number_token(yytext); }
[A-Za-z_][A-Za-z0-9_]* { return asm_identifier_token(yytext); }
. { return T_INVALID; }
<<EOF>> {
    if (!g_bLineOpen) yyterminate();
    g_bLineOpen = false;
    return T_EOL;
}

%%

void asm_scan_restart(FILE* source) {
    yyrestart(source);
    g_bLineOpen = false;
}
)";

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
        if (!token.m_sWord.empty()) out << FlexString(token.m_sWord) << " { return " << token.m_sName << "; }\n";
    for (const CAsmToken& token : plan.Tokens())
        if (token.m_bTakesDigits) out << FlexString(token.m_sWord) << "/[0-9]+ { return " << token.m_sName << "; }\n";
    out << kClasses;
    return out.str();
}

}  // namespace brantic
