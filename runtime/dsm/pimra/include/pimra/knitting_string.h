#ifndef PIMRA_KNITTING_STRING_H
#define PIMRA_KNITTING_STRING_H
// The growing strings in which a disassembler knits the text of a nonterminal.
#include "vesk/pimra_export.h"

// The classes of this library carry its own namespace in their mangled names,
// so that a program linking the other runtime library, whose classes have the
// same names, binds each call to the right one. Code names them as before.
inline namespace pimra {

class PIMRA_EXPORT CKnittingString {
public:
    // One growing string. sCont holds nSize + 1 bytes, every byte from nLength
    // on zero; it is null while the string has not been begun.
    struct tagKnittingString {
        int nSize;    // capacity in characters, the terminator not counted
        int nLength;  // characters in use
        char* sCont;  // owned: from malloc, as ks_free frees it
    };

    // The largest capacity a string grows to; a longer text stops the process
    // with an assertion, as a failed allocation does.
    static constexpr int kMaxCapacity = 1 << 30;

    // Every field zero or null; frees nothing.
    static void ks_init(tagKnittingString* psStr);
    // Capacity n: allocates n + 1 zero bytes for a string not begun, else
    // resizes, zeroing what lies past the text (cut to n characters should it
    // be longer); a capacity outside 0..kMaxCapacity stops the process as a
    // failed allocation does.
    static void ks_alloc(tagKnittingString* psStr, int n);
    // Frees the buffer; the string is not begun afterwards.
    static void ks_free(tagKnittingString* psStr);
    // Appends the text (null counts as empty, and a text inside the string's
    // own buffer is appended as it was), doubling the capacity from 2 as
    // needed; the empty text begins a string not yet begun.
    static void ks_cat(tagKnittingString* psStr, const char* text);
    // Appends the source to the destination (a destination not begun takes
    // the source's buffer over) and leaves the source not begun.
    static void ks_moveto(tagKnittingString* psDst, tagKnittingString* psSrc);
};

}  // namespace pimra

#endif
