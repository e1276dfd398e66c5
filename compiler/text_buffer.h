#ifndef VESKC_TEXT_BUFFER_H
#define VESKC_TEXT_BUFFER_H
// A growing heap text: the pointer is a global of the state module (under the
// name its Part gives it, where it has one), its length and room stand beside
// it. The text grows as vesk_growth.h says, by doubling, and stays
// NUL-terminated once it holds anything.
#include <cstddef>

struct text_room {
    size_t length;    // bytes held, without the closing NUL
    size_t capacity;  // bytes allocated
};

// Makes room for `extra` more bytes and a NUL: from `first` bytes for a text
// not yet allocated, doubling the room as often as it must grow. False when
// memory runs out; the text is then as it was.
bool text_grow(char*& text, text_room& room, size_t extra, size_t first);
// text_grow when the room is short; inline, as the capture asks it per token.
inline bool text_reserve(char*& text, text_room& room, size_t extra, size_t first) {
    return (text && room.capacity - room.length > extra) || text_grow(text, room, extra, first);
}
// Appends n bytes. False when memory runs out; the text is then as it was.
bool text_append(char*& text, text_room& room, const char* bytes, size_t n);
// Frees the text; it is null and empty afterwards.
void text_release(char*& text, text_room& room);

#endif
