#ifndef VESKC_MODEL_BYTES_H
#define VESKC_MODEL_BYTES_H
// The bytes that the model can hold. It is an XML document, which holds tab,
// newline, carriage return and the characters from the blank on, written in
// UTF-8, but neither U+FFFE nor U+FFFF. A quoted text or a character constant
// goes into the model as it was written, so one holding any other byte (a
// control character, a byte that does not belong to a UTF-8 sequence) cannot
// be compiled.
#include <cstddef>

// The first byte of text[0, length) that starts no character the model can
// hold, or null when there is none.
const char* unwritable_byte(const char* text, size_t length);

// Reports the first such byte of a token (error, at the line of that byte)
// and sets `errors`; the token ends on line end_line. Nothing when there is none.
void check_written_bytes(const char* token, size_t length, int end_line);

#endif
