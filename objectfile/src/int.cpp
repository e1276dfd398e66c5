#include "objectfile/int.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "objectfile/exceptions.h"
#include "utils_texts.h"
#include "vesk/vesk_assert.h"

namespace ObjectFile {

namespace {

constexpr int kValueBits = 32;

void CheckWidth(int width) {
    if (width < 0) throw std::invalid_argument(UtilsTexts::kNegativeArgument);
}

// Digit k from the right is bit k of the value; bits above the word are 0.
std::string ToBinUnsigned(unsigned int value, int width) {
    CheckWidth(width);
    std::string digits(static_cast<std::string::size_type>(width), '0');
    for (int k = 0; k < width && k < kValueBits; ++k)
        if ((value >> k) & 1u) digits[static_cast<std::string::size_type>(width - 1 - k)] = '1';
    return digits;
}

// The first digit is the sign; the others from the right are bits 0 to width-2.
// Bits above the word repeat the sign, as the value widened would have them.
std::string ToBinSigned(int value, int width) {
    CheckWidth(width);
    if (width == 0) return std::string();
    const char sign = value < 0 ? '1' : '0';
    std::string digits(static_cast<std::string::size_type>(width), sign);
    const unsigned int bits = static_cast<unsigned int>(value);
    for (int k = 0; k < width - 1 && k < kValueBits; ++k)
        digits[static_cast<std::string::size_type>(width - 1 - k)] = ((bits >> k) & 1u) ? '1' : '0';
    return digits;
}

}  // namespace

Int::Int(const std::string& text) : m_nValue(Parse(text, 10)) {}

std::string Int::ToString() const { return ToString(m_nValue, 10, 0); }

int Int::Parse(const std::string& text, int base) {
    VESK_ASSERT("utils", base == 0 || (base >= 2 && base <= 36));
    const char* begin = text.c_str();
    char* end = nullptr;
    // Only this conversion's own overflow counts, not what an earlier call left.
    errno = 0;
    const long value = std::strtol(begin, &end, base);
    const bool overflow = errno == ERANGE;
    if (end != begin + text.size()) throw invalid_format(UtilsTexts::kNumberFormat);
    if (overflow || value < INT_MIN || value > INT_MAX) throw std::overflow_error(UtilsTexts::kNumberRange);
    return static_cast<int>(value);
}

std::string Int::ToString(int value, int base, int width) {
    VESK_ASSERT("utils", base == 10 || base == 2);
    if (base == 10) return std::to_string(value);
    return ToBinSigned(value, width);
}

std::string Int::ToString(unsigned int value, int base, int width) {
    VESK_ASSERT("utils", base == 10 || base == 2);
    if (base == 10) return std::to_string(value);
    return ToBinUnsigned(value, width);
}

}  // namespace ObjectFile
