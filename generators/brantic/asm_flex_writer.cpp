// The scanner of the generated assembler: blanks, comments and line ends,
// the directives and the words of the syntax, numbers and identifiers. It
// shares the token numbers with the grammar, so it needs none of bison's files.
// Names and numbers are read as such and looked up among the words of the
// syntax; only the words of other characters have rules of their own.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "asm_writers.h"
#include "format.h"

namespace brantic {

namespace {

// A word as a flex string: quotes, backslashes and bytes outside printable
// ASCII escaped.
std::string FlexString(const std::string& word) {
    // Builds a quoted flex string byte by byte: each byte from 0x21 to 0x7E stands as itself, and
    // any other byte is written as a three-digit octal escape. For the word `a "b`, the space
    // (0x20, below 0x21) becomes \040 and the quote becomes \", giving "a\040\"b" with its quotes,
    // so no byte of a word can end the string or change the pattern.
    std::string text = "\"";
    // Read as unsigned char, so a byte such as 0xC3 is 195, which is above 0x7E and so is written
    // as \303 rather than compared as a negative value.
    for (unsigned char c : word) {
        // The quote and the backslash are printable but special inside a flex string, so each gets
        // a backslash before it rather than an octal escape.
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

// The definitions that follow the token enum, as flex text: the rest of the %{ block of C++ code
// copied into the scanner, closed by %}, then the class B of blanks, then the first rules (blanks,
// comments and line ends). Because these are the first rules, they win any tie in length over
// every word rule that FlexSource writes after them. FlexSource fills the four @...@ marks before
// output, and kClasses, written later, defines the functions declared here.
constexpr const char* kDeclarations = R"(
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "vesktool/assembler.h"
#include "vesktool/word_index.h"

// Defined by the grammar: each stores the value of its token and returns its number.
int asm_number_token(AsmNumber value);
int asm_identifier_token(const char* text, size_t length);
int asm_digits_token(int token, AsmNumber value, size_t where);
int asm_member_token(int token, unsigned member);
// What the grammar needs of the scanner besides its tokens.
void asm_scan_restart(FILE* source);
const char* asm_scan_text();
const char* asm_scan_statement();
bool asm_scan_second();
bool asm_scan_fits(bool lookahead, int prefix, int width, bool operandSigned, bool fieldSigned);
bool asm_scan_mend();
bool asm_scan_rereading();
bool asm_scan_retrying();
bool asm_scan_retry();
char* asm_scan_name(size_t text);
const char* asm_scan_met();

namespace {
// The source is read a block at a time and scanned where it is kept, its
// whole lines at once: the texts of their tokens stay there, without a copy,
// until the next block is read, which is when the parser has taken its last
// line. A line longer than a block makes the block as long.
constexpr size_t kSourceBlock = 1 << 16;
FILE* g_pSource = nullptr;
// The lines, followed by the two nulls that end a buffer of flex; and the
// beginning of the line after them, read with the block.
std::string g_sLine;
std::string g_sNext;
YY_BUFFER_STATE g_pLineBuffer = nullptr;

// A token of the line as the scanner read it: where the blanks before it
// and its text begin in the line, how long its text is, and for a word
// followed by digits where they begin in its text.
struct CLineToken {
    int m_nToken;
    bool m_bWord;  // a word of the syntax
    int m_nDigits;
    size_t m_nBlanks;
    size_t m_nText;
    size_t m_nLength;
    // A number's value, or that of the digits of a word followed by digits.
    AsmNumber m_Number;
};
// The line's tokens from its first, and the next one to hand to the parser:
// the parser has not always taken all that is read, and it takes a
// statement again when its numbers fit no form.
std::vector<CLineToken> g_vLine;
size_t g_nNext = 0;
// A line holds a token that no line end has followed yet; the end of the
// input then ends that line first.
bool g_bLineOpen = false;
// A directive's statement has no words of the syntax: its names and numbers are its own.
bool g_bDirective = false;
// Whether a number of the statement fits none of the forms that read it, and
// whether the statement is taken again for the first form that reads it,
// which then keeps the number's lowest bits.
bool g_bMisfit = false;
bool g_bRetry = false;
// The token of the line that the statement, taken again, reads another way:
// a word of the syntax as a name, where it stands for a label (jmp nop); a
// number written with its sign in the place of the "+" before a signed
// operand with the "+" before it, (ix-3) for (ix+d). kNoMend when none; and
// how many tokens the statement reads so.
constexpr size_t kNoMend = static_cast<size_t>(-1);
size_t g_nMend = kNoMend;
int g_nMended = 0;
// The token of the word "+" where the syntax has it before a signed operand, else 0.
constexpr int kPlus = @PLUS@;
// Whether a word of the syntax that a name can be ends in a digit: else a
// name that ends in one is no word.
constexpr bool kWordsEndInDigits = @DIGIT_WORDS@;
// The tokens that stand for the mnemonics of one shape each, whose value is
// the mnemonic's place among them.
constexpr int kFirstShape = @FIRST_SHAPE@, kLastShape = @LAST_SHAPE@;
bool IsShape(int token) { return token >= kFirstShape && token <= kLastShape; }

// The next lines of the source into the scanner's buffer; false at the end,
// which leaves the last ones as they were.
bool ReadLines();
void NewLine();
void NewStatement();
// The next line onto the line's tokens, the parser having taken the last
// whole; false at the end of the input. Out of line: the parser's every
// token passes through yylex, and only a line's first comes here.
[[gnu::noinline]] bool ScanLine();
// Every token passes here on its way to the parser: its text in the line,
// whether it is a word of the instruction set, where a word's digits begin.
inline void Scanned(int token, bool word, const char* text, size_t length, int digits = 0);
// A token whose text, of that length, ends the match: what is before it are blanks.
inline void Matched(int token, bool word, size_t length);
// A word that a name or a number is.
void WordToken(const AsmWord& word, const char* text, size_t length);
const char* TextOf(const CLineToken& token) { return g_sLine.data() + token.m_nText; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The value of a run of decimal digits: summed here while it cannot
// overflow, as most are (r16), for a call of asm_number costs more than the
// sum; a longer run is read as a number.
constexpr size_t kShortDigits = 9;
AsmNumber DigitsValue(const char* digits, size_t count) {
    if (count > kShortDigits) return asm_number(digits);
    long long value = 0;
    for (size_t i = 0; i < count; ++i) value = value * 10 + (digits[i] - '0');
    return AsmNumber{value, true};
}
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
// Blanks are matched with the token after them, a match fewer for each: the
// token's own text is what follows them, up to the end of the match.
const char* Unblanked(const char* text);
const char* Token() { return Unblanked(yytext); }
size_t LengthOf(const char* text) { return static_cast<size_t>(yytext + yyleng - text); }
// The token of a name or a number: a word of the syntax, a word followed by
// digits, or the class.
void Name();
void Number();
void NumberToken(const char* text);
// The text before the digits of a word of other characters than a name's
// ("#" of "#32") followed by other digits: that text as a word and a
// number, or an invalid character when it is no word.
[[maybe_unused]] void Spelled(int prefixToken, int prefixLength);
// Where the statement begins in the line: after a label.
size_t StatementStart();
}

// A call scans a whole line, each token onto the line's: a call and a
// return a line, not a token. It returns the line end, or 0 at the end of
// the input.
#define YY_DECL int asm_scan_token()
#define YY_USER_ACTION g_bLineOpen = true;
%}

B [ \t\r\v\f]

%%

{B}+ { }
{B}*";"[^\n]* { }
{B}*\n {
    NewLine();
    Scanned(T_EOL, false, yytext + yyleng, 0);
    return T_EOL;
}
)";

// A base prefix without its digits is the number 0 followed by a word, as the
// longest match backing up would read it; spelled as a rule of its own, so
// that the scanner never backs up over it.
constexpr const char* kClasses =
    R"({B}*-?(0[xX][0-9A-Fa-f]+|0[bB][01]+|[0-9]+) { Number(); }
{B}*-?0[xXbB] { yyless(yyleng - 1); NumberToken(Token()); }
{B}*[A-Za-z_][A-Za-z0-9_]* { Name(); }
{B}*. { Matched(T_INVALID, false, 1); }
<<EOF>> {
    if (!ReadLines()) {
        if (!g_bLineOpen) yyterminate();
        NewLine();
        Scanned(T_EOL, false, yytext, 0);
        return T_EOL;
    }
}

%%

// The next token of the line; when the parser has taken the line whole, the
// first of the next.
int yylex() {
    // (Pointers compared: a token's size is no power of two.)
    if (g_vLine.begin() + static_cast<std::ptrdiff_t>(g_nNext) == g_vLine.end()) {
        if (!ScanLine()) return 0;
        // A name that a colon follows at the start of a line is a label, a
        // word of the syntax too. (A statement taken again from its first
        // token has no label.)
        if (g_vLine[0].m_bWord && IsNameStart(*TextOf(g_vLine[0])) && g_vLine[1].m_nToken == P_COLON) {
            g_nNext = 1;
            return asm_identifier_token(TextOf(g_vLine[0]), g_vLine[0].m_nLength);
        }
    }
    const CLineToken& token = g_vLine[g_nNext++];
    if (token.m_nToken == T_NUMBER) return asm_number_token(token.m_Number);
    if (token.m_nToken == T_IDENTIFIER) return asm_identifier_token(TextOf(token), token.m_nLength);
    if (token.m_nDigits) return asm_digits_token(token.m_nToken, token.m_Number, token.m_nText);
    if (IsShape(token.m_nToken)) return asm_member_token(token.m_nToken, static_cast<unsigned>(token.m_Number.m_nValue));
    return token.m_nToken;
}

void asm_scan_restart(FILE* source) {
    g_pSource = source;
    g_sNext.clear();
    NewLine();
    g_vLine.clear();
    g_nNext = 0;
    NewStatement();
    // An empty source is an empty line.
    if (!ReadLines()) {
        g_sLine.assign(2, '\0');
        if (g_pLineBuffer) yy_delete_buffer(g_pLineBuffer);
        g_pLineBuffer = yy_scan_buffer(&g_sLine[0], g_sLine.size());
    }
}

// The operand that the parser stopped at, as written up to the comma or the
// end of the statement.
const char* asm_scan_text() {
    static std::string operand;
    operand.clear();
    if (g_nNext == 0) return "";
    for (size_t i = g_nNext - 1; i < g_vLine.size(); ++i) {
        const CLineToken& token = g_vLine[i];
        if (token.m_nToken == T_EOL ||
            (i >= g_nNext && token.m_bWord && token.m_nLength == 1 && *TextOf(token) == ','))
            break;
        operand.append(g_sLine, token.m_nBlanks, token.m_nText + token.m_nLength - token.m_nBlanks);
    }
    return Unblanked(operand.c_str());
}

// Null at the statement's first token, and when it begins with no word of the syntax.
const char* asm_scan_statement() {
    const size_t start = StatementStart();
    if (g_nNext <= start + 1 || !g_vLine[start].m_bWord) return nullptr;
    // The word as written, which is the word: without the digits that follow one.
    const CLineToken& first = g_vLine[start];
    static std::string word;
    word.assign(TextOf(first), first.m_nDigits ? static_cast<size_t>(first.m_nDigits) : first.m_nLength);
    return word.c_str();
}

// The token that the parser stopped at as its messages name a word, in
// double quotes: a mnemonic of a shape as written.
const char* asm_scan_met() {
    static std::string met;
    const CLineToken& token = g_vLine[g_nNext - 1];
    met.assign(1, '"').append(TextOf(token), token.m_nLength).push_back('"');
    return met.c_str();
}

// Whether the last token is the line's second.
bool asm_scan_second() { return g_nNext == 2; }

// Whether the number of the token before the parser's lookahead, or of the
// last when it has none, fits a field of that width: its value after the
// first prefix characters of a word that begins with them.
bool asm_scan_fits(bool lookahead, int prefix, int width, bool operandSigned, bool fieldSigned) {
    if (g_bRetry) return true;
    const CLineToken& token = g_vLine[g_nNext - (lookahead ? 2 : 1)];
    AsmNumber number = token.m_Number;
    if (token.m_nToken != T_NUMBER && !token.m_nDigits) {
        const size_t skip = token.m_bWord && token.m_nLength > static_cast<size_t>(prefix) ? prefix : 0;
        number = asm_number(std::string(TextOf(token) + skip, token.m_nLength - skip).c_str());
    }
    const long long low = fieldSigned ? -(1LL << (width - 1)) : 0;
    const long long high = fieldSigned ? (1LL << (width - 1)) - 1 : (1LL << width) - 1;
    const bool fits = number.m_bValid && (operandSigned || number.m_nValue >= 0) && number.m_nValue >= low &&
                      number.m_nValue <= high;
    if (!fits) g_bMisfit = true;
    return fits;
}

// A copy of the name at that place of the line, which the parser's action takes.
char* asm_scan_name(size_t text) {
    size_t end = text;
    while (std::isalnum(static_cast<unsigned char>(g_sLine[end])) || g_sLine[end] == '_') ++end;
    return strndup(g_sLine.data() + text, end - text);
}

// Whether the statement reads another way at the token that the parser
// stopped at: a word of the syntax after the statement's first token as a
// name, a number with its sign where a "+" could stand before it.
bool asm_scan_mend() {
    if (g_nNext == 0 || g_nMend != kNoMend || g_bDirective) return false;
    const size_t at = g_nNext - 1;
    const CLineToken& token = g_vLine[at];
    const bool name = at > StatementStart() && token.m_bWord && IsNameStart(*TextOf(token));
    const bool plus = kPlus && token.m_nToken == T_NUMBER && *TextOf(token) == '-' &&
                      !(at > 0 && g_vLine[at - 1].m_nToken == kPlus);
    if (!name && !plus) return false;
    g_nMend = at;
    return true;
}

// Whether the statement is being read another way than first: the message
// of its first reading is the one that stands.
bool asm_scan_rereading() { return g_nMended > 0; }

// Whether a syntax error of the statement is taken back: it comes again.
bool asm_scan_retrying() { return g_nMend != kNoMend || (g_bMisfit && !g_bRetry); }

// The statement again, read another way or else its numbers cut to their
// fields: after its line end, the parser takes it from its first token.
bool asm_scan_retry() {
    if (!asm_scan_retrying()) return false;
    if (g_nMend != kNoMend) {
        CLineToken& token = g_vLine[g_nMend];
        if (token.m_nToken == T_NUMBER) {
            // The "+" has no text of its own.
            const size_t none = token.m_nBlanks;
            g_vLine.insert(g_vLine.begin() + static_cast<std::ptrdiff_t>(g_nMend),
                           {kPlus, true, 0, none, none, 0, {}});
        } else {
            token.m_nToken = T_IDENTIFIER;
            token.m_bWord = false;
            token.m_nDigits = 0;
        }
        g_nMend = kNoMend;
        ++g_nMended;
        g_bMisfit = false;
    } else {
        g_bRetry = true;
    }
    g_nNext = StatementStart();
    return true;
}

namespace {

const AsmWord kWords[] = {
@TABLE@};
const CAsmWordIndex g_Words(kWords, sizeof kWords / sizeof kWords[0]);

bool ReadLines() {
    std::string lines = std::move(g_sNext);
    g_sNext.clear();
    while (true) {
        const size_t before = lines.size();
        lines.resize(before + kSourceBlock);
        const size_t read = std::fread(&lines[before], 1, kSourceBlock, g_pSource);
        lines.resize(before + read);
        if (read == 0) {
            if (std::ferror(g_pSource)) YY_FATAL_ERROR("input in flex scanner failed");
            if (lines.empty()) return false;
            break;
        }
        // The last line end of the block; what the block holds before read had none.
        const auto end = std::find(lines.rbegin(), lines.rbegin() + static_cast<std::ptrdiff_t>(read), '\n');
        if (end != lines.rbegin() + static_cast<std::ptrdiff_t>(read)) {
            const size_t lineEnd = lines.size() - static_cast<size_t>(end - lines.rbegin());
            g_sNext.assign(lines, lineEnd, std::string::npos);
            lines.resize(lineEnd);
            break;
        }
    }
    g_sLine = std::move(lines);
    g_sLine.append(2, '\0');
    if (g_pLineBuffer) yy_delete_buffer(g_pLineBuffer);
    g_pLineBuffer = yy_scan_buffer(&g_sLine[0], g_sLine.size());
    return true;
}

void NewLine() {
    g_bLineOpen = false;
    g_bDirective = false;
}

bool ScanLine() {
    g_vLine.clear();
    g_nNext = 0;
    NewStatement();
    return asm_scan_token() != 0;
}

void NewStatement() {
    g_bMisfit = g_bRetry = false;
    g_nMend = kNoMend;
    g_nMended = 0;
}

size_t StatementStart() {
    if (g_vLine.size() < 2 || g_vLine[1].m_nToken != P_COLON) return 0;
    return IsNameStart(*TextOf(g_vLine[0])) ? 2 : 0;
}

void Name() {
    const char* text = Token();
    const size_t length = LengthOf(text);
    if (g_bDirective) return Scanned(T_IDENTIFIER, false, text, length);
    size_t digits = length;
    while (digits > 0 && IsDigit(text[digits - 1])) --digits;
    if (digits == length || kWordsEndInDigits)
        if (const AsmWord* word = g_Words.Find(text, length)) return WordToken(*word, text, length);
    if (digits < length) {
        const AsmWord* word = g_Words.Find(text, digits);
        if (word && word->m_nDigitsToken) {
            Scanned(word->m_nDigitsToken, true, text, length, static_cast<int>(digits));
            g_vLine.back().m_Number = DigitsValue(text + digits, length - digits);
            return;
        }
    }
    Scanned(T_IDENTIFIER, false, text, length);
}

void Number() {
@NUMBER@    NumberToken(Token());
}

// A number's value is read while its text ends the match.
void NumberToken(const char* text) {
    Scanned(T_NUMBER, false, text, LengthOf(text));
    g_vLine.back().m_Number = asm_number(text);
}

void Spelled(int prefixToken, int prefixLength) {
    const char* text = Token();
    if (!prefixToken) {
        yyless(static_cast<int>(text - yytext) + 1);
        return Scanned(T_INVALID, false, text, 1);
    }
    // The word, and its digits as a number of their own.
    Scanned(prefixToken, true, text, static_cast<size_t>(prefixLength));
    const char* digits = text + prefixLength;
    const size_t at = static_cast<size_t>(digits - g_sLine.data());
    g_vLine.push_back({T_NUMBER, false, 0, at, at, LengthOf(digits), asm_number(digits)});
}

void WordToken(const AsmWord& word, const char* text, size_t length) {
    Scanned(word.m_nToken, true, text, length);
    g_vLine.back().m_Number.m_nValue = word.m_nMember;
}

void Matched(int token, bool word, size_t length) {
    Scanned(token, word, yytext + yyleng - length, length);
}

void Scanned(int token, bool word, const char* text, size_t length, int digits) {
    const size_t at = static_cast<size_t>(text - g_sLine.data());
    g_vLine.push_back({token, word, digits, static_cast<size_t>(yytext - g_sLine.data()), at, length, {}});
@DIRECTIVES@}

const char* Unblanked(const char* text) {
    // The blanks as bits of one mask: a test and a shift a character.
    constexpr unsigned long long kBlanks =
        1ULL << ' ' | 1ULL << '\t' | 1ULL << '\r' | 1ULL << '\v' | 1ULL << '\f';
    while (static_cast<unsigned char>(*text) <= ' ' && (kBlanks >> static_cast<unsigned char>(*text) & 1)) ++text;
    return text;
}


}  // namespace
)";

// The beginnings of a directive that are no word: the invalid character '.'
// followed by a word, as the longest match backing up would read them; each
// a rule of its own, so that the scanner never backs up over them (on every
// character it would otherwise note where it last matched).
std::set<std::string> DirectivePrefixes(const CAsmPlan& plan) {
    // For each directive word, collects its leading parts from two characters up to one short of
    // the whole word. For a directive ".abc" with no other word of two or more characters at its
    // start, the set gets ".a" and ".ab". The '.' alone is already matched as an invalid character
    // by the rule {B}*. of kClasses.
    std::set<std::string> prefixes;
    for (const CAsmToken& directive : plan.Tokens()) {
        if (!directive.m_bDirective) continue;
        // The whole word itself is left out, because length stays below its size.
        for (size_t length = 2; length < directive.m_sWord.size(); ++length) {
            const std::string prefix = directive.m_sWord.substr(0, length);
            // Looks for a token whose word has two or more characters and begins the prefix.
            // compare reads only the prefix's own characters, so a word longer than the prefix
            // never matches, and that includes the directive itself.
            const bool word = std::any_of(plan.Tokens().begin(), plan.Tokens().end(), [&](const CAsmToken& token) {
                return token.m_sWord.size() >= 2 && prefix.compare(0, token.m_sWord.size(), token.m_sWord) == 0;
            });
            // Past a word, backing up would end at that word, not at the '.'.
            if (word) break;
            // A set, so a prefix that several directives share becomes one rule, and the rules
            // come out sorted.
            prefixes.insert(prefix);
        }
    }
    return prefixes;
}

// The texts before the digits of the words of other characters than a
// name's that end in digits ("#" of "#32"), each with its token when it is a
// word (else "").
std::map<std::string, std::string> SpelledPrefixes(const CAsmPlan& plan) {
    // First collects the prefixes with no token, then names each one after the token whose word it
    // is. For the words "#32" and "#16" there is the one key "#", which gets a token name only
    // when "#" is itself a word.
    std::map<std::string, std::string> prefixes;
    for (const CAsmToken& token : plan.Tokens()) {
        const std::string& word = token.m_sWord;
        // Looked-up words go into the word table and are found by Name() and Number(), and a token
        // with no word needs no rule. Only words of the syntax that are not looked up and end in a
        // digit are split here.
        if (!token.m_bSyntax || token.m_bLookedUp || word.empty() ||
            !std::isdigit(static_cast<unsigned char>(word.back())))
            continue;
        // Counts back over the trailing digits: for "#32", digits ends at 1 and the key is "#".
        size_t digits = word.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(word[digits - 1]))) --digits;
        // A word made only of digits, such as "0", has no text before them to split off.
        if (digits == 0) continue;
        // emplace keeps the first entry of a key, so repeated prefixes collapse into one.
        prefixes.emplace(word.substr(0, digits), "");
    }
    // When several tokens share the word, the last one in the plan's order names the prefix.
    for (const CAsmToken& token : plan.Tokens())
        if (prefixes.count(token.m_sWord)) prefixes[token.m_sWord] = token.m_sName;
    return prefixes;
}

