// The catalogue prints each text with exactly the arguments it converts, and
// the call conventions decide about printing and the error flag by kind.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "diagnostics.h"
#include "diagnostics_capture.h"
#include "state.h"

namespace {

struct Case {
    int code;
    int line;
    const char* name;
    long long value;
    const char* expected;
};

const Case kCases[] = {
    {2, 7, nullptr, 0, "Error: line: 7, Division by zero.\n"},
    {3, 4, "r0", 0, "Error: line: 4, Identifier 'r0' was declared.\n"},
    // A null name never reaches %s.
    {31, 2, nullptr, 0, "Error: line: 2, Source '' is not declared.\n"},
    // Name and value both printed.
    {8, 12, "rom", 16, "Error: line: 12, SIZE of source 'rom' must be multiple of '16'.\n"},
    // A value without a name: a name given by the caller must not shift the arguments.
    {16, 3, "ignored", 8, "Error: line: 3, Block size must be same size as bit width. Bit width is '8'.\n"},
    {47, 9, nullptr, -2, "Error: line: 9, PAGE '-2' was used.\n"},
    {86, 1, nullptr, LLONG_MAX, "Error: line: 1, Duplicite case value '9223372036854775807'.\n"},
    {90, 5, nullptr, LLONG_MIN, "Warning: line: 5, Source index '-9223372036854775808' is not in SIZE of memory.\n"},
    // Texts that take neither name nor value, whatever is passed.
    {58, 6, "cache", 17, "Error: line: 6, Size of block connected sourse must be same as cache.\n"},
    {74, 2, "bus", 0, "Error: line: 2, Resource index in MEMORY_MAP is bigger as bus width.\n"},
    // The irregular heads.
    {23, 5, "r", 0, "Warning: line: 5,  For source 'r' parametr LATENCY is not declared - implicitly set in 1,1\n"},
    {59, 30, nullptr, 0, "Error: line :30, Identifier 'defaultmap' for mapping memory is not declared.\n"},
    {60, 30, nullptr, 0, "Error: Identifier 'defaultmap' must be used only for mapping memory\n"},
    {97, 11, "main", 0,
     "Warning: line: 11, OPERATION 'main' has not ACTIVATION or CODINGROOT section. Simulation is "
     "not possible.\n"},
    // The value selects the text.
    {79, 8, "m", 1, "Error: line: 8, Parametr SIZE is not declared in MEMORY 'm'.\n"},
    {79, 8, "m", 3, "Error: line: 8, Parametr SIZE is not declared in CACHE 'm'.\n"},
    {80, 8, "a", 1, "Error: line: 8, Parametr BLOCKSIZE is is not declared in MEMORY 'a'.\n"},
    {80, 8, "a", 2, "Error: line: 8, Parametr BLOCKSIZE is not declared in RAM 'a'.\n"},
    {80, 8, "a", 3, "Error: line: 8, Parametr BLOCKSIZE is is not declared in CACHE 'a'.\n"},
    {80, 8, "a", 4, "Error: line: 8, Parametr BLOCKSIZE is is not declared in BUS 'a'.\n"},
    {81, 8, "a", 2, "Error: line: 8, Parametr FLAGS is not declared in RAM 'a'.\n"},
    {82, 8, "c", 3, "Error: line: 8, Parametr WRITEBUFSIZE is not declared in CACHE 'c'.\n"},
    {85, 2, "op", 2,
     "Error: line: 2, CODING section could not be declared in OPERATION 'op' because of "
     "CODINGROOT section..\n"},
    // Selectors and codes without a text print nothing.
    {82, 8, "c", 1, ""},
    {79, 8, "m", 4, ""},
    {85, 2, "op", 0, ""},
    {0, 1, "x", 0, ""},
    {1, 1, "x", 0, ""},
    {55, 1, "x", 0, ""},
    {102, 1, "x", 0, ""},
    {-3, 1, "x", 0, ""},
};

TEST(DiagnosticsCatalogue, PrintsEachTextWithItsOwnArguments) {
    for (const Case& c : kCases) {
        std::string got = captured_stderr([&] { SemanticError(c.code, c.line, c.name, c.value); });
        EXPECT_EQ(got, c.expected) << "code " << c.code << " value " << c.value;
    }
}

// Every text converts at most a line, a name and a value, each once and in
// that order, and is one line with the head of its kind.
TEST(DiagnosticsCatalogue, EveryTextIsWellFormed) {
    int texts = 0;
    for (int code = -1; code <= 105; ++code) {
        for (long long value = 0; value <= 4; ++value) {
            const char* f = diag_format(code, value);
            if (!f) continue;
            ++texts;
            std::string s = f;
            SCOPED_TRACE("code " + std::to_string(code) + ": " + s);
            EXPECT_TRUE(s.rfind("Error: ", 0) == 0 || s.rfind("Warning: ", 0) == 0);
            EXPECT_EQ(s.find('\n'), s.size() - 1);
            std::string order;
            for (size_t i = 0; i < s.size(); ++i) {
                if (s[i] != '%') continue;
                std::string conv = s.substr(i + 1, 3);
                if (conv[0] == 'd')
                    order += 'd';
                else if (conv[0] == 's')
                    order += 's';
                else if (conv == "lld")
                    order += 'v';
                else
                    ADD_FAILURE() << "unexpected conversion";
            }
            EXPECT_TRUE(order == "" || order == "d" || order == "ds" || order == "dv" || order == "dsv") << order;
        }
    }
    EXPECT_GT(texts, 0);
}

struct Convention {
    int code;
    int warning_option;
    bool printed;
    bool sets_error;
};

const Convention kConventions[] = {
    {2, 0, true, true},                            // error
    {2, 1, true, true},    {23, 0, false, false},  // warning without the option
    {23, 1, true, false},                          // warning with it
    {97, 0, true, false},                          // the warning that is always printed
    {82, 0, false, true},                          // an error whose selector has no text still counts
    {62, 1, false, false},                         // no such code
};

TEST(DiagnosticsCatalogue, ErrorsSetTheFlagAndWarningsNeedTheOption) {
    for (const Convention& c : kConventions) {
        errors = 0;
        _warning = c.warning_option;
        std::string got = captured_stderr([&] { diag_name_value(c.code, 1, "x", 1); });
        EXPECT_EQ(!got.empty(), c.printed) << "code " << c.code;
        EXPECT_EQ(errors, c.sets_error ? 1 : 0) << "code " << c.code;
    }
    errors = 0;
    _warning = 0;
}

TEST(DiagnosticsCatalogue, ShapeFunctionsPassTheirArguments) {
    errors = 0;
    EXPECT_EQ(captured_stderr([] { diag(12, 3); }), "Error: line: 3, Low index must be lower.\n");
    EXPECT_EQ(captured_stderr([] { diag_name(66, 4, "s1"); }), "Error: line: 4, State 's1' was declared.\n");
    EXPECT_EQ(captured_stderr([] { diag_value(47, 5, 2); }), "Error: line: 5, PAGE '2' was used.\n");
    EXPECT_EQ(errors, 1);
    errors = 0;
}

}  // namespace
