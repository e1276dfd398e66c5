// The raw capture of embedded C code, escaped for the model as it is taken in.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "capture.h"
#include "scanner.h"
#include "state.h"
#include "xml_text.h"

char* behavCodeBuff = nullptr;
int isBehavSection = 0;
long size = 0;

namespace {

// Room of a buffer made for an input of unknown or zero size; it grows anyway.
constexpr size_t CAPTURE_MIN_CAPACITY = 4096;

size_t capture_length = 0;    // characters held, without the closing NUL
size_t capture_capacity = 0;  // bytes allocated

[[noreturn]] void capture_out_of_memory() { scanner_fatal("out of dynamic memory in addBehavCode()"); }

// Makes room for `extra` more characters and the NUL, doubling so that a long
// capture costs amortised constant time per character.
void capture_reserve(size_t extra) {
    if (capture_capacity - capture_length > extra) return;
    if (extra >= SIZE_MAX / 2 - capture_length) capture_out_of_memory();
    size_t needed = capture_length + extra + 1;
    size_t capacity = capture_capacity > CAPTURE_MIN_CAPACITY ? capture_capacity : CAPTURE_MIN_CAPACITY;
    while (capacity < needed) capacity *= 2;
    char* grown = static_cast<char*>(std::realloc(behavCodeBuff, capacity));
    if (grown == nullptr) capture_out_of_memory();
    behavCodeBuff = grown;
    capture_capacity = capacity;
}

}  // namespace

void capture_reset(long input_size) {
    capture_release();
    size_t wanted = input_size > 0 ? static_cast<size_t>(input_size) + 1 : CAPTURE_MIN_CAPACITY;
    behavCodeBuff = static_cast<char*>(std::malloc(wanted));
    if (behavCodeBuff == nullptr) {
        // An input too large to mirror at once still gets a buffer that grows.
        wanted = CAPTURE_MIN_CAPACITY;
        behavCodeBuff = static_cast<char*>(std::malloc(wanted));
        if (behavCodeBuff == nullptr) capture_out_of_memory();
    }
    behavCodeBuff[0] = '\0';
    capture_capacity = wanted;
}

void capture_release() {
    std::free(behavCodeBuff);
    behavCodeBuff = nullptr;
    capture_length = 0;
    capture_capacity = 0;
    isBehavSection = 0;
}

void behavSectionStart() {
    if (behavCodeBuff == nullptr) capture_reset(0);
    capture_length = 0;
    behavCodeBuff[0] = '\0';
    isBehavSection = 1;
}

void behavSectionStop() { isBehavSection = 0; }

void addBehavCode(const char* text) {
    size_t extra = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const char* escape = xml_escape_of(*p);
        extra += escape != nullptr ? std::strlen(escape) : 1;
    }
    capture_reserve(extra);
    char* out = behavCodeBuff + capture_length;
    for (const char* p = text; *p != '\0'; ++p) {
        const char* escape = xml_escape_of(*p);
        if (escape == nullptr) {
            *out++ = *p;
            continue;
        }
        size_t n = std::strlen(escape);
        std::memcpy(out, escape, n);
        out += n;
    }
    *out = '\0';
    capture_length += extra;
}

char* getBehavCode() { return behavCodeBuff; }

long getFSize() { return size; }
