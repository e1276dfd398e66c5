// The scanner's input text: a window of yyin that reaches from the match in
// progress to the furthest byte read, read on demand.
#include "source_text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "scanner.h"
#include "vesk_assert.h"

namespace {

// The least that one read asks of yyin; the window grows by doubling.
constexpr size_t SOURCE_CHUNK = size_t(1) << 16;

char* source = nullptr;     // the window
size_t source_begin = 0;    // input offset of its first byte
size_t source_length = 0;   // bytes it holds
size_t source_capacity = 0;
size_t source_delivered = 0;  // input offset of the first byte not yet handed to flex
bool source_ended = false;    // yyin has reached its end

size_t source_end() { return source_begin + source_length; }

// Drops the bytes before the offset once they are at least half the window,
// so that the window holds little more than the text still to be matched.
void forget_before(size_t offset) {
    size_t dead = offset - source_begin;
    if (dead == 0 || dead < source_length / 2) return;
    std::memmove(source, source + dead, source_length - dead);
    source_begin = offset;
    source_length -= dead;
}

// Reads at least one more byte of yyin into the window, unless it has ended.
// A read error is fatal, as it is to flex itself.
void read_more() {
    if (source_ended) return;
    if (source_capacity - source_length < SOURCE_CHUNK) {
        size_t capacity = source_capacity > 0 ? source_capacity : SOURCE_CHUNK;
        while (capacity - source_length < SOURCE_CHUNK) {
            if (capacity > static_cast<size_t>(-1) / 2) scanner_fatal("out of dynamic memory in yy_get_next_buffer()");
            capacity *= 2;
        }
        char* grown = static_cast<char*>(std::realloc(source, capacity));
        if (!grown) scanner_fatal("out of dynamic memory in yy_get_next_buffer()");
        source = grown;
        source_capacity = capacity;
    }
    for (;;) {
        errno = 0;
        size_t n = std::fread(source + source_length, 1, source_capacity - source_length, yyin);
        source_length += n;
        if (n > 0) return;
        if (!std::ferror(yyin)) break;
        if (errno != EINTR) scanner_fatal("input in flex scanner failed");
        std::clearerr(yyin);
    }
    source_ended = true;
}

}  // namespace

void source_reset() {
    source_begin = source_length = source_delivered = 0;
    source_ended = false;
}

void source_release() {
    std::free(source);
    source = nullptr;
    source_capacity = 0;
    source_reset();
}

size_t source_read(char* buffer, size_t max_size, size_t needed_from) {
    forget_before(needed_from);
    if (source_delivered == source_end()) read_more();
    size_t n = source_end() - source_delivered;
    if (n > max_size) n = max_size;
    if (n > 0) std::memcpy(buffer, source + (source_delivered - source_begin), n);
    source_delivered += n;
    return n;
}

int source_char(size_t offset) {
    VESK_ASSERT("veskc", offset >= source_begin);
    while (offset >= source_end() && !source_ended) read_more();
    return offset < source_end() ? static_cast<unsigned char>(source[offset - source_begin]) : -1;
}
