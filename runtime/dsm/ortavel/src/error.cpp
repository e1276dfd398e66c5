/*
 * Throw copies an error's text to where g_buff points and throws it as ObjectFile::general_error.
 * Format measures a printf pattern first and then prints it into a string of exactly that length.
 */
#include "error.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "objectfile/exceptions.h"
#include "ortavel/ortavel.h"

namespace {

constexpr std::size_t kErrorBufferBytes = 256;

char s_aErrorBuffer[kErrorBufferBytes];

// Room for a text longer than the fixed buffer holds.
std::vector<char>& LongErrorBuffer() {
    static std::vector<char> buffer;
    return buffer;
}

}  // namespace

char* g_buff = s_aErrorBuffer;

namespace OrtavelError {

void Throw(const std::string& text) {
    char* buffer = s_aErrorBuffer;
    // A 256-character text needs 257 bytes, so it already goes to the long buffer.
    if (text.size() >= kErrorBufferBytes) {
        LongErrorBuffer().resize(text.size() + 1);
        buffer = LongErrorBuffer().data();
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    g_buff = buffer;
    throw ObjectFile::general_error(text);
}

std::string Format(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    std::va_list again;
    // The first vsnprintf uses up the list, so the second needs a copy of it.
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
    va_end(arguments);
    // A negative length, meaning a formatting failure, gives an empty text.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, pattern, again);
    va_end(again);
    return text;
}

}  // namespace OrtavelError
