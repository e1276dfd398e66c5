#ifndef VESK_GROWTH_H
#define VESK_GROWTH_H
// How a heap text grows, shared by the compiler's texts and the knitting
// strings of both runtime libraries, so that one request gives one result in
// each: the room doubles from a first size, so that appending costs amortised
// constant time per byte, and every byte behind the text is zero. Used inside
// the build only: no deliverable installs or exports it.
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace VeskGrowth {

// The room that holds `needed` units for a text that has `room` now: `room`
// itself when it is enough, else from `first` (when the text has no room)
// or `room` doubled until it is enough, never above `limit`. False when
// `needed` is above `limit`.
inline bool GrownRoom(std::size_t room, std::size_t needed, std::size_t first, std::size_t limit, std::size_t& grown) {
    if (needed > limit) return false;
    std::size_t size = room > 0 ? room : first > 0 ? first : 1;
    if (size > limit) size = limit;
    while (size < needed) size = size > limit / 2 ? limit : 2 * size;
    grown = size;
    return true;
}

// A new buffer takes at least this many bytes, so that the short texts that
// come and go by the million (the codings of instructions) grow inside their
// first block rather than through the allocator again.
constexpr std::size_t kFirstBlock = 32;

// The heap buffer (null: a new one) resized to `bytes`, at least one: its
// first `kept` bytes as they were (none of a new one), every later byte zero.
// A buffer whose block already holds that many bytes stays where it is.
// Null when memory runs out; the buffer is then as it was.
inline char* Resized(char* buffer, std::size_t kept, std::size_t bytes) {
    // realloc of 0 bytes may free the buffer and give null: a failure that is none.
    if (bytes == 0) bytes = 1;
    if (!buffer) kept = 0;
    if (kept > bytes) kept = bytes;
    char* grown = buffer;
    if (!buffer)
        grown = static_cast<char*>(std::malloc(bytes > kFirstBlock ? bytes : kFirstBlock));
    else if (malloc_usable_size(buffer) < bytes)
        grown = static_cast<char*>(std::realloc(buffer, bytes));
    if (grown) std::memset(grown + kept, 0, bytes - kept);
    return grown;
}

// The buffer of a knitting string (null: not begun) given room for n
// characters and the terminator: its length cut to n (0 for a new one), the
// text kept, every byte behind it zero. Null when n is outside 0..limit, a
// capacity that no buffer can have, or when memory runs out.
inline char* ResizedString(char* buffer, int& length, int n, int limit) {
    if (n < 0 || n > limit) return nullptr;
    if (!buffer) length = 0;
    if (length > n) length = n;
    return Resized(buffer, static_cast<std::size_t>(length), static_cast<std::size_t>(n) + 1);
}

// The most characters that CopyShortDigits copies: a coding of a 32-bit
// instruction set.
constexpr std::size_t kShortDigits = 32;

// The pieces of a coding are a few digits each: copied in a few words (or
// three single characters) rather than through a call of the C library, for
// a length up to kShortDigits. Every byte is read before any is written, so
// the text may be the string's own, which ends where the destination begins.
inline void CopyShortDigits(char* destination, const char* text, std::size_t length) {
    constexpr std::size_t word = sizeof(std::uint64_t);
    if (length > 2 * word) {
        // The first and the last 16 characters.
        std::uint64_t words[4];
        std::memcpy(&words[0], text, 2 * word);
        std::memcpy(&words[2], text + length - 2 * word, 2 * word);
        std::memcpy(destination, &words[0], 2 * word);
        std::memcpy(destination + length - 2 * word, &words[2], 2 * word);
    } else if (length >= word) {
        std::uint64_t head, tail;
        std::memcpy(&head, text, sizeof head);
        std::memcpy(&tail, text + length - sizeof tail, sizeof tail);
        std::memcpy(destination, &head, sizeof head);
        std::memcpy(destination + length - sizeof tail, &tail, sizeof tail);
    } else if (length >= sizeof(std::uint32_t)) {
        std::uint32_t head, tail;
        std::memcpy(&head, text, sizeof head);
        std::memcpy(&tail, text + length - sizeof tail, sizeof tail);
        std::memcpy(destination, &head, sizeof head);
        std::memcpy(destination + length - sizeof tail, &tail, sizeof tail);
    } else if (length > 0) {
        // One to three characters: the first, the middle and the last cover them.
        const char first = text[0], middle = text[length / 2], last = text[length - 1];
        destination[0] = first;
        destination[length / 2] = middle;
        destination[length - 1] = last;
    }
}

// The same for any length, as memmove for a longer one.
inline void CopyDigits(char* destination, const char* text, std::size_t length) {
    if (length > kShortDigits)
        std::memmove(destination, text, length);
    else
        CopyShortDigits(destination, text, length);
}

// Zeroes a buffer of the first block from the end of a text of at most half
// the block to the end of the block: two stores of a fixed size, where a
// call of the C library would cost more than the bytes.
inline void ClearBlockTail(char* buffer, std::size_t length) {
    constexpr std::size_t half = kFirstBlock / 2;
    std::memset(buffer + length, 0, half);
    std::memset(buffer + half, 0, half);
}

// Gives a begun knitting string room for length more characters inside its
// first block, where doubling its capacity gets there: true when it did.
// Every buffer that Resized makes holds the first block at least, but the
// user of a library may make a record with the nSize + 1 bytes that the
// libraries' headers describe: unless the caller knows that the buffer is
// one of Resized's (knownBlock), its real room is asked before the block's
// tail is cleared. The text is then shorter than half the block, as the
// doubled capacity is inside it. The codings of instructions grow so, by the
// million.
template <bool knownBlock, class Record>
inline bool GrowInsideBlock(Record* s, std::size_t length, int limit) {
    if (!s->sCont) return false;
    const std::size_t needed = static_cast<std::size_t>(s->nLength) + length;
    if (needed >= kFirstBlock) return false;
    // From 2 for a string begun with no room, as GrownRoom does.
    std::size_t grown = s->nSize > 0 ? static_cast<std::size_t>(s->nSize) : 2;
    while (grown < needed) grown *= 2;
    if (grown >= kFirstBlock || grown > static_cast<std::size_t>(limit)) return false;
    if constexpr (!knownBlock)
        if (malloc_usable_size(s->sCont) < kFirstBlock) return false;
    ClearBlockTail(s->sCont, static_cast<std::size_t>(s->nLength));
    s->nSize = static_cast<int>(grown);
    return true;
}

// Gives a knitting string room for length more characters through the
// library's ks_alloc, beginning it when it has not been (see
// AppendToString); text, when it lies in the string's own buffer, follows
// the buffer.
template <class Record>
__attribute__((noinline)) void GrowString(Record* s, const char*& text, std::size_t length, int limit,
                                          void (*alloc)(Record*, int)) {
    std::ptrdiff_t own = -1;
    const std::less_equal<const char*> notAfter;
    if (s->sCont && notAfter(s->sCont, text) && notAfter(text, s->sCont + s->nSize)) own = text - s->sCont;

    const bool begun = s->sCont != nullptr;
    const std::size_t needed = (begun ? static_cast<std::size_t>(s->nLength) : 0) + length;
    std::size_t grown = 0;
    const std::size_t most = static_cast<std::size_t>(limit);
    if (!GrownRoom(begun ? static_cast<std::size_t>(s->nSize) : 2, needed, 2, most, grown)) grown = most + 1;
    alloc(s, static_cast<int>(grown));
    if (own >= 0) text = s->sCont + own;
}

// Appends length characters of text to a knitting string of either runtime
// library, whose record has the fields nSize, nLength and sCont, and grows it
// with that library's own ks_alloc, so that a failure names the library: a
// string not begun starts at capacity 2, and the capacity doubles up to
// limit; a longer text asks for limit + 1, which ks_alloc refuses. A text
// inside the string's own buffer is read where the buffer has moved to.
// knownBlock: the string's buffer is one that Resized made (GrowInsideBlock).
template <bool knownBlock = false, class Record>
inline __attribute__((always_inline)) void AppendToString(Record* s, const char* text, std::size_t length, int limit,
                                                          void (*alloc)(Record*, int)) {
    if (!s->sCont || static_cast<std::size_t>(s->nSize - s->nLength) < length) {
        if (!GrowInsideBlock<knownBlock>(s, length, limit)) GrowString(s, text, length, limit, alloc);
    }
    CopyDigits(s->sCont + s->nLength, text, length);
    s->nLength += static_cast<int>(length);
}

// The same for a text up to its end (null: the empty one).
template <bool knownBlock = false, class Record>
inline void AppendToString(Record* s, const char* text, int limit, void (*alloc)(Record*, int)) {
    if (!text) text = "";
    AppendToString<knownBlock>(s, text, std::strlen(text), limit, alloc);
}

}  // namespace VeskGrowth

#endif
