// Syntax-error messages as veskc prints them: the line of the lookahead, the
// names of the tokens ("$end" included), the expected tokens; and inputs that
// no rule matches at all end with a message, never a crash or a hang.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "final_checks.h"
#include "program.h"

namespace {

const std::string kVeskc = VESKC_PATH;

struct Compiled {
    harness::Result result;
    bool model_left;
};

Compiled compile(const std::string& text) {
    harness::TempDir dir;
    dir.write("in.vesk", text);
    Compiled run{harness::run(kVeskc, {"-i", "in.vesk", "-o", "out.xml"}, dir.path()), false};
    run.model_left = dir.exists("out.xml");
    return run;
}

TEST(GrammarMessages, SyntaxErrors) {
    const struct {
        const char* what;
        std::string input;
        std::string out;
    } cases[] = {
        {"map line at the end of the file", "map \"m\"",
         "Error: line: 1, syntax error, unexpected $end, expecting ';', \n"},
        {"map without its name", "map ;", "Error: line: 1, syntax error, unexpected ';', expecting TEXT, \n"},
        {"include without its name", "#include\n\n",
         "Error: line: 3, syntax error, unexpected $end, expecting TEXT, \n"},
        {"line after a multi-line comment", "/* a\n\n*/\n#include map",
         "Error: line: 4, syntax error, unexpected map, expecting TEXT, \n"},
        {"line after a multi-line string", "map \"a\nb\" \n\n RESOURCE",
         "Error: line: 4, syntax error, unexpected RESOURCE, expecting ';', \n"},
        {"resource block without its brace", "RESOURCE ;",
         "Error: line: 1, syntax error, unexpected ';', expecting '{', \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Compiled run = compile(c.input);
        EXPECT_EQ(run.result.out, c.out);
        EXPECT_EQ(run.result.err, "");
        EXPECT_FALSE(run.model_left);
    }
}

// Messages whose list of expected tokens grows with the constructs: the
// position and the unexpected token are fixed already.
TEST(GrammarMessages, ErrorPositions) {
    const struct {
        std::string input;
        std::string start;
    } cases[] = {
        {"#include \"a\"\nmap \"m\";", "Error: line: 2, syntax error, unexpected map"},
        {"map \"a\"; map \"b\";", "Error: line: 1, syntax error, unexpected map"},
        {"RESOURCE { }\n}", "Error: line: 2, syntax error, unexpected '}'"},
        {"\n\nRESOURCE { x", "Error: line: 3, syntax error, unexpected ID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Compiled run = compile(c.input);
        EXPECT_EQ(run.result.out.rfind(c.start, 0), 0u) << run.result.out;
        EXPECT_EQ(std::count(run.result.out.begin(), run.result.out.end(), '\n'), 1) << "reported once";
    }
}

// Accepted, so the final checks run: none of these declares a program
// counter, main or reset.
TEST(GrammarMessages, AcceptedStartSections) {
    for (const std::string input : {"", "map \"m\";", "#include \"a\"\n#include \"b\"",
                                    "map \"m\";\n#include \"a\"\nRESOURCE { }", "RESOURCE <% %>", "/* open comment"}) {
        SCOPED_TRACE(input);
        Compiled run = compile(input);
        EXPECT_EQ(run.result.out, "");
        EXPECT_EQ(run.result.err, NO_PROGRAM_COUNTER + NO_MAIN_NO_RESET);
    }
}

// Bytes that no description holds: the run ends with one syntax error, or,
// where the scanner skips every byte, with the final checks of an empty
// description; never a crash or a hang, and no model is left.
TEST(GrammarMessages, GarbageEndsCleanly) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xff);
    const struct {
        const char* what;
        std::string input;
        std::string out;
        std::string err;
    } cases[] = {
        {"binary", binary, "Error: line: 1, syntax error, unexpected ID, expecting $end, \n", ""},
        {"zero bytes", std::string(100000, '\0'), "", NO_PROGRAM_COUNTER + NO_MAIN_NO_RESET},
        {"string never closed", "map \"never closed", "Error: line: 1, syntax error, unexpected ID, expecting TEXT, \n",
         ""},
        {"lone quote", "map 'x", "Error: line: 1, syntax error, unexpected ID, expecting TEXT, \n", ""},
        {"deep brackets", std::string(100000, '(') + std::string(100000, '{'),
         "Error: line: 1, syntax error, unexpected '(', expecting $end, \n", ""},
        {"operators after the start", "#include \"a\" " + std::string(200000, '&'),
         "Error: line: 1, syntax error, unexpected AND_OP, expecting $end, \n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Compiled run = compile(c.input);
        EXPECT_EQ(run.result.status, 1);
        EXPECT_EQ(run.result.out, c.out);
        EXPECT_EQ(run.result.err, c.err);
        EXPECT_FALSE(run.model_left);
    }
}

}  // namespace
