#ifndef OBJECTFILE_FORMAT_FIELDS_H
#define OBJECTFILE_FORMAT_FIELDS_H
// Reading and writing single fields of an object file, with the refusals that
// every block shares.
#include <cstdint>
#include <string>
#include <string_view>

#include "objectfile/stream.h"

namespace ObjectFile {

namespace Fields {

// syntax_error "Syntax error" at the line read last.
[[noreturn]] void Refuse(const CInputStream& in);

// A decimal token line.
int ReadNumber(CInputStream& in);
// A number of elements: refused when negative, since nothing can hold fewer than none.
int ReadCount(CInputStream& in);
// A line that must hold the number 1.
void ReadConstant(CInputStream& in);
// The first character of the line (counted rule with length 1).
char ReadLetter(CInputStream& in);
// A length line followed by that many characters.
std::string ReadName(CInputStream& in);

inline void WriteNumber(COutputStream& out, int value) { out.WriteNumber(value); }
void WriteName(COutputStream& out, const std::string& name);

// A line count or address computed in 64 bits; general_error when it does not
// fit the 32-bit line addresses of the format.
int CheckedLines(std::int64_t lines);

// Whether the text reads back whole by the token rule.
bool IsToken(const std::string& text);
// Whether a name reads back whole by the counted rule.
bool IsName(const std::string& text);
// Whether the text is a data word of the word length (a shorter one when it may be the last).
bool IsDataWord(std::string_view word, int wordLength, bool last);

}  // namespace Fields
}  // namespace ObjectFile

#endif
