// The buffered output of the model writer.
#include "writer/output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "state.h"
#include "vesk/vesk_assert.h"
#include "xml_text.h"

namespace {

// Large enough that the writes to fw cost nothing beside the walk that
// fills it; a text longer than the room left goes out at once.
constexpr size_t MODEL_BUFFER_CAPACITY = size_t(1) << 18;

// Hands what is buffered to fw.
void model_flush() {
    if (model_buffered > 0) std::fwrite(model_buffer, 1, model_buffered, fw);
    model_buffered = 0;
}

// Room for n more bytes in the buffer, or null when n exceeds the buffer.
char* room(size_t n) {
    if (n > MODEL_BUFFER_CAPACITY - model_buffered) {
        model_flush();
        if (n > MODEL_BUFFER_CAPACITY) return nullptr;
    }
    char* at = model_buffer + model_buffered;
    model_buffered += n;
    return at;
}

void put(const char* bytes, size_t n) {
    if (char* at = room(n))
        std::memcpy(at, bytes, n);
    else
        std::fwrite(bytes, 1, n, fw);
}

void put(const char* text) { put(text, std::strlen(text)); }

void put(char c) { *room(1) = c; }

char* copy(char* at, const char* bytes, size_t n) {
    std::memcpy(at, bytes, n);
    return at + n;
}

// "<tag>" or "</tag>" and a newline when asked.
void put_tag(const char* start, size_t start_length, const char* tag, bool newline) {
    size_t length = std::strlen(tag);
    char* at = room(start_length + length + 1 + newline);
    at = copy(at, start, start_length);
    at = copy(at, tag, length);
    *at++ = '>';
    if (newline) *at = '\n';
}

}  // namespace

void model_begin() {
    VESK_ASSERT("veskc", fw != nullptr && model_buffer == nullptr);
    model_buffer = static_cast<char*>(std::malloc(MODEL_BUFFER_CAPACITY));
    VESK_ASSERT("veskc", model_buffer != nullptr);
    model_buffered = 0;
}

void model_end() {
    model_flush();
    std::free(model_buffer);
    model_buffer = nullptr;
}

void model_text(const char* text) {
    VESK_ASSERT("veskc", text != nullptr);
    put(text);
}

void model_open(const char* tag) { put_tag("<", 1, tag, true); }

void model_close(const char* tag) { put_tag("</", 2, tag, true); }

void model_line(const char* tag, const char* value) {
    VESK_ASSERT("veskc", value != nullptr);
    size_t tag_length = std::strlen(tag);
    size_t value_length = std::strlen(value);
    char* at = room(2 * tag_length + value_length + 6);
    if (!at) {
        put_tag("<", 1, tag, false);
        put(value, value_length);
        model_close(tag);
        return;
    }
    *at++ = '<';
    at = copy(at, tag, tag_length);
    *at++ = '>';
    at = copy(at, value, value_length);
    at = copy(at, "</", 2);
    at = copy(at, tag, tag_length);
    copy(at, ">\n", 2);
}

void model_line_escaped(const char* tag, const char* value) {
    VESK_ASSERT("veskc", value != nullptr);
    put_tag("<", 1, tag, false);
    for (const char* p = value; *p != '\0'; ++p) {
        const char* escape = xml_escape_of(*p);
        if (escape)
            put(escape);
        else
            put(*p);
    }
    model_close(tag);
}
