// The raw capture of C code: what it holds, how it escapes, how it grows, and
// that it is usable whatever the input could be measured as.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "scanner_input.h"
#include "state.h"

namespace {

// The capture once every token of the text was read.
std::string captured_after(const std::string& text) {
    ScanInput input(text);
    while (yylex() != 0) {
    }
    return getBehavCode();
}

TEST(ScannerCapture, HoldsTokensAndBlanksFromTheKeywordOn) {
    const struct {
        const char* what;
        const char* input;
        const char* capture;
    } cases[] = {
        {"escaped", "x BEHAVIOR { if (a < b) c = a & b; }", "BEHAVIOR { if (a &lt; b) c = a &amp; b; }"},
        {"newlines and tabs kept", "BEHAVIOR {\n\ta >= b;\n}", "BEHAVIOR {\n\ta &gt;= b;\n}"},
        {"comments and dropped characters leave no blank", "BEHAVIOR a/*x*/b$c", "BEHAVIOR abc"},
        {"a later keyword starts afresh", "BEHAVIOR { a } EXPRESSION { b }", "EXPRESSION { b }"},
        {"#include captures the rest", "#include \"a<b>\" x", "#include \"a&lt;b&gt;\" x"},
        {"digraphs as written", "BEHAVIOR <% a %>", "BEHAVIOR &lt;% a %&gt;"},
        {"nothing before a keyword", "a < b", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(captured_after(c.input), c.capture);
    }
}

TEST(ScannerCapture, StopKeepsTheText) {
    ScanInput input("BEHAVIOR { a } b c");
    for (int i = 0; i < 4; ++i) yylex();
    behavSectionStop();
    while (yylex() != 0) {
    }
    EXPECT_EQ(std::string(getBehavCode()), "BEHAVIOR { a }");
    EXPECT_EQ(isBehavSection, 0);
}

// "<<" becomes eight characters and "&&" ten: the capture outgrows the file.
TEST(ScannerCapture, GrowsBeyondTheInputSize) {
    std::string body, expected;
    for (int i = 0; i < 5000; ++i) {
        body += " a = b << c && d;";
        expected += " a = b &lt;&lt; c &amp;&amp; d;";
    }
    const std::string text = "BEHAVIOR {" + body + " }";
    ScanInput input(text);
    EXPECT_EQ(getFSize(), static_cast<long>(text.size()));
    while (yylex() != 0) {
    }
    EXPECT_EQ(std::string(getBehavCode()), "BEHAVIOR {" + expected + " }");
}

TEST(ScannerCapture, EscapesMarkupCharactersOnly) {
    ScanInput input("");
    behavSectionStart();
    addBehavCode("<&>\"'x");
    addBehavCode("");
    addBehavCode("&amp;");
    EXPECT_EQ(std::string(getBehavCode()), "&lt;&amp;&gt;\"'x&amp;amp;");
}

// An empty file and a pipe cannot be measured; the capture works all the same.
TEST(ScannerCapture, UnmeasuredInputStillCaptures) {
    {
        ScanInput input("");
        EXPECT_EQ(getFSize(), 0);
        ASSERT_NE(getBehavCode(), nullptr);
        EXPECT_EQ(std::string(getBehavCode()), "");
        EXPECT_EQ(yylex(), 0);
    }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string text = "BEHAVIOR { a && b; }";
    ASSERT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fds[1]);
    FILE* pipe_input = fdopen(fds[0], "r");
    {
        ScanInput input(pipe_input);
        EXPECT_EQ(getFSize(), 0);
        while (yylex() != 0) {
        }
        EXPECT_EQ(std::string(getBehavCode()), "BEHAVIOR { a &amp;&amp; b; }");
    }
    std::fclose(pipe_input);
    EXPECT_EQ(getBehavCode(), nullptr);
}

}  // namespace
