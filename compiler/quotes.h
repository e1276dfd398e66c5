#ifndef VESKC_QUOTES_H
#define VESKC_QUOTES_H
// Whether a string or a character constant that opens at a quote of the input
// closes. flex would find out by matching: a quote that never closes makes it
// run to the end of the input before it falls back to a shorter rule, and
// every further quote does the same, which costs time quadratic in the input.
// Looking ahead in the source text instead, a failed look remembers where it
// ended: every quote up to there lies inside an escape of the failed text, is
// read from the same point on, and fails there too, so it is decided at once.
#include <cstddef>

// Whether the quoted text that opens with the quote ('"' or '\'') at this
// offset of the input closes: items are a backslash and any character but a
// newline, or any character but a backslash and the quote; a character
// constant needs at least one item.
bool quote_closes(char quote, size_t offset);

#endif
