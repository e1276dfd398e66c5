// The check of quoted texts against what the model can hold.
#include "model_bytes.h"

#include <cstdio>

#include "diagnostics.h"
#include "state.h"

namespace {

bool continues(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the character the model can hold that starts at p, or 0.
size_t character_length(const unsigned char* p, const unsigned char* end) {
    unsigned char c = p[0];
    if (c < 0x80) return c >= 0x20 || c == '\t' || c == '\n' || c == '\r' ? 1 : 0;
    size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (length == 0 || static_cast<size_t>(end - p) < length) return 0;
    for (size_t i = 1; i < length; ++i)
        if (!continues(p[i])) return 0;
    // The second byte rules out overlong forms, the halves of surrogate
    // pairs and what lies beyond U+10FFFF.
    unsigned char second = p[1];
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) || (c == 0xF0 && second < 0x90) ||
        (c == 0xF4 && second > 0x8F))
        return 0;
    if (c == 0xEF && second == 0xBF && (p[2] == 0xBE || p[2] == 0xBF)) return 0;  // U+FFFE, U+FFFF
    return length;
}

}  // namespace

const char* unwritable_byte(const char* text, size_t length) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + length;
    while (p < end) {
        size_t n = character_length(p, end);
        if (n == 0) return reinterpret_cast<const char*>(p);
        p += n;
    }
    return nullptr;
}

void check_written_bytes(const char* token, size_t length, int end_line) {
    const char* bad = unwritable_byte(token, length);
    if (!bad) return;
    int line = end_line;
    for (const char* p = bad; p < token + length; ++p)
        if (*p == '\n') --line;
    std::fprintf(stderr, TXT_UNWRITABLE_CHARACTER, line, static_cast<unsigned>(static_cast<unsigned char>(*bad)));
    errors = 1;
}
