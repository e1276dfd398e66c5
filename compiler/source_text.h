#ifndef VESKC_SOURCE_TEXT_H
#define VESKC_SOURCE_TEXT_H
// The input text of the scanner, read from yyin on demand through a window
// that flex reads in order (YY_INPUT) and that the scanner can look into
// ahead of what flex has matched: a quoted text to its end.
#include <cstddef>

// Frees the window; the next read starts at the beginning of yyin.
void source_release();
// Hands flex the next bytes of the input: at most max_size, 0 at its end.
// Bytes before the input offset needed_from (the start of the match in
// progress) are not looked at again.
size_t source_read(char* buffer, size_t max_size, size_t needed_from);
// The byte at an input offset from the match in progress on (as an unsigned
// char), or -1 beyond the end of the input.
int source_char(size_t offset);

#endif
