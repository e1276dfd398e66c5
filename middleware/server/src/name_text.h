#ifndef HALVENOR_NAME_TEXT_H
#define HALVENOR_NAME_TEXT_H
// The characters a name from a client may hold, whatever else it must be.
#include <string_view>

// True when text is valid UTF-8 (no stray or overlong byte sequence, no
// surrogate, nothing beyond U+10FFFF) without a control character (C0, DEL,
// C1), a format character (such as U+202E, which turns the text around it)
// or a line or paragraph separator: nothing that makes a name look like
// another one, or changes what is printed around it.
bool isPrintableText(std::string_view text);

#endif
