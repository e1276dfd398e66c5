#include "kivra/utils.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "texts.h"
#include "vesk_growth.h"

namespace {

constexpr int kValueBits = 32;

// The eight digits of every byte value, most significant first.
struct ByteDigits {
    char digits[256][8];
};

constexpr ByteDigits MakeByteDigits() {
    ByteDigits table{};
    for (int value = 0; value < 256; ++value)
        for (int position = 0; position < 8; ++position)
            table.digits[value][position] = ((value >> (7 - position)) & 1) ? '1' : '0';
    return table;
}

constexpr ByteDigits kByteDigits = MakeByteDigits();

// nWidth digits: the lowest bits of the pattern at the right, fill in front of
// the 32 bits when the width is larger. The digits come a byte at a time from
// the table: an operand is converted for nearly every instruction.
// pText holds nWidth + 1 bytes at least; null is passed through.
char* Digits(char* pText, std::uint32_t pattern, int nWidth, char fill) {
    if (!pText) return nullptr;
    // Whole bytes from the right, then the digits of the part byte in front.
    const int low = nWidth < kValueBits ? nWidth : kValueBits;
    char* front = pText + nWidth;
    std::uint32_t rest = pattern;
    for (int left = low; left > 0; left -= 8, rest >>= 8) {
        const std::size_t count = left < 8 ? static_cast<std::size_t>(left) : 8;
        front -= count;
        VeskGrowth::CopyDigits(front, kByteDigits.digits[rest & 0xFFu] + (8 - count), count);
    }
    if (nWidth > low) std::memset(pText, fill, static_cast<std::size_t>(nWidth - low));
    pText[nWidth] = '\0';
    return pText;
}

}  // namespace

CUtils::~CUtils() { FreeSpares(); }

void CUtils::FreeSpares() {
    while (m_nSpare > 0) std::free(m_aSpare[--m_nSpare].pBuffer);
}

char* CUtils::NewText(std::size_t nBytes) {
    if (m_nSpare > 0 && m_aSpare[m_nSpare - 1].nBytes >= nBytes) return m_aSpare[--m_nSpare].pBuffer;
    // At least the first block of a knitting string, which may take the text over.
    return static_cast<char*>(std::malloc(nBytes > VeskGrowth::kFirstBlock ? nBytes : VeskGrowth::kFirstBlock));
}

char* CUtils::StringDup(const char* pText) {
    if (!pText) return nullptr;
    const std::size_t length = std::strlen(pText);
    const std::size_t inner = length >= 2 ? length - 2 : 0;
    char* pCopy = static_cast<char*>(std::malloc(inner + 1));
    if (!pCopy) return nullptr;
    if (inner > 0) std::memcpy(pCopy, pText + 1, inner);
    pCopy[inner] = '\0';
    return pCopy;
}

char* CUtils::SymbolDup(const char* pText) { return pText && *pText ? strdup(pText) : nullptr; }

void CUtils::StringFree(char* pText) { std::free(pText); }

void CUtils::SymbolFree(char* pText) { std::free(pText); }

char* CUtils::ConvUnsignToBin(unsigned int nValue, int nWidth) {
    return ConvUnsignToBin(nValue, nWidth, NewText(static_cast<std::size_t>(nWidth > 0 ? nWidth : 0) + 1));
}

char* CUtils::ConvSignToBin(int nValue, int nWidth) {
    return ConvSignToBin(nValue, nWidth, NewText(static_cast<std::size_t>(nWidth > 0 ? nWidth : 0) + 1));
}

char* CUtils::ConvUnsignToBin(unsigned int nValue, int nWidth, char* pBuffer) {
    const int width = nWidth > 0 ? nWidth : 0;
    char* pText = Digits(pBuffer, nValue, width, '0');
    std::uint32_t kept = nValue;
    if (nWidth < 1)
        kept = 0;
    else if (nWidth < kValueBits)
        kept = nValue & (0xFFFFFFFFu >> (kValueBits - nWidth));
    if (kept != nValue) Warning(KivraTexts::kUnsignedTruncated, nValue, nValue, nWidth, kept, kept);
    return pText;
}

char* CUtils::ConvSignToBin(int nValue, int nWidth, char* pBuffer) {
    const bool negative = nValue < 0;
    const int width = nWidth > 0 ? nWidth : 0;
    char* pText = Digits(pBuffer, static_cast<std::uint32_t>(nValue), width, negative ? '1' : '0');
    // The first digit is the sign, whatever bit nWidth - 1 of the value is.
    if (pText && nWidth >= 1 && nWidth <= kValueBits) pText[0] = negative ? '1' : '0';

    std::int64_t held = nValue;
    if (nWidth < 1) {
        held = 0;
    } else if (nWidth < kValueBits) {
        const std::int64_t magnitude = (std::int64_t{1} << (nWidth - 1)) - 1;
        held = negative ? (nValue | ~magnitude) : (nValue & magnitude);
    }
    if (held != nValue) {
        const int heldValue = static_cast<int>(held);
        Warning(KivraTexts::kSignedTruncated, nValue, static_cast<unsigned int>(nValue), nWidth, heldValue,
                static_cast<unsigned int>(heldValue));
    }
    return pText;
}
