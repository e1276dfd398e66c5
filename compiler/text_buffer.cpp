/*
 * Grows, appends to and frees a heap text whose length and capacity sit in a text_room beside it;
 * appending reserves through text_reserve, which calls text_grow only when the room is short.
 */
#include "text_buffer.h"

#include <cstdlib>
#include <cstring>

#include "vesk_growth.h"

bool text_grow(char*& text, text_room& room, size_t extra, size_t first) {
    size_t limit = static_cast<size_t>(-1) / 2;
    // Keeps length + extra below half of size_t's range, so the sum plus the NUL cannot overflow.
    if (extra >= limit - room.length) return false;
    size_t capacity = 0;
    // A null text counts as no room, so it grows from `first`.
    if (!VeskGrowth::GrownRoom(text ? room.capacity : 0, room.length + extra + 1, first, limit, capacity)) return false;
    char* grown = VeskGrowth::Resized(text, room.length, capacity);
    if (!grown) return false;
    text = grown;
    room.capacity = capacity;
    return true;
}

bool text_append(char*& text, text_room& room, const char* bytes, size_t n) {
    if (!text_reserve(text, room, n, n + 1)) return false;
    std::memcpy(text + room.length, bytes, n);
    room.length += n;
    text[room.length] = '\0';
    return true;
}

void text_release(char*& text, text_room& room) {
    std::free(text);
    text = nullptr;
    room = {0, 0};
}
