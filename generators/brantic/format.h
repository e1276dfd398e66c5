#ifndef BRANTIC_FORMAT_H
#define BRANTIC_FORMAT_H
// Building texts: printf into a string, C string literals, and filling the
// @NAME@ marks of the fixed parts of generated sources.
#include <string>

namespace brantic {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A C string literal of the text, which holds no control character.
std::string CLiteral(const std::string& text);

// Every occurrence of mark replaced by value.
std::string Replaced(std::string text, const std::string& mark, const std::string& value);

}  // namespace brantic

#endif
