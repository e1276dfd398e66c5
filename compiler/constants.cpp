// Conversion of constant texts and the 32-bit arithmetic of constant expressions.
#include "constants.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "diagnostics.h"
#include "scanner.h"
#include "state.h"
#include "vesk/vesk_assert.h"

namespace {

// The value a real constant stands for once it was reported.
constexpr long long REAL_CONSTANT_VALUE = 10;

bool contains(const char* text, char c) { return std::strchr(text, c) != nullptr; }

}  // namespace

// errno is cleared first so that an ERANGE seen below comes from this call's strtoll. A point
// reports 56 and fixes the value at 10.
long long Const_to_dec(const char* text) {
    errno = 0;
    long long value = 0;
    bool converted = false;
    bool point = false;
    bool too_big = false;
    if (contains(text, '.')) {
        diag(56, yylineno);
        value = REAL_CONSTANT_VALUE;
        converted = true;
        point = true;
    }
    // The 'b' and 'e' tests run only for texts without an x, because b and e are hexadecimal
    // digits: "0x1b" is never read as binary.
    if (!contains(text, 'x') && !contains(text, 'X')) {
        if (contains(text, 'b') || contains(text, 'B')) {
            // Skips the two-character "0b" prefix; a text shorter than two characters converts as
            // the empty string, giving 0.
            const char* digits = std::strlen(text) >= 2 ? text + 2 : "";
            value = std::strtoll(digits, nullptr, 2);
            converted = true;
            if (errno == ERANGE) too_big = true;
        }
        // An exponent without a point reports 56 but still converts below, where strtoll stops at
        // the 'e': "1e5" gives 1.
        if ((contains(text, 'e') || contains(text, 'E')) && !point) diag(56, yylineno);
    }
    if (!converted) {
        // Base 0 lets strtoll take a leading 0 as octal and 0x as hexadecimal; on ERANGE it
        // returns LLONG_MAX or LLONG_MIN.
        value = std::strtoll(text, nullptr, 0);
        if (errno == ERANGE) too_big = true;
    }
    if (too_big) diag(57, yylineno);
    return value;
}

unsigned decimal_text(long long value, char* out) {
    // Digits from the last one on, of the magnitude as unsigned, so that the
    // most negative value has one too.
    unsigned long long magnitude = value < 0 ? 0 - static_cast<unsigned long long>(value) : value;
    char digits[DECIMAL_CAPACITY];
    unsigned n = 0;
    // do-while, so a value of 0 still writes "0"; -42 collects "24", writes "-42" and returns 3.
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    unsigned length = 0;
    if (value < 0) out[length++] = '-';
    while (n > 0) out[length++] = digits[--n];
    out[length] = '\0';
    return length;
}

long long const_minus1_value(const char* text) {
    long long value = std::strtoll(text, nullptr, 0);
    return value > 0 ? value - 1 : value;
}

char* constMinus1(char* text) {
    char decimal[DECIMAL_CAPACITY];
    size_t length = decimal_text(const_minus1_value(text), decimal);
    // The decimal can be longer than the text: "0x7FFFFFFFFFFFFFFF" (18 characters) becomes
    // 9223372036854775806 (19 characters).
    if (length > std::strlen(text)) {
        char* grown = static_cast<char*>(std::realloc(text, length + 1));
        VESK_ASSERT("veskc", grown != nullptr);
        text = grown;
    }
    // Copies the NUL too.
    std::memcpy(text, decimal, length + 1);
    return text;
}

bool find_power(long long v) {
    if (v == 0) return true;  // halving 0 never reaches 1
    while (v % 2 == 0 && v != 1) v /= 2;
    return v != 1;
}

long long power(long long e, int) {
    if (e < 0) return 0;
    // 1LL << 62 is the largest power that fits; shifting into the sign bit is avoided.
    if (e >= 63) return LLONG_MIN;
    return 1LL << e;
}

long long power_long(long long hi, long long lo) {
    // n = hi - lo + 1 may not fit in 64 bits; only its range matters.
    long long result;
    if (hi >= lo) {
        // The difference is taken unsigned so that extreme bounds wrap instead of overflowing;
        // span <= 61 means n <= 62. hi = 7, lo = 0 gives 256.
        unsigned long long span = static_cast<unsigned long long>(hi) - static_cast<unsigned long long>(lo);
        result = span <= 61 ? 1LL << (span + 1) : LLONG_MIN;
    } else {
        // hi < lo: n is 0 only when lo is hi + 1, giving 1; any smaller n gives 0.
        bool n_is_zero = static_cast<unsigned long long>(lo) - static_cast<unsigned long long>(hi) == 1;
        result = n_is_zero ? 1 : 0;
    }
    if (result < 0) overflow = 1;
    return result;
}

// a = 20, b = 3: h goes 10, 5, 2 with k 1, 2, 3; 2 != 3 gives 2, as 20 / 4 >= 3 > 20 / 8.
int find_diffrence(long long a, long long b) {
    long long h = a / 2;
    if (h < b) return 0;
    int k = 1;
    while (h > b && h != 0) {
        h /= 2;
        k += 1;
    }
    return h == b ? k : k - 1;
}

// Keeps only the low 32 bits: 0x100000001 gives 1.
int constexpr_value(const char* text) { return static_cast<int>(static_cast<uint32_t>(Const_to_dec(text))); }

int const_neg(int a) { return static_cast<int>(0u - static_cast<unsigned>(a)); }

// The arithmetic is done in unsigned so that overflow wraps instead of being undefined.
int const_add(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }

int const_sub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }

int const_mul(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b)); }

namespace {

bool divisor_is_zero(int b) {
    if (b != 0) return false;
    diag(2, yylineno);
    error_const = 1;
    return true;
}

}  // namespace

int const_div(int a, int b) {
    if (divisor_is_zero(b)) return a;
    // INT_MIN / -1 overflows int, so it is answered directly.
    if (a == INT_MIN && b == -1) return INT_MIN;
    return a / b;
}

int const_mod(int a, int b) {
    if (divisor_is_zero(b)) return a;
    if (a == INT_MIN && b == -1) return 0;
    return a % b;
}

// Shifting the unsigned form keeps a negative a defined; b = 33 shifts by 1.
int const_shl(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) << (b & 31)); }

int const_shr(int a, int b) { return a >> (b & 31); }
