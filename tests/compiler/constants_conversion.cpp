// Constant texts to values, with their diagnostics, and the numeric helpers
// of the declaration checks and the writer.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "constants.h"
#include "diagnostics_capture.h"
#include "scanner.h"
#include "state.h"

namespace {

const std::string kReal = "Error: line: 4, Real constant is not allowed\n";
const std::string kOverflow = "Warning: line: 4, Overflow in implicit constant conversion\n";

// The cases cover several forms. 0b and 0B mark binary and a leading zero octal. "09" gives 0, and
// the uL suffix is ignored. Values above LLONG_MAX give LLONG_MAX with a warning that does not
// count as an error. Reals print an error and count one. Character constants give 0.
TEST(ConstantsConversion, ConstToDec) {
    const struct {
        const char* text;
        long long value;
        std::string err;  // with the warning option
        int errors;
    } cases[] = {
        {"0b101", 5, "", 0},
        {"0B11", 3, "", 0},
        {"017", 15, "", 0},
        {"09", 0, "", 0},
        {"12uL", 12, "", 0},
        {"0x1FuL", 31, "", 0},
        {"0x7FFFFFFFFFFFFFFF", LLONG_MAX, "", 0},
        {"0x8000000000000000", LLONG_MAX, kOverflow, 0},
        {"99999999999999999999", LLONG_MAX, kOverflow, 0},
        {"0b1111111111111111111111111111111111111111111111111111111111111111", LLONG_MAX, kOverflow, 0},
        {"1.5", 10, kReal, 1},
        {"1.5e3", 10, kReal, 1},
        {"1e5", 1, kReal, 1},
        {"'a'", 0, "", 0},
        {"'b'", 0, "", 0},
    };
    // yylineno, _warning and errors are globals read or written by the conversion; they are reset
    // below so that later tests start from their defaults.
    yylineno = 4;
    _warning = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        errors = 0;
        char text[80];
        // The conversion gets a writable copy, and the text must come back unchanged.
        std::strcpy(text, c.text);
        long long value = 0;
        EXPECT_EQ(captured_stderr([&] { value = Const_to_dec(text); }), c.err);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(errors, c.errors);
        EXPECT_STREQ(text, c.text) << "the text stays as written";
    }
    _warning = 0;
    EXPECT_EQ(captured_stderr([] { Const_to_dec("0x8000000000000000"); }), "") << "a warning needs the option";
    yylineno = 1;
    errors = 0;
}

// constMinus1 returns the text of the value minus one, in decimal whatever the input base. "0"
// stays "0".
TEST(ConstantsConversion, ConstMinus1) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"8", "7"},
        {"0", "0"},
        {"1", "0"},
        {"0x10", "15"},
        {"017", "14"},
        // Longer than the text it replaces: the buffer grows.
        {"0xFFFFFFFFFF", "1099511627774"},
        {"0x8000000000000000", "9223372036854775806"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The call may return a different buffer, so the returned pointer is the one freed.
        char* text = strdup(c.text);
        text = constMinus1(text);
        EXPECT_STREQ(text, c.result);
        std::free(text);
    }
}

TEST(ConstantsConversion, DecimalText) {
    const struct {
        long long value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {-1, "-1"},
                 {1099511627774LL, "1099511627774"},
                 {LLONG_MAX, "9223372036854775807"},
                 {LLONG_MIN, "-9223372036854775808"}};
    for (const auto& c : cases) {
        // DECIMAL_CAPACITY must hold LLONG_MIN's 20 characters plus the terminator. The returned
        // count excludes the terminator.
        char text[DECIMAL_CAPACITY];
        EXPECT_EQ(decimal_text(c.value, text), std::strlen(c.text)) << c.text;
        EXPECT_STREQ(text, c.text);
    }
}

TEST(ConstantsConversion, PowersOfTwo) {
    // find_power is false for powers of two and true for anything else, including zero and every
    // negative value.
    for (long long v : {1LL, 2LL, 64LL, 1LL << 62}) EXPECT_FALSE(find_power(v)) << v;
    for (long long v : {0LL, 3LL, 6LL, -4LL, -1LL, LLONG_MIN, LLONG_MAX}) EXPECT_TRUE(find_power(v)) << v;

    const struct {
        long long e;
        long long value;
    } powers[] = {{0, 1}, {10, 1024}, {62, 1LL << 62}, {63, LLONG_MIN}, {1000, LLONG_MIN}, {-1, 0}};
    // power(e, 0) gives two to the e. Exponents of 63 and above give LLONG_MIN, and negative ones
    // give 0.
    for (const auto& p : powers) EXPECT_EQ(power(p.e, 0), p.value) << p.e;
}

// Each case checks power_long(hi, lo) against two to the (hi - lo + 1). So 7 and 0 give 256, and 3
// and 4 give 1. A result of two to the 63 or more, or a difference that overflows, sets overflow.
// The global is cleared before each case.
TEST(ConstantsConversion, PowerLong) {
    const struct {
        long long hi, lo;
        long long value;
        int overflow;
    } cases[] = {
        {7, 0, 256, 0},
        {61, 0, 1LL << 62, 0},
        {62, 0, LLONG_MIN, 1},
        {63, 0, LLONG_MIN, 1},
        {3, 4, 1, 0},
        {0, 5, 0, 0},
        {LLONG_MAX, LLONG_MIN, LLONG_MIN, 1},
        {LLONG_MIN, LLONG_MAX, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hi) + " " + std::to_string(c.lo));
        overflow = 0;
        EXPECT_EQ(power_long(c.hi, c.lo), c.value);
        EXPECT_EQ(overflow, c.overflow);
    }
    overflow = 0;
}

// For positive inputs each expected value is the floor of log2 of a / b in integer division. For
// example, 8 and 3 give quotient 2, hence 1.
TEST(ConstantsConversion, FindDiffrence) {
    const struct {
        long long a, b;
        int k;
    } cases[] = {
        {8, 1, 3},
        {8, 3, 1},
        {7, 2, 1},
        {2, 2, 0},
        {4, 2, 1},
        {1, 1, 0},
        {LLONG_MAX, 1, 62},
        // Callers pass a positive number of banks; anything else still ends.
        {8, 0, 4},
        {8, -3, 3},
        {-8, -10, 3},
        {-8, 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(find_diffrence(c.a, c.b), c.k) << c.a << " " << c.b;
}

}  // namespace
