#ifndef VESK_GROWTH_H
#define VESK_GROWTH_H
// How a heap text grows, shared by the compiler's texts and the knitting
// strings of both runtime libraries, so that one request gives one result in
// each: the room doubles from a first size, so that appending costs amortised
// constant time per byte, and every byte behind the text is zero. Used inside
// the build only: no deliverable installs or exports it.
#include <cstddef>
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

// The heap buffer (null: a new one) resized to `bytes`, at least one: its
// first `kept` bytes as they were (none of a new one), every later byte zero.
// Null when memory runs out; the buffer is then as it was.
inline char* Resized(char* buffer, std::size_t kept, std::size_t bytes) {
    // realloc of 0 bytes may free the buffer and give null: a failure that is none.
    if (bytes == 0) bytes = 1;
    if (!buffer) kept = 0;
    if (kept > bytes) kept = bytes;
    char* grown = static_cast<char*>(std::realloc(buffer, bytes));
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

// Appends the text (null: the empty one) to a knitting string of either
// runtime library, whose record has the fields nSize, nLength and sCont, and
// grows it with that library's own ks_alloc, so that a failure names the
// library: a string not begun starts at capacity 2, and the capacity doubles
// up to limit; a longer text asks for limit + 1, which ks_alloc refuses. A
// text inside the string's own buffer is read where the buffer has moved to.
template <class Record>
void AppendToString(Record* s, const char* text, int limit, void (*alloc)(Record*, int)) {
    if (!text) text = "";
    const std::size_t length = std::strlen(text);
    std::ptrdiff_t own = -1;
    const std::less_equal<const char*> notAfter;
    if (s->sCont && notAfter(s->sCont, text) && notAfter(text, s->sCont + s->nSize)) own = text - s->sCont;

    const bool begun = s->sCont != nullptr;
    const std::size_t needed = (begun ? static_cast<std::size_t>(s->nLength) : 0) + length;
    if (!begun || needed > static_cast<std::size_t>(s->nSize)) {
        std::size_t grown = 0;
        const std::size_t most = static_cast<std::size_t>(limit);
        if (!GrownRoom(begun ? static_cast<std::size_t>(s->nSize) : 2, needed, 2, most, grown)) grown = most + 1;
        alloc(s, static_cast<int>(grown));
    }
    if (own >= 0) text = s->sCont + own;
    std::memcpy(s->sCont + s->nLength, text, length);
    s->nLength = static_cast<int>(needed);
}

}  // namespace VeskGrowth

#endif
