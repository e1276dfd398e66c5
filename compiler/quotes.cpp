// The look ahead over quoted texts.
#include "quotes.h"

#include "source_text.h"

namespace {

// The last failed look of one kind of quote: quotes at offsets from `begin`
// (the quote it started at) to before `end` (where it failed) fail too.
struct failed_look {
    size_t begin;
    size_t end;
};

failed_look failed_string = {0, 0};
failed_look failed_character = {0, 0};

}  // namespace

bool quote_closes(char quote, size_t offset) {
    failed_look& failed = quote == '"' ? failed_string : failed_character;
    if (failed.begin <= offset && offset < failed.end) return false;
    bool needs_item = quote == '\'';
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
    failed = {offset, at};
    return false;
}

void quotes_reset() { failed_string = failed_character = {0, 0}; }
