#ifndef VESKC_TEST_SCANNER_INPUT_H
#define VESKC_TEST_SCANNER_INPUT_H
// A text handed to the compiler as its input file, for one in-process
// compile session.
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "grammar.tab.h"
#include "scanner.h"
#include "session.h"

// A session on the text (NUL bytes included) from construction to
// destruction: the state reset and the scanner started as veskc does, and
// everything freed afterwards. Given a stream instead, the session reads that
// one (the caller's); given null, it has no input, for the writer alone.
class ScanInput {
public:
    explicit ScanInput(const std::string& text, int warning = 0) {
        file_ = std::tmpfile();
        if (file_ == nullptr || std::fwrite(text.data(), 1, text.size(), file_) != text.size())
            throw std::runtime_error("cannot write the scanner input");
        std::rewind(file_);
        begin(file_, warning);
    }
    explicit ScanInput(FILE* input) { begin(input, 0); }
    ~ScanInput() {
        session_end();
        if (file_) std::fclose(file_);
    }
    ScanInput(const ScanInput&) = delete;
    ScanInput& operator=(const ScanInput&) = delete;

private:
    static void begin(FILE* input, int warning) {
        session_options options;
        options.warning = warning;
        session_begin(input, options);
    }
    FILE* file_ = nullptr;  // the text's file, when it is ours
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
