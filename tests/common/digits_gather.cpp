// Eight binary digits read as their bits at once: every pattern gives the bits
// its digits spell, the first the highest, wherever the digits lie; any other
// character is told from a digit.
#include <gtest/gtest.h>

#include <string>

#include "vesk_digits.h"

namespace {

TEST(DigitsGather, EveryPatternOfEightDigits) {
    for (unsigned pattern = 0; pattern < 256; ++pattern) {
        // Behind one character, so that the read is not on an aligned address.
        std::string digits = "#";
        for (int bit = 7; bit >= 0; --bit) digits += (pattern >> bit & 1u) ? '1' : '0';
        const std::uint64_t bytes = VeskDigits::Bytes(digits.data() + 1);
        EXPECT_EQ(VeskDigits::Stray(bytes), 0u) << digits;
        EXPECT_EQ(VeskDigits::Gathered(bytes), pattern) << digits;
        EXPECT_EQ(VeskDigits::Gather(digits.data() + 1), pattern) << digits;
    }
}

// A character next to the digits' own, in any of the eight places.
TEST(DigitsGather, OtherCharactersAreNoDigits) {
    for (char c : {'/', '2', 'x', ' ', '\0'}) {
        for (std::size_t at = 0; at < 8; ++at) {
            std::string digits(8, '1');
            digits[at] = c;
            EXPECT_NE(VeskDigits::Stray(VeskDigits::Bytes(digits.data())), 0u) << at << " " << int(c);
        }
    }
}

}  // namespace
