// The C sub-grammar of BEHAVIOR bodies and the code text cut from the
// capture, parsed in-process through the probe entry.
#include <gtest/gtest.h>

#include <string>

#include "grammar_inprocess.h"
#include "tree.h"

namespace {

TEST(GrammarCCode, AcceptedBodiesAndTheirText) {
    const struct {
        const char* input;
        const char* code;
    } cases[] = {
        {"BEHAVIOR { if (a < b) c = a & b; }", " if (a &lt; b) c = a &amp; b; }"},
        {"BEHAVIOR { x : ; }", " x : ; }"},
        {"BEHAVIOR { PIPELINE(p).flush() }", " PIPELINE(p).flush() }"},
        {"BEHAVIOR { PIPELINE(p.s).stall() PIPELINE_REGISTER(p.r).clear() }",
         " PIPELINE(p.s).stall() PIPELINE_REGISTER(p.r).clear() }"},
        {"BEHAVIOR\n{\n\ta = b;\n\t}", "\n\ta = b;\n\t}"},
        {"BEHAVIOR <% a = b; %>", " a = b; %&gt;"},
        {"BEHAVIOR { int a[3], b = {1, 2,}; typedef unsigned long u; }",
         " int a[3], b = {1, 2,}; typedef unsigned long u; }"},
        {"BEHAVIOR { PIPELINE(p).flush(); }", nullptr},
        {"BEHAVIOR { struct s { int x : 3, y; signed : 2; } v; enum e { A, B = 2 } w; v.x = A; }", nullptr},
        {"BEHAVIOR { if (a) if (b) c(); else d(e, f); }", nullptr},
        {"BEHAVIOR { switch (a) { case 1: break; default: a++; } }", nullptr},
        {"BEHAVIOR { for (;;) continue; for (i = 0; i < 3; ++i) ; while (x) do y--; while (z); }", nullptr},
        {"BEHAVIOR { a = (int) b; c = a ? b : d ? e : f; a <<= ~-!b[1](2).m; return; return a, b; }", nullptr},
        {"BEHAVIOR { { } { int a; } { a; } { int b; b = 1; } a = 'x' + \"s\" + 0x1 + 0b1; }", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Parse parse(c.input, Entry::Probe);
        EXPECT_EQ(parse.result, 0);
        EXPECT_EQ(parse.out, "");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->type, SYNTAX_C_NODE);
        EXPECT_EQ(root->left, nullptr);
        EXPECT_EQ(root->right, nullptr);
        if (c.code != nullptr) {
            EXPECT_STREQ(root->data, c.code);
        }
    }
}

TEST(GrammarCCode, RejectedBodies) {
    const struct {
        const char* input;
        const char* out;
    } cases[] = {
        {"BEHAVIOR { }", "Error: line: 1, syntax error, unexpected '}', \n"},
        {"BEHAVIOR { a = IN; }", "Error: line: 1, syntax error, unexpected IN, \n"},
        {"BEHAVIOR { int *p; }", "Error: line: 1, syntax error, unexpected '*', expecting ID or ';' or '(', \n"},
        {"BEHAVIOR { typedef int u; u c; }", "Error: line: 1, syntax error, unexpected ID, expecting ';' or ',', \n"},
        {"BEHAVIOR { a->b; }", "Error: line: 1, syntax error, unexpected '>', \n"},
        {"BEHAVIOR { goto x; }", nullptr},
        {"BEHAVIOR {\n a = b\n}", "Error: line: 3, syntax error, unexpected '}', expecting ';' or ',', \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Parse parse(c.input, Entry::Probe);
        EXPECT_EQ(parse.result, 1);
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(errors, 1);
        if (c.out != nullptr) {
            EXPECT_EQ(parse.out, c.out);
        } else {
            EXPECT_EQ(parse.out.rfind("Error: line: 1, syntax error, unexpected ", 0), 0u) << parse.out;
        }
    }
}

// Up to four expected tokens are listed, in the order of their codes; from
// five on, none.
TEST(GrammarCCode, ExpectedTokensInMessages) {
    const struct {
        const char* input;
        const char* out;
    } cases[] = {
        {"}", "Error: line: 1, syntax error, unexpected '}', expecting CODING or BEHAVIOR or CASE or '[', \n"},
        {"BEHAVIOR }", "Error: line: 1, syntax error, unexpected '}', expecting '{', \n"},
        {"BEHAVIOR { }", "Error: line: 1, syntax error, unexpected '}', \n"},
        {"BEHAVIOR { a = b; ", "Error: line: 1, syntax error, unexpected $end, expecting '}', \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Parse parse(c.input, Entry::Probe);
        EXPECT_EQ(parse.out, c.out);
    }
}

// Pipeline names go through the identifier rule: the most recent one is kept.
TEST(GrammarCCode, PipelineNamesUpdateTheLastIdentifier) {
    Parse parse("BEHAVIOR { PIPELINE(p.s).stall() }", Entry::Probe);
    ASSERT_EQ(parse.result, 0);
    EXPECT_STREQ(instance_id, "stall");
}

}  // namespace
