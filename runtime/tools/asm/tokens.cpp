// The values of the tokens that the scanner of a generated assembler hands
// to its parser.
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "vesktool/assembler.h"

namespace {

// The value of a text of digits of the base alone, as few as cannot
// overflow (what the scanner hands over); false for any other text, which
// the C library then reads.
bool PlainDigits(const char* text, int base, unsigned long long* value) {
    const std::size_t most = base == 16 ? 16 : base == 2 ? 64 : 19;
    unsigned long long sum = 0;
    std::size_t count = 0;
    for (; text[count] != '\0'; ++count) {
        const char c = text[count];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0 || digit >= base || count == most) return false;
        sum = sum * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
    if (count == 0) return false;
    *value = sum;
    return true;
}

// The most decimal digits whose value is within 32 bits, whatever they are.
constexpr std::ptrdiff_t kShortDecimal = 9;

// The value of a short text of decimal digits alone, the most common
// number (a register's, an offset), read without looking for a base or a
// range; false for any other text.
bool ShortDecimal(const char* text, long long* value) {
    unsigned sum = 0;
    const char* digit = text;
    for (; digit - text < kShortDecimal && static_cast<unsigned>(*digit - '0') < 10; ++digit)
        sum = sum * 10 + static_cast<unsigned>(*digit - '0');
    if (digit == text || *digit != '\0') return false;
    *value = sum;
    return true;
}

}  // namespace

AsmNumber asm_number(const char* text) {
    bool negative = *text == '-';
    const char* digits = negative ? text + 1 : text;
    long long decimal = 0;
    if (ShortDecimal(digits, &decimal)) return AsmNumber{negative ? -decimal : decimal, true};
    int base = 10;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) base = 16;
    if (digits[0] == '0' && (digits[1] == 'b' || digits[1] == 'B')) base = 2;
    if (base != 10) digits += 2;
    unsigned long long magnitude = 0;
    bool overflow = false;
    if (!PlainDigits(digits, base, &magnitude)) {
        errno = 0;
        magnitude = std::strtoull(digits, nullptr, base);
        overflow = errno == ERANGE;
    }
    bool valid = !overflow && magnitude <= (negative ? 0x80000000ULL : 0xFFFFFFFFULL);
    long long value = valid ? static_cast<long long>(magnitude) : 0;
    return AsmNumber{negative ? -value : value, valid};
}
