#ifndef KIVRA_UTILS_H
#define KIVRA_UTILS_H
// Text helpers of the generated grammar actions: copies of literals and symbol
// names, and operand values as strings of binary digits.
//
// Every text returned is a new heap text (null when memory runs out) that the
// caller frees with StringFree, SymbolFree or free, or hands to the knitting
// operations with their free flag set.
#include <cstddef>

#include "kivra/messages.h"
#include "vesk/kivra_export.h"

// The library's own namespace, as knitting_string.h explains.
inline namespace kivra {

class KIVRA_EXPORT CUtils : public CMessages {
public:
    CUtils() = default;
    // Frees the spare buffers.
    ~CUtils();

    // A quoted literal without its first and last character; the empty text
    // for a text shorter than 2; null for null.
    static char* StringDup(const char* pText);
    // A copy of the name; null for null or for the empty text.
    static char* SymbolDup(const char* pText);
    // Free what StringDup or SymbolDup returned; null is ignored.
    static void StringFree(char* pText);
    static void SymbolFree(char* pText);

    // The value as nWidth binary digits, most significant first. For widths of
    // 1 to 32 a value with bits set above the width warns that it was truncated
    // and keeps its lowest nWidth bits. A width above 32 puts zeros in front of
    // the 32 bits and never warns; a width below 1 gives the empty text and
    // warns for every value but 0.
    char* ConvUnsignToBin(unsigned int nValue, int nWidth);
    // The value as nWidth two's-complement digits. For widths of 1 to 32 a value
    // outside -2^(nWidth-1) .. 2^(nWidth-1)-1 warns that it was truncated to what
    // the digits hold. A width above 32 repeats the sign in front of the 32 bits
    // and never warns; a width below 1 gives the empty text and warns for every
    // value but 0.
    char* ConvSignToBin(int nValue, int nWidth);
    // The same digits and warnings into pBuffer, which holds nWidth + 1 bytes
    // at least (null is passed through), rather than into a new text: for a
    // caller that copies the digits on at once.
    char* ConvUnsignToBin(unsigned int nValue, int nWidth, char* pBuffer);
    char* ConvSignToBin(int nValue, int nWidth, char* pBuffer);

protected:
    // The buffers of knitting strings freed or moved away and of texts handed
    // over, which the conversions and strings begun later take instead of
    // asking the allocator again: the pieces of a coding come and go by the
    // million, a few at a time. Each holds the first block of a knitting
    // string at least.
    struct Spare {
        char* pBuffer;
        std::size_t nBytes;  // the buffer's usable bytes
    };
    static constexpr int kSpareBuffers = 16;
    Spare m_aSpare[kSpareBuffers] = {};
    int m_nSpare = 0;

    // Frees every spare buffer.
    void FreeSpares();

private:
    // A heap text of at least nBytes bytes and the first block: a spare when
    // the last one kept holds that many, else a new one (null when memory
    // runs out).
    char* NewText(std::size_t nBytes);
};

}  // namespace kivra

#endif
