#ifndef KIVRA_KNITTING_APPEND_H
#define KIVRA_KNITTING_APPEND_H
// The append under every knitting operation, for the operations that know
// the length of their text already: the pieces of a coding come by the
// million, a few digits each, so the common case is written here inline.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kivra/knitting_string.h"

namespace KnittingAppend {

// The pieces of a coding are a few digits each: copied here in one or two
// words rather than through a call of the C library. Every byte is read
// before any is written, so the text may be the string's own, which ends
// where the destination begins.
inline void CopyDigits(char* destination, const char* text, std::size_t length) {
    if (length >= sizeof(std::uint64_t) && length <= 2 * sizeof(std::uint64_t)) {
        std::uint64_t head, tail;
        std::memcpy(&head, text, sizeof head);
        std::memcpy(&tail, text + length - sizeof tail, sizeof tail);
        std::memcpy(destination, &head, sizeof head);
        std::memcpy(destination + length - sizeof tail, &tail, sizeof tail);
    } else if (length >= sizeof(std::uint32_t) && length < sizeof(std::uint64_t)) {
        std::uint32_t head, tail;
        std::memcpy(&head, text, sizeof head);
        std::memcpy(&tail, text + length - sizeof tail, sizeof tail);
        std::memcpy(destination, &head, sizeof head);
        std::memcpy(destination + length - sizeof tail, &tail, sizeof tail);
    } else if (length < sizeof(std::uint32_t)) {
        for (std::size_t i = 0; i < length; ++i) destination[i] = text[i];
    } else {
        std::memmove(destination, text, length);
    }
}

// Gives the string room for length more characters, beginning it when it has
// not been; text, when it lies in the string's own buffer, follows the buffer.
void Grow(tagKnittingString* psStr, const char*& text, std::size_t length);

// Appends length characters of text, which may lie in the string's own
// buffer, beginning the string when it has not been.
inline void Append(tagKnittingString* psStr, const char* text, std::size_t length) {
    if (!psStr->sCont || static_cast<std::size_t>(psStr->nSize - psStr->nLength) < length) Grow(psStr, text, length);
    CopyDigits(psStr->sCont + psStr->nLength, text, length);
    psStr->nLength += static_cast<int>(length);
}

}  // namespace KnittingAppend

#endif
