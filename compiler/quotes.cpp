// The look ahead over quoted texts.
#include "quotes.h"

#include "source_text.h"
#include "state.h"

bool quote_closes(char quote, size_t offset) {
    bool is_string = quote == '"';
    size_t& failed_begin = is_string ? failed_string_begin : failed_character_begin;
    size_t& failed_end = is_string ? failed_string_end : failed_character_end;
    // A quote inside the span where the last quote of the same kind failed is decided without
    // reading the input again.
    if (failed_begin <= offset && offset < failed_end) return false;
    bool needs_item = !is_string;
    size_t at = offset + 1;
    for (bool first = true;; first = false) {
        int c = source_char(at);
        if (c == quote && !(needs_item && first)) return true;
        if (c < 0 || c == quote) break;
        if (c == '\\') {
            int escaped = source_char(at + 1);
            if (escaped < 0 || escaped == '\n') break;
            at += 2;
        } else {
            at += 1;
        }
    }
    // Remembers the span from this quote to where reading stopped.
    failed_begin = offset;
    failed_end = at;
    return false;
}
