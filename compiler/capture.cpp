// The raw capture of embedded C code, escaped for the model as it is taken in.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "capture.h"
#include "scanner.h"
#include "state.h"
#include "text_buffer.h"
#include "xml_text.h"

namespace {

// Room of a buffer made for an input of unknown or zero size; it grows anyway.
constexpr size_t CAPTURE_MIN_CAPACITY = 4096;

// What the capture takes in for a character: form feed and vertical tab,
// white space that the model cannot hold, become a blank; '<', '>' and '&'
// their entities; null for any other character, which is taken as it is.
const char* captured_form_of(char c) {
    if (c == '\f' || c == '\v') return " ";
    return xml_escape_of(c);
}

[[noreturn]] void capture_out_of_memory() { scanner_fatal("out of dynamic memory in addBehavCode()"); }

}  // namespace

void capture_reset(long input_size) {
    capture_release();
    size_t first = input_size > 0 ? static_cast<size_t>(input_size) + 1 : CAPTURE_MIN_CAPACITY;
    // An input too large to mirror at once still gets a buffer that grows.
    if (!text_reserve(behavCodeBuff, behav_code_room, 0, first) &&
        !text_reserve(behavCodeBuff, behav_code_room, 0, CAPTURE_MIN_CAPACITY))
        capture_out_of_memory();
}

void capture_release() {
    text_release(behavCodeBuff, behav_code_room);
    isBehavSection = 0;
}

void behavSectionStart() {
    if (behavCodeBuff == nullptr) capture_reset(0);
    behav_code_room.length = 0;
    behavCodeBuff[0] = '\0';
    isBehavSection = 1;
}

void behavSectionStop() { isBehavSection = 0; }

void addBehavCode(const char* text) {
    size_t extra = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const char* escape = captured_form_of(*p);
        extra += escape != nullptr ? std::strlen(escape) : 1;
    }
    if (!text_reserve(behavCodeBuff, behav_code_room, extra, CAPTURE_MIN_CAPACITY)) capture_out_of_memory();
    char* out = behavCodeBuff + behav_code_room.length;
    for (const char* p = text; *p != '\0'; ++p) {
        const char* escape = captured_form_of(*p);
        if (escape == nullptr) {
            *out++ = *p;
            continue;
        }
        size_t n = std::strlen(escape);
        std::memcpy(out, escape, n);
        out += n;
    }
    *out = '\0';
    behav_code_room.length += extra;
}

char* getBehavCode() { return behavCodeBuff; }

long getFSize() { return size; }
