#include "pimra/utils.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "vesk/vesk_assert.h"

namespace {

// The binary digits of the largest value.
constexpr std::size_t kMaxDigits = 32;

// prefix followed by the digits of v in the base: built least significant
// digit first, then turned round. The base is a constant of each use, so
// that no digit costs a division.
template <unsigned int base>
char* NumberText(unsigned int v, const char* prefix) {
    static const char kDigits[] = "0123456789ABCDEF";
    char digits[kMaxDigits];
    std::size_t count = 0;
    do {
        digits[count++] = kDigits[v % base];
        v /= base;
    } while (v != 0);
    const std::size_t prefixLength = std::strlen(prefix);
    char* text = static_cast<char*>(std::malloc(prefixLength + count + 1));
    VESK_ASSERT("dsmknittingalg", text != NULL);
    std::memcpy(text, prefix, prefixLength);
    std::memcpy(text + prefixLength, digits, count);
    text[prefixLength + count] = '\0';
    CUtils::mystrrev(text + prefixLength);
    return text;
}

}  // namespace

void CUtils::mystrrev(char* text) {
    if (text) std::reverse(text, text + std::strlen(text));
}

char* CUtils::unsigtos(unsigned int v) { return NumberText<10>(v, ""); }

char* CUtils::sigtos(unsigned int v, unsigned int n) {
    constexpr unsigned int kBits = 32;
    if (n == 0 || n > kBits || ((v >> (n - 1)) & 1u) == 0) return unsigtos(v);
    const unsigned int mask = n == kBits ? ~0u : (1u << n) - 1;
    return NumberText<10>((0u - (v & mask)) & mask, "-");
}

char* CUtils::dectohexs(unsigned int v) { return NumberText<16>(v, "0x"); }

char* CUtils::dectobins(unsigned int v) { return NumberText<2>(v, "0b"); }
