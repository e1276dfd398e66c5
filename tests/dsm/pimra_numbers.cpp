// The number texts of the disassembler text library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "pimra/utils.h"

namespace {

// The text, freed as the caller must.
std::string Taken(char* text) {
    // The copy is taken before std::free, so the returned string owns its characters and the
    // comparison never reads the released buffer.
    std::string copy = text;
    std::free(text);
    return copy;
}

// The signed cases follow one rule: when bit width-1 is set the value counts as negative from that
// bit up, so 0x12 in 5 bits, bit 4 set, is 18 - 32 = -14 and 0x1FF in 8 bits is -1; when that bit
// is clear the whole value prints unsigned, so 0x100 in 8 bits stays 256.
TEST(PimraNumbers, Texts) {
    struct Case {
        // Each call makes a fresh buffer, so a case's text exists only while the loop checks it.
        std::function<char*()> make;
        const char* text;
    };
    const Case cases[] = {
        {[] { return CUtils::sigtos(0xFF, 8); }, "-1"},
        {[] { return CUtils::sigtos(0x80, 8); }, "-128"},
        {[] { return CUtils::sigtos(0x7F, 8); }, "127"},
        {[] { return CUtils::sigtos(0x1FF, 8); }, "-1"},
        {[] { return CUtils::sigtos(0x100, 8); }, "256"},
        {[] { return CUtils::sigtos(0x80000000u, 32); }, "-2147483648"},
        {[] { return CUtils::sigtos(0xFFFFFFFFu, 32); }, "-1"},
        {[] { return CUtils::sigtos(0x7FFFFFFF, 32); }, "2147483647"},
        {[] { return CUtils::sigtos(1, 1); }, "-1"},
        {[] { return CUtils::sigtos(0x12, 5); }, "-14"},
        // No sign bit within the value: the unsigned text.
        {[] { return CUtils::sigtos(0xFFFFFFFFu, 0); }, "4294967295"},
        {[] { return CUtils::sigtos(0xFFFFFFFFu, 33); }, "4294967295"},
        {[] { return CUtils::sigtos(0x80000000u, 1000); }, "2147483648"},
        {[] { return CUtils::unsigtos(0); }, "0"},
        {[] { return CUtils::unsigtos(4294967295u); }, "4294967295"},
        {[] { return CUtils::unsigtos(1000); }, "1000"},
        {[] { return CUtils::dectohexs(255); }, "0xFF"},
        {[] { return CUtils::dectohexs(0); }, "0x0"},
        {[] { return CUtils::dectohexs(0xDEADBEEFu); }, "0xDEADBEEF"},
        {[] { return CUtils::dectobins(5); }, "0b101"},
        {[] { return CUtils::dectobins(0); }, "0b0"},
        {[] { return CUtils::dectobins(0xFFFFFFFFu); }, "0b11111111111111111111111111111111"},
    };
    for (const Case& c : cases) EXPECT_EQ(Taken(c.make()), c.text);
}

TEST(PimraNumbers, ReverseInPlace) {
    // The empty text shows that a zero-length string is left as it is; mystrrev works on the
    // string's own characters through data().
    for (const auto& [text, reversed] : {std::pair<std::string, std::string>{"abc", "cba"}, {"ab", "ba"}, {"", ""}}) {
        std::string buffer = text;
        CUtils::mystrrev(buffer.data());
        EXPECT_EQ(buffer, reversed);
    }
}

}  // namespace
