// Operand values as binary digits, with the truncation warnings, for every
// width a caller can pass; the copies of literals and names.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "child.h"
#include "kivra/utils.h"

namespace {

// One conversion: the signedness chooses ConvSignToBin or ConvUnsignToBin, and the expected digits
// on stdout and warning on stderr are compared exactly.
struct Conversion {
    bool isSigned;
    // long long holds both 0xFFFFFFFF and INT_MIN; the test casts to unsigned int or int at the
    // call.
    long long value;
    int width;
    const char* digits;
    const char* warning;  // the diagnostic line, or ""
};

// Example row: -20 is ...11101100, whose low 4 bits 1100 read as -4. Widths above 32 are extended
// with sign or zeros, and widths of 0 or below give no digits, with a warning unless the value is
// 0.
const Conversion kConversions[] = {
    {false, 5, 3, "101", ""},
    {false, 9, 3, "001",
     "f:1: Warning: unsigned number 9 (0x9) does not fit into 3 bits, value was truncated to 1 (0x1).\n"},
    {false, 0xFFFFFFFF, 32, "11111111111111111111111111111111", ""},
    {false, 0x80000000, 31, "0000000000000000000000000000000",
     "f:1: Warning: unsigned number 2147483648 (0x80000000) does not fit into 31 bits, value was truncated to 0 "
     "(0x0).\n"},
    {false, 6, 40, "0000000000000000000000000000000000000110", ""},
    {false, 0, 0, "", ""},
    {false, 1, 0, "",
     "f:1: Warning: unsigned number 1 (0x1) does not fit into 0 bits, value was truncated to 0 (0x0).\n"},
    {false, 1, -3, "",
     "f:1: Warning: unsigned number 1 (0x1) does not fit into -3 bits, value was truncated to 0 (0x0).\n"},
    {true, -3, 4, "1101", ""},
    {true, -20, 4, "1100",
     "f:1: Warning: signed number -20 (0xFFFFFFEC) does not fit into 4 bits, value was truncated to -4 "
     "(0xFFFFFFFC).\n"},
    {true, 20, 4, "0100",
     "f:1: Warning: signed number 20 (0x14) does not fit into 4 bits, value was truncated to 4 (0x4).\n"},
    {true, 1, 1, "0",
     "f:1: Warning: signed number 1 (0x1) does not fit into 1 bits, value was truncated to 0 (0x0).\n"},
    {true, -1, 1, "1", ""},
    {true, INT_MIN, 32, "10000000000000000000000000000000", ""},
    {true, INT_MAX, 32, "01111111111111111111111111111111", ""},
    {true, INT_MIN, 31, "1000000000000000000000000000000",
     "f:1: Warning: signed number -2147483648 (0x80000000) does not fit into 31 bits, value was truncated to "
     "-1073741824 (0xC0000000).\n"},
    {true, -2, 36, "111111111111111111111111111111111110", ""},
    {true, 5, 33, "000000000000000000000000000000101", ""},
    {true, 0, 0, "", ""},
    {true, -1, 0, "",
     "f:1: Warning: signed number -1 (0xFFFFFFFF) does not fit into 0 bits, value was truncated to 0 (0x0).\n"},
};

class ConversionRow : public testing::TestWithParam<Conversion> {};

TEST_P(ConversionRow, DigitsAndWarning) {
    const Conversion& c = GetParam();
    // The conversion runs in a child so its stdout and its stderr warning, prefixed with the name
    // set by SetFileName, can be captured separately.
    const harness::Result r = harness::RunInChild([&] {
        CUtils utils;
        utils.SetFileName("f");
        char* digits = c.isSigned ? utils.ConvSignToBin(static_cast<int>(c.value), c.width)
                                  : utils.ConvUnsignToBin(static_cast<unsigned int>(c.value), c.width);
        std::printf("%s", digits);
        // The test takes the returned text and releases it with std::free.
        std::free(digits);
    });
    EXPECT_EQ(r.out, c.digits);
    EXPECT_EQ(r.err, c.warning);
}

// Into the caller's buffer of exactly width + 1 bytes, as into a new text.
TEST_P(ConversionRow, IntoBuffer) {
    const Conversion& c = GetParam();
    const harness::Result r = harness::RunInChild([&] {
        CUtils utils;
        utils.SetFileName("f");
        // width + 1 bytes leave room for the terminator, and at least one byte is given for widths
        // of 0 or below; the 'x' fill would show any byte left unwritten.
        std::string buffer(static_cast<std::size_t>(c.width > 0 ? c.width : 0) + 1, 'x');
        char* digits = c.isSigned ? utils.ConvSignToBin(static_cast<int>(c.value), c.width, buffer.data())
                                  : utils.ConvUnsignToBin(static_cast<unsigned int>(c.value), c.width, buffer.data());
        // The expected digits match only when the returned pointer is the caller's buffer.
        std::printf("%s", digits == buffer.data() ? digits : "<elsewhere>");
    });
    EXPECT_EQ(r.out, c.digits);
    EXPECT_EQ(r.err, c.warning);
}

// "signed_minus20_in_4_bits" and the like.
std::string RowName(const testing::TestParamInfo<Conversion>& row) {
    // A '-' cannot appear in a test name, so -20 in 4 bits becomes "signed_minus20_in_4_bits" and
    // width -3 becomes "minus3".
    auto number = [](long long n) { return n < 0 ? "minus" + std::to_string(-n) : std::to_string(n); };
    const Conversion& c = row.param;
    return std::string(c.isSigned ? "signed_" : "unsigned_") + number(c.value) + "_in_" + number(c.width) + "_bits";
}

INSTANTIATE_TEST_SUITE_P(Rows, ConversionRow, testing::ValuesIn(kConversions), RowName);

// Copies the text and frees it, spelling a null pointer "<null>" so null and empty can be told
// apart.
std::string Taken(char* text) {
    const std::string copy = text ? text : "<null>";
    std::free(text);
    return copy;
}

TEST(TextCopies, LiteralsAndNames) {
    // StringDup drops the first and last character ("\"abc\"" gives abc, "x" gives empty), keeps
    // "" as an empty text and returns null for null; SymbolDup returns null for both "" and null,
    // and both free functions accept null.
    EXPECT_EQ(Taken(CUtils::StringDup("\"abc\"")), "abc");
    EXPECT_EQ(Taken(CUtils::StringDup("x")), "");
    EXPECT_EQ(Taken(CUtils::StringDup("")), "");
    EXPECT_EQ(Taken(CUtils::StringDup(nullptr)), "<null>");
    EXPECT_EQ(Taken(CUtils::SymbolDup("label")), "label");
    EXPECT_EQ(Taken(CUtils::SymbolDup("")), "<null>");
    EXPECT_EQ(Taken(CUtils::SymbolDup(nullptr)), "<null>");
    CUtils::StringFree(nullptr);
    CUtils::SymbolFree(nullptr);
}

}  // namespace
