// The C sub-grammar of BEHAVIOR and EXPRESSION bodies and the code text cut
// from the capture, parsed in-process in an operation's body.
#include <gtest/gtest.h>

#include <string>

#include "grammar_inprocess.h"
#include "tree.h"

namespace {

// The code element in an operation of its own.
std::string in_operation(const std::string& element) { return "OPERATION o {\n" + element + ";\n}\n"; }

// Each body must parse with no output. Where text is given, the leaf holds everything from just
// after the opening brace or '<%' through the closing one, with leading whitespace kept and <, >
// and & written as &lt;, &gt; and &amp;, so '%>' becomes '%&gt;'. A null text only checks that the
// body is accepted.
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
        Parse parse(in_operation(c.input));
        EXPECT_EQ(parse.result, 0);
        EXPECT_EQ(parse.out, "");
        EXPECT_EQ(parse.err, "");
        // Both lookups read the global root the parse left. A missing section makes the outer call
        // pass null, which returns null, so one assertion covers both failures.
        node* code = find_node(find_node(root, BEH_SECTION_NODE), SYNTAX_C_NODE);
        ASSERT_NE(code, nullptr);
        // The code is a leaf: the statements are kept only as text, with no subtree below them.
        EXPECT_EQ(code->left, nullptr);
        EXPECT_EQ(code->right, nullptr);
        if (c.code != nullptr) {
            EXPECT_STREQ(code->data, c.code);
        }
    }
}

// The capture of an EXPRESSION ends with its statement's ';'.
TEST(GrammarCCode, ExpressionBodiesAndTheirText) {
    const struct {
        const char* input;
        const char* code;
    } cases[] = {
        {"EXPRESSION { x + 1; }", " x + 1;"},
        {"EXPRESSION {\n  a < b ? a : b ;\n}", "\n  a &lt; b ? a : b ;"},
        {"EXPRESSION { ; }", " ;"},
        {"EXPRESSION { f(a, b), c = 0x1 & 'q'; }", " f(a, b), c = 0x1 &amp; 'q';"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Parse parse(in_operation(c.input));
        EXPECT_EQ(parse.result, 0);
        EXPECT_EQ(parse.out, "");
        // The code is expected as the section's direct left child, not anywhere below it.
        node* section = find_node(root, EXP_SECTION_NODE);
        ASSERT_NE(section, nullptr);
        ASSERT_NE(section->left, nullptr);
        EXPECT_EQ(section->left->type, SYNTAX_C_NODE);
        EXPECT_STREQ(section->left->data, c.code);
    }
}

TEST(GrammarCCode, RejectedBodies) {
    const struct {
        const char* input;
        const char* out;
    } cases[] = {
        {"BEHAVIOR { }", "Error: line: 2, syntax error, unexpected '}', \n"},
        {"BEHAVIOR { a = IN; }", "Error: line: 2, syntax error, unexpected IN, \n"},
        {"BEHAVIOR { int *p; }", "Error: line: 2, syntax error, unexpected '*', expecting ID or ';' or '(', \n"},
        {"BEHAVIOR { typedef int u; u c; }", "Error: line: 2, syntax error, unexpected ID, expecting ';' or ',', \n"},
        {"BEHAVIOR { a->b; }", "Error: line: 2, syntax error, unexpected '>', \n"},
        {"BEHAVIOR { goto x; }", nullptr},
        {"BEHAVIOR {\n a = b\n}", "Error: line: 4, syntax error, unexpected '}', expecting ';' or ',', \n"},
        {"EXPRESSION { }", nullptr},
        {"EXPRESSION { a; b; }", "Error: line: 2, syntax error, unexpected ID, expecting '}', \n"},
        {"EXPRESSION { int a; }", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Parse parse(in_operation(c.input));
        EXPECT_EQ(parse.result, 1);
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(errors, 1);
        if (c.out != nullptr) {
            EXPECT_EQ(parse.out, c.out);
        } else {
            // Where the list of expected tokens is not pinned, only the line and the start of the
            // message are checked.
            EXPECT_EQ(parse.out.rfind("Error: line: 2, syntax error, unexpected ", 0), 0u) << parse.out;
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
        {"OPERATION o { BEHAVIOR }", "Error: line: 1, syntax error, unexpected '}', expecting '{', \n"},
        {"OPERATION o { BEHAVIOR ( }", "Error: line: 1, syntax error, unexpected '}', expecting IN or OUT, \n"},
        {"OPERATION o { BEHAVIOR { }", "Error: line: 1, syntax error, unexpected '}', \n"},
        {"OPERATION o { BEHAVIOR { a = b; ", "Error: line: 1, syntax error, unexpected $end, expecting '}', \n"},
        {"OPERATION o { BEHAVIOR { a = b; } }", "Error: line: 1, syntax error, unexpected '}', expecting ';', \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Parse parse(c.input);
        EXPECT_EQ(parse.out, c.out);
    }
}

// Pipeline names go through the identifier rule: the most recent one is kept
// (until the operation's end clears it, which the syntax error keeps away).
TEST(GrammarCCode, PipelineNamesUpdateTheLastIdentifier) {
    // The ']' fails the parse after the BEHAVIOR section but before the operation's closing brace,
    // so the operation never ends. The identifier rule reads p, s and stall in that order, and
    // stall is left.
    Parse parse("OPERATION o { BEHAVIOR { PIPELINE(p.s).stall() }; ]");
    ASSERT_EQ(parse.result, 1);
    EXPECT_STREQ(instance_id, "stall");
}

}  // namespace
