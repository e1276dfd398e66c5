// Decimal and base-2 conversions of the numbers in an object file.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <stdexcept>
#include <string>

#include "objectfile/exceptions.h"
#include "objectfile/int.h"

using ObjectFile::Int;

namespace {

// Each row of the parse table expects one of three outcomes: a value, an
// ObjectFile::invalid_format throw, or a std::overflow_error throw.
enum class Fails { No, Format, Range };

TEST(IntParse, BoundsAndFormats) {
    struct Case {
        std::string text;
        int base;
        Fails fails;
        int value;
    };
    // These rows set the edge rules. Empty text parses as 0, and a leading space or sign is
    // accepted. Trailing whitespace, a lone sign, a hex prefix or an embedded zero byte is a
    // format error. One past INT_MAX or INT_MIN is a range error. In base 2, 31 ones read as
    // INT_MAX and 32 ones overflow, so base-2 text is read as a magnitude rather than a
    // two's-complement pattern.
    const Case cases[] = {
        {"", 10, Fails::No, 0},
        {"-1", 10, Fails::No, -1},
        {"+5", 10, Fails::No, 5},
        {" 7", 10, Fails::No, 7},
        {"2147483647", 10, Fails::No, INT_MAX},
        {"-2147483648", 10, Fails::No, INT_MIN},
        {"2147483648", 10, Fails::Range, 0},
        {"-2147483649", 10, Fails::Range, 0},
        {"99999999999999999999999", 10, Fails::Range, 0},
        {"7 ", 10, Fails::Format, 0},
        {"7\t", 10, Fails::Format, 0},
        {"12a", 10, Fails::Format, 0},
        {"-", 10, Fails::Format, 0},
        {" ", 10, Fails::Format, 0},
        {"0x10", 10, Fails::Format, 0},
        {std::string("1\0", 2), 10, Fails::Format, 0},
        {"0110", 2, Fails::No, 6},
        {"1111111111111111111111111111111", 2, Fails::No, INT_MAX},
        {"11111111111111111111111111111111", 2, Fails::Range, 0},
        {"102", 2, Fails::Format, 0},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the text and base to every failure raised in this iteration, so a
        // failing row can be told apart from the others.
        SCOPED_TRACE("'" + c.text + "' base " + std::to_string(c.base));
        switch (c.fails) {
            case Fails::No:
                EXPECT_EQ(Int::Parse(c.text, c.base), c.value);
                break;
            case Fails::Format:
                try {
                    Int::Parse(c.text, c.base);
                    // ADD_FAILURE is reached only when Parse returns normally, which makes a
                    // missing throw count as a failure.
                    ADD_FAILURE();
                } catch (const ObjectFile::invalid_format& e) {
                    EXPECT_STREQ(e.what(), "Invalid format of number");
                }
                break;
            case Fails::Range:
                try {
                    Int::Parse(c.text, c.base);
                    ADD_FAILURE();
                } catch (const std::overflow_error& e) {
                    EXPECT_STREQ(e.what(), "Number is out of range");
                }
                break;
        }
    }
}

TEST(IntParse, EarlierErrorIndicationDoesNotCount) {
    // A stale ERANGE left in errno by earlier work must not make Parse, the text constructor or
    // ToString report overflow; only the current conversion's own outcome may count.
    errno = ERANGE;
    EXPECT_EQ(Int::Parse("5", 10), 5);
    EXPECT_EQ(Int("42").Value(), 42);
    EXPECT_EQ(Int(-7).ToString(), "-7");
}

TEST(IntToString, DecimalAndBase2Texts) {
    struct Case {
        int value;
        int base;
        int width;
        std::string text;
    };
    // In base 2 the first of the width digits is the sign and the rest are the width-1 low bits,
    // sign-extended past 32. For example, 4 in 3 digits is sign 0 then the low bits 00, and
    // INT_MIN in 33 digits is sign 1, then bit 31, then 31 zeros. Base 10 ignores the width, as 5
    // with width 7 shows.
    const Case cases[] = {
        {0, 10, 0, "0"},
        {5, 10, 7, "5"},
        {INT_MIN, 10, 0, "-2147483648"},
        {-56, 2, 8, "11001000"},
        {5, 2, 4, "0101"},
        {200, 2, 8, "01001000"},  // sign digit 0, then the seven low bits
        {4, 2, 3, "000"},
        {-1, 2, 3, "111"},
        {-1, 2, 1, "1"},
        {-1, 2, 0, ""},
        {INT_MIN, 2, 32, "1" + std::string(31, '0')},
        // wider than the value: the sign repeats
        {INT_MIN, 2, 33, "11" + std::string(31, '0')},
        {-2, 2, 34, std::string(33, '1') + "0"},
        {5, 2, 40, std::string(37, '0') + "101"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Int::ToString(c.value, c.base, c.width), c.text)
            << c.value << " base " << c.base << " width " << c.width;
}

TEST(IntToString, UnsignedTexts) {
    EXPECT_EQ(Int::ToString(5u, 2, 4), "0101");
    EXPECT_EQ(Int::ToString(4294967295u, 10, 0), "4294967295");
    // An unsigned value always has sign digit 0 and is zero-extended. 0x80000000u in 34 digits is
    // therefore 0, then a padding 0, then its 32 bits: 1 and 31 zeros.
    EXPECT_EQ(Int::ToString(0x80000000u, 2, 34), "001" + std::string(31, '0'));
}

TEST(IntToString, NegativeWidthIsRefused) {
    // Both overloads refuse any negative width with std::invalid_argument, down to INT_MIN.
    for (const int width : {-1, INT_MIN}) {
        EXPECT_THROW(Int::ToString(1, 2, width), std::invalid_argument);
        EXPECT_THROW(Int::ToString(1u, 2, width), std::invalid_argument);
    }
}

TEST(IntToStringDeathTest, OtherBasesAreAnInternalFault) {
    // A base other than 10 or 2 is a failed assertion that ends the process, not an exception. The
    // pattern needs utils before the asserted condition, with the || escaped for the regex.
    EXPECT_DEATH(Int::ToString(1, 16, 0), "utils.*base == 10 \\|\\| base == 2");
}

}  // namespace
