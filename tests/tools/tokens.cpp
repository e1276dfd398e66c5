// The token values of the generated assemblers' support code.
#include <gtest/gtest.h>

#include <string>

#include "vesktool/assembler.h"

namespace {

TEST(AssemblerTokens, NumbersOfEveryBaseAndTheirRange) {
    const struct {
        const char* text;
        long long value;
        bool valid;
    } kCases[] = {
        {"0", 0, true},
        {"-0", 0, true},
        {"42", 42, true},
        // Nine decimal digits and ten, on both sides of the shortest way.
        {"999999999", 999999999, true},
        {"-999999999", -999999999, true},
        {"4294967295", 0xFFFFFFFFLL, true},
        {"4294967296", 0, false},
        {"-2147483648", -2147483648LL, true},
        {"-2147483649", 0, false},
        {"007", 7, true},
        {"0x2A", 42, true},
        {"0X2a", 42, true},
        {"0b101", 5, true},
        {"-3", -3, true},
        {"-0x80000000", -0x80000000LL, true},
        {"0xFFFFFFFF", 0xFFFFFFFFLL, true},
        {"-0x80000001", 0, false},
        {"0x100000000", 0, false},
        {"99999999999999999999999", 0, false},
        // Longer than the digits read without the C library, the same either way.
        {"0000000000000000000042", 42, true},
        {"0x00000000000000000000FF", 255, true},
        {"0b00000000000000000000000000000000000000000000000000000000000000000101", 5, true},
        {"9999999999999999999", 0, false},
        {"18446744073709551616", 0, false},
        {"0b111111111111111111111111111111111", 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const AsmNumber number = asm_number(c.text);
        EXPECT_EQ(number.m_bValid, c.valid);
        EXPECT_EQ(number.m_nValue, c.value);
    }
}

}  // namespace
