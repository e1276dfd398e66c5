// Every token name that a syntax error of veskc can print is explained in
// the token table of docs/diagnostics.md, and the table names no other. The
// names are read from compiler/grammar.y, as bison prints them: a token's
// alias without its quotes where it has one, a character token in its
// quotes. A token can be printed when the parser can meet it (the scanner
// returns it, or it is the end of the input) or expect it (a rule reads it);
// a token that only lends its precedence to a rule (%prec) is neither.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "markdown.h"

namespace {

struct Token {
    std::string name;     // as the grammar declares it
    std::string printed;  // as a syntax error prints it
    bool end = false;     // the token of the end of the input (code 0)
};

// The part of the grammar before its first %% and the rules between the
// first and the second.
std::string section(const std::string& grammar, int which) {
    size_t begin = 0;
    for (int i = 0; i < which; ++i) begin = grammar.find("\n%%", begin) + 3;
    const size_t end = grammar.find("\n%%", begin);
    return grammar.substr(begin, end - begin);
}

// The words of a declaration line: names, numbers, 'c' and "alias".
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> found;
    for (size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (c == '\'' || c == '"') {
            const size_t close = line.find(c, i + 1);
            found.push_back(line.substr(i, close - i + 1));
            i = close + 1;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else {
            size_t j = i;
            while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
            found.push_back(line.substr(i, j - i));
            i = j;
        }
    }
    return found;
}

std::vector<Token> declared_tokens(const std::string& grammar) {
    std::vector<Token> tokens;
    std::istringstream declarations(section(grammar, 0));
    for (std::string line; std::getline(declarations, line);) {
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        if (w[0] != "%token" && w[0] != "%left" && w[0] != "%right" && w[0] != "%nonassoc") continue;
        for (size_t i = 1; i < w.size(); ++i) {
            if (w[i][0] == '"') {
                tokens.back().printed = w[i].substr(1, w[i].size() - 2);
            } else if (std::isdigit(static_cast<unsigned char>(w[i][0]))) {
                if (w[i] == "0") tokens.back().end = true;
            } else if (w[i][0] != '<') {
                tokens.push_back({w[i], w[i]});
            }
        }
    }
    return tokens;
}

// The rules with their actions, comments, strings and character tokens
// taken out, so that what is left are the symbols of the rules.
std::string rule_symbols(const std::string& rules, std::set<std::string>& characters) {
    std::string symbols;
    int depth = 0;
    for (size_t i = 0; i < rules.size(); ++i) {
        const char c = rules[i];
        if (rules.compare(i, 2, "/*") == 0) {
            i = rules.find("*/", i) + 1;
        } else if (rules.compare(i, 2, "//") == 0) {
            i = rules.find('\n', i);
        } else if (c == '\'' || c == '"') {
            size_t close = i + 1;
            while (rules[close] != c) close += rules[close] == '\\' ? 2 : 1;
            if (depth == 0 && c == '\'') characters.insert(rules.substr(i, close - i + 1));
            i = close;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (depth == 0) {
            symbols += c;
        }
    }
    return symbols;
}

// The tokens that the scanner returns: `return 'c';` or `return NAME;`.
std::set<std::string> returned_tokens(const std::string& scanner) {
    std::set<std::string> returned;
    const auto blank = [&](size_t i) {
        return i < scanner.size() && std::isspace(static_cast<unsigned char>(scanner[i]));
    };
    const auto namePart = [&](size_t i) {
        return i < scanner.size() && (std::isalnum(static_cast<unsigned char>(scanner[i])) || scanner[i] == '_');
    };
    for (size_t at = scanner.find("return"); at != std::string::npos; at = scanner.find("return", at + 1)) {
        if (at > 0 && namePart(at - 1)) continue;
        size_t i = at + 6;
        if (!blank(i)) continue;
        while (blank(i)) ++i;
        size_t end = i;
        if (scanner.compare(i, 1, "'") == 0 && i + 2 < scanner.size() && scanner[i + 2] == '\'') {
            end = i + 3;
        } else {
            if (i >= scanner.size() || std::isdigit(static_cast<unsigned char>(scanner[i]))) continue;
            while (namePart(end)) ++end;
        }
        size_t semicolon = end;
        while (blank(semicolon)) ++semicolon;
        if (end > i && semicolon < scanner.size() && scanner[semicolon] == ';')
            returned.insert(scanner.substr(i, end - i));
    }
    return returned;
}

// The tokens that a syntax error can print, as it prints them.
std::set<std::string> printable_tokens() {
    const std::string grammar = source_file("compiler/grammar.y");
    std::set<std::string> read;  // tokens that a rule reads
    std::istringstream symbols(rule_symbols(section(grammar, 1), read));
    for (std::string word, before; symbols >> word; before = word)
        if (before != "%prec") read.insert(word);

    const std::set<std::string> returned = returned_tokens(source_file("compiler/scanner.l"));

    std::set<std::string> printable;
    for (const Token& t : declared_tokens(grammar))
        if (t.end || read.count(t.name) || returned.count(t.name)) printable.insert(t.printed);
    return printable;
}

// The first cells of the rows of the table whose head is "| token | in the source |".
std::set<std::string> documented_tokens() {
    std::istringstream document(source_file("docs/diagnostics.md"));
    std::set<std::string> names;
    bool inside = false;
    for (std::string line; std::getline(document, line);) {
        if (line == "| token | in the source |") {
            inside = true;
            continue;
        }
        if (!inside) continue;
        if (line.empty() || line[0] != '|') break;
        // A '|' inside a cell is written \|, unlike the bars between the cells.
        std::string cell = line.substr(1, line.find(" |", 1) - 1);
        for (size_t bar = cell.find("\\|"); bar != std::string::npos; bar = cell.find("\\|", bar)) cell.erase(bar, 1);
        for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
            const size_t close = cell.find('`', open + 1);
            names.insert(cell.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    return names;
}

TEST(DiagnosticsGuide, ExplainsEveryTokenNameOfTheSyntaxErrors) {
    const std::set<std::string> printable = printable_tokens();
    const std::set<std::string> documented = documented_tokens();
    ASSERT_GT(printable.size(), 100u);  // the grammar was read
    for (const std::string& name : printable)
        EXPECT_TRUE(documented.count(name)) << "not in the token table of docs/diagnostics.md: " << name;
    for (const std::string& name : documented)
        EXPECT_TRUE(printable.count(name)) << "no token that a syntax error prints: " << name;
}

// The reading of the grammar above, on the tokens the issue of a missing
// name was found with and on those that no syntax error can print.
TEST(DiagnosticsGuide, TokenNamesAreReadAsTheParserPrintsThem) {
    const std::set<std::string> printable = printable_tokens();
    for (const char* name : {"$end", "BINARY_CONST", "HEXA_CONST", "SIGNED_PREFIX", "UNSIGNED_PREFIX", "CONST",
                             "PIPELINE_REGISTER", "OR_OP", "'='", "';'"})
        EXPECT_TRUE(printable.count(name)) << name;
    for (const char* name : {"END", "YYUNDEF", "invalid token", "NEG", "UMINUS", "UPLUS", "error"})
        EXPECT_FALSE(printable.count(name)) << name;
}

}  // namespace
