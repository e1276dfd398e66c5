/*
 * Text helpers for generated sources and messages: printf-style formatting into a std::string,
 * quoting as a C string literal, and replacing each occurrence of a mark with a value.
 */
#include "format.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace brantic {

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The list is copied before the first vsnprintf because that call consumes args. The first
    // pass, with a null buffer, only measures the length, and a negative result leaves room for
    // just the terminator.
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    return std::string(text.data());
}

std::string CLiteral(const std::string& text) {
    std::string literal = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') literal += '\\';
        literal += c;
    }
    return literal + '"';
}

std::string Replaced(std::string text, const std::string& mark, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains mark is not
    // replaced again.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

}  // namespace brantic
