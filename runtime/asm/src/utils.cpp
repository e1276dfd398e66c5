#include "kivra/utils.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "texts.h"
#include "vesk_growth.h"

namespace {

constexpr int kValueBits = 32;

// nWidth digits: the lowest bits of the pattern at the right, fill in front of
// the 32 bits when the width is larger.
char* Digits(std::uint32_t pattern, int nWidth, char fill) {
    // At least the first block of a knitting string, which may take the text over.
    const std::size_t bytes = static_cast<std::size_t>(nWidth) + 1;
    char* pText = static_cast<char*>(std::malloc(bytes > VeskGrowth::kFirstBlock ? bytes : VeskGrowth::kFirstBlock));
    if (!pText) return nullptr;
    for (int position = 0; position < nWidth; ++position) {
        const int bit = nWidth - 1 - position;
        pText[position] = bit >= kValueBits ? fill : ((pattern >> bit) & 1u) ? '1' : '0';
    }
    pText[nWidth] = '\0';
    return pText;
}

}  // namespace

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
    char* pText = Digits(nValue, nWidth > 0 ? nWidth : 0, '0');
    std::uint32_t kept = nValue;
    if (nWidth < 1)
        kept = 0;
    else if (nWidth < kValueBits)
        kept = nValue & (0xFFFFFFFFu >> (kValueBits - nWidth));
    if (kept != nValue) Warning(KivraTexts::kUnsignedTruncated, nValue, nValue, nWidth, kept, kept);
    return pText;
}

char* CUtils::ConvSignToBin(int nValue, int nWidth) {
    const bool negative = nValue < 0;
    char* pText = Digits(static_cast<std::uint32_t>(nValue), nWidth > 0 ? nWidth : 0, negative ? '1' : '0');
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
