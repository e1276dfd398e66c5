#ifndef VESKC_TEST_SCANNER_INPUT_H
#define VESKC_TEST_SCANNER_INPUT_H
// A text handed to the scanner as its input file, for one in-process scan.
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "grammar.tab.h"
#include "scanner.h"

// yyin holds the text (NUL bytes included) from construction to destruction;
// the scanner is set up as the driver does and cleaned up afterwards.
class ScanInput {
public:
    explicit ScanInput(const std::string& text) {
        yyin = std::tmpfile();
        if (yyin == nullptr || std::fwrite(text.data(), 1, text.size(), yyin) != text.size())
            throw std::runtime_error("cannot write the scanner input");
        std::rewind(yyin);
        scanInit("");
    }
    ~ScanInput() {
        std::fclose(yyin);
        yyin = nullptr;
        scanClean();
    }
    ScanInput(const ScanInput&) = delete;
    ScanInput& operator=(const ScanInput&) = delete;
};

// One token as the parser sees it: its code and its text.
struct Token {
    int code;
    std::string text;
    bool operator==(const Token& o) const { return code == o.code && text == o.text; }
};

inline std::ostream& operator<<(std::ostream& out, const Token& t) {
    return out << "{" << t.code << ", \"" << t.text << "\"}";
}

// Every token of the text up to the end of the input.
inline std::vector<Token> tokens_of(const std::string& text) {
    ScanInput input(text);
    std::vector<Token> tokens;
    for (int code; (code = yylex()) != 0;) tokens.push_back({code, yytext});
    return tokens;
}

// The line of every token of the text, as the scanner counts it.
inline std::vector<int> token_lines(const std::string& text) {
    ScanInput input(text);
    std::vector<int> lines;
    while (yylex() != 0) lines.push_back(yylineno);
    return lines;
}

#endif