// The token of the word "+" where some rule has it before a signed operand, else "0".
std::string PlusBeforeSigned(const CAsmPlan& plan) {
    // Returns the first match in the order of nonterminals and their rules: a terminal spelled "+"
    // standing just before an element of signed type. The bound i + 1 < size keeps the pair within
    // the rule.
    for (const CNonterminalView& nonterminal : plan.View().Nonterminals())
        for (const CRule* rule : nonterminal.m_vRules)
            for (size_t i = 0; i + 1 < rule->m_vSyntax.size(); ++i)
                if (rule->m_vSyntax[i].m_nKind == SID::kTerminal && plan.TokenOf(rule->m_vSyntax[i]).m_sWord == "+" &&
                    rule->m_vSyntax[i + 1].m_nKind == SID::kElement &&
                    rule->m_mElements.at(rule->m_vSyntax[i + 1]).m_nType == CAttr::atSigned)
                    return plan.TokenOf(rule->m_vSyntax[i]).m_sName;
    // With "0", kPlus is 0 in the scanner, and the kPlus && test in asm_scan_mend then never mends
    // a negative number.
    return "0";
}

}  // namespace

// Writes the whole flex source in this order: options; the %{ block with the banner and the token
// enum; the declarations with the first rules; the word rules; the spelled and directive-prefix
// rules; then the class rules and the code after the second %%. The order of rules matters,
// because flex takes the earlier of two matches of the same length.
std::string FlexSource(const CAsmPlan& plan, const std::string& fileName) {
    std::ostringstream out;
    // The %{ opens the block of C++ that flex copies into the scanner, and kDeclarations closes it
    // with %}.
    out << kOptions << "%{\n" << Banner(fileName, "the scanner of the assembler", "quelmar");
    out << "#include <cstdio>\n\n// The token numbers of the grammar.\nenum {\n";
    // One enum member per token, named and numbered as in the plan; the code of the %{ block and
    // the rule actions use these names.
    for (const CAsmToken& token : plan.Tokens()) out << "    " << token.m_sName << " = " << token.m_nCode << ",\n";
    // Sets kWordsEndInDigits: true when some looked-up word shaped like a name ends in a digit.
    // Then Name() first looks up the whole text of a name with trailing digits. With false, a name
    // such as ab12 is never looked up whole, only tried as the word ab followed by digits with the
    // value 12.
    const bool digitWords = std::any_of(plan.Tokens().begin(), plan.Tokens().end(), [](const CAsmToken& token) {
        return token.m_bLookedUp && IsName(token.m_sWord) &&
               std::isdigit(static_cast<unsigned char>(token.m_sWord.back()));
    });
    // The shapes' tokens follow one another.
    const std::vector<CAsmShape>& shapes = plan.Shapes();
    // Each mark of kDeclarations is replaced in turn. With no shapes, the range from 1 to 0 is
    // empty, so IsShape is false for every token.
    std::string declarations = Replaced(kDeclarations, "@PLUS@", PlusBeforeSigned(plan));
    declarations = Replaced(declarations, "@DIGIT_WORDS@", digitWords ? "true" : "false");
    // The token names of the first and last shapes bound the range that IsShape tests.
    declarations =
        Replaced(declarations, "@FIRST_SHAPE@", shapes.empty() ? "1" : plan.Tokens()[shapes.front().m_nToken].m_sName);
    declarations =
        Replaced(declarations, "@LAST_SHAPE@", shapes.empty() ? "0" : plan.Tokens()[shapes.back().m_nToken].m_sName);
    // Closes the enum, then writes the declarations. The word rules follow: each word that is not
    // looked up gets a rule with optional blanks before it. Matched takes the word's length, so
    // the blanks before it become the token's m_nBlanks and are not part of its text.
    out << "};\n" << declarations;
    // The spelled prefixes, whose rules are written after the word rules below.
    const std::map<std::string, std::string> spelled = SpelledPrefixes(plan);
    // On a tie in length flex takes the earlier rule: a word as spelled
    // ("#32") before the text before its digits followed by any digits,
    // which reads #32768 as "#" and 32768 rather than "#32" and 768.
    for (const CAsmToken& token : plan.Tokens())
        if (!token.m_sWord.empty() && !token.m_bLookedUp)
            out << "{B}*" << FlexString(token.m_sWord) << " { Matched(" << token.m_sName << ", "
                << (token.m_bSyntax ? "true" : "false") << ", " << token.m_sWord.size() << "); }\n";
    // One rule for each prefix followed by digits. Spelled gets the prefix's token, or 0 when the
    // prefix is no word, and the prefix's length. With 0, it gives back everything after the first
    // character past the blanks and records that character as invalid. With a token, the prefix
    // becomes a word and its digits become a number token of their own.
    for (const auto& prefix : spelled)
        out << "{B}*" << FlexString(prefix.first) << "[0-9]+ { Spelled("
            << (prefix.second.empty() ? "0" : prefix.second) << ", " << prefix.first.size() << "); }\n";
    // Each directive prefix gives back all but the blanks and the '.' with yyless. For ".ab" this
    // writes yyless(yyleng - 2), so the '.' is taken as one invalid character and scanning resumes
    // at "ab".
    for (const std::string& prefix : DirectivePrefixes(plan))
        out << "{B}*" << FlexString(prefix) << " { yyless(yyleng - " << prefix.size() - 1
            << "); Matched(T_INVALID, false, 1); }\n";
    // Filled in one pass over the tokens: the rows of kWords, the body placed before NumberToken
    // in Number(), and the names of the first and last directive tokens.
    std::string table, numbers, directives, lastDirective;
    for (const CAsmToken& token : plan.Tokens()) {
        // A row of the word table for each looked-up word: its literal text; the token of its
        // shape where it is a mnemonic of one, else its own token; the token for the word followed
        // by digits, or 0 when it takes none; and its member number, which WordToken stores as the
        // token's value.
        if (token.m_bLookedUp)
            table += "    {" + CLiteral(token.m_sWord) + ", " +
                     (token.m_nShape == kNoToken ? token.m_sName : plan.Tokens()[token.m_nShape].m_sName) + ", " +
                     (token.m_nDigits == kNoToken ? "0" : plan.Tokens()[token.m_nDigits].m_sName) + ", " +
                     std::to_string(token.m_nMember) + "},\n";
        // A looked-up word that reads as a number makes Number() look its text up first, outside a
        // directive, so that text becomes the word's token rather than T_NUMBER.
        if (token.m_bLookedUp && IsNumberText(token.m_sWord)) numbers = "yes";
        // Only the first directive seen is kept.
        if (token.m_bDirective && directives.empty()) directives = token.m_sName;
        // Overwritten for every directive, so it ends as the last in the plan's order. Together
        // with the first, it bounds the range that Scanned tests to mark a directive's statement.
        if (token.m_bDirective) lastDirective = token.m_sName;
    }
    // Only then does Number() spend time on a lookup; otherwise @NUMBER@ stays empty and every
    // number goes straight to NumberToken.
    if (!numbers.empty())
        numbers =
            "    const char* text = Token();\n"
            "    if (!g_bDirective)\n"
            "        if (const AsmWord* word = g_Words.Find(text, LengthOf(text))) return WordToken(*word, text, "
            "LengthOf(text));\n";
    // With no looked-up words, one row with an empty word keeps kWords from being an array of no
    // elements, which C++ does not allow, so its count is at least 1.
    if (table.empty()) table = "    {\"\", 0, 0, 0},\n";
    // The class rules, the end-of-input rule and the code after the second %%. There, yylex hands
    // the parser one stored token at a time and scans a whole line only when the last one has been
    // taken. asm_scan_retry sets g_nNext back to the statement's start, so the parser reads the
    // same tokens again, either mended or with g_bRetry making every number fit.
    std::string classes = Replaced(kClasses, "@TABLE@", table);
    classes = Replaced(classes, "@NUMBER@", numbers);
    // The directives' tokens follow one another.
    classes = Replaced(classes, "@DIRECTIVES@",
                       "    if (token >= " + directives + " && token <= " + lastDirective + ") g_bDirective = true;\n");
    // The class rules are written last, so each rule for a word's own spelling wins a tie in
    // length against the general number, name and invalid-character rules.
    out << classes;
    return out.str();
}

}  // namespace brantic
