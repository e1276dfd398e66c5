#ifndef ORTAVEL_ERROR_H
#define ORTAVEL_ERROR_H
// How the library reports an error: the text goes into g_buff and is thrown
// as ObjectFile::general_error.
#include <string>

namespace OrtavelError {

[[noreturn]] void Throw(const std::string& text);
// The pattern formatted as printf does.
std::string Format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace OrtavelError

#endif
