// The scanner's input text: a window of yyin that reaches from the match in
// progress to the furthest byte read, read on demand.
#include "source_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "scanner.h"
#include "state.h"
#include "text_buffer.h"
#include "vesk/vesk_assert.h"

namespace {

// The least that one read asks of yyin; the window grows by doubling.
constexpr size_t SOURCE_CHUNK = size_t(1) << 16;

size_t source_end() { return source_begin + source_room.length; }

// Drops the bytes before the offset once they are at least half the window,
// so that the window holds little more than the text still to be matched.
void forget_before(size_t offset) {
    size_t dead = offset - source_begin;
    if (dead == 0 || dead < source_room.length / 2) return;
    std::memmove(source_window, source_window + dead, source_room.length - dead);
    source_begin = offset;
    source_room.length -= dead;
}

// Reads at least one more byte of yyin into the window, unless it has ended.
// A read error is fatal, as it is to flex itself.
void read_more() {
    if (source_ended) return;
    if (!text_reserve(source_window, source_room, SOURCE_CHUNK, SOURCE_CHUNK))
        scanner_fatal("out of dynamic memory in yy_get_next_buffer()");
    for (;;) {
        errno = 0;
        size_t room = source_room.capacity - source_room.length - 1;  // the text kit keeps a byte for a NUL
        size_t n = std::fread(source_window + source_room.length, 1, room, yyin);
        source_room.length += n;
        if (n > 0) return;
        if (!std::ferror(yyin)) break;
        if (errno != EINTR) scanner_fatal("input in flex scanner failed");
        std::clearerr(yyin);
    }
    source_ended = true;
}

}  // namespace

void source_release() {
    text_release(source_window, source_room);
    source_begin = source_delivered = 0;
    source_ended = false;
}

size_t source_read(char* buffer, size_t max_size, size_t needed_from) {
    forget_before(needed_from);
    if (source_delivered == source_end()) read_more();
    size_t n = source_end() - source_delivered;
    if (n > max_size) n = max_size;
    if (n > 0) std::memcpy(buffer, source_window + (source_delivered - source_begin), n);
    source_delivered += n;
    return n;
}

int source_char(size_t offset) {
    VESK_ASSERT("veskc", offset >= source_begin);
    while (offset >= source_end() && !source_ended) read_more();
    return offset < source_end() ? static_cast<unsigned char>(source_window[offset - source_begin]) : -1;
}
