#ifndef KIVRA_KNITTING_STRING_H
#define KIVRA_KNITTING_STRING_H
// The growing binary-digit string of a nonterminal, with the symbol references
// of the fields inside it, and the operations that knit such strings.
#include "vesk/kivra_export.h"

// The classes of this library carry its own namespace in their mangled names,
// so that a program linking the other runtime library, whose classes have the
// same names, binds each call to the right one. Code names them as before.
inline namespace kivra {

// A field of a string whose digits depend on a symbol.
struct tagSymbolEntry {
    int nFirst;         // index of the field's first character
    int nLast;          // index of its last character (inclusive)
    void* pSymbol;      // the ObjectFile::CSymbol the field refers to (not owned)
    bool bRelative;     // the field holds a relative value
    int nDisplacement;  // added to the symbol's address
};

// The symbol references of one string.
struct tagSymbols {
    int nCount;             // entries in use
    int nCapacity;          // entries allocated
    tagSymbolEntry* pCont;  // owned by the string record; null when none was ever needed
};

// One string. sCont holds nSize + 1 bytes, every byte from nLength on zero;
// it is null while the string has not been begun.
struct tagKnittingString {
    int nSize;    // capacity in characters, the terminator not counted
    int nLength;  // characters in use
    char* sCont;  // owned: from malloc, as ks_free frees it
    tagSymbols symbols;
};

// The string operations; the records they work on belong to the caller.
// A buffer or entry array that cannot be allocated stops the process with an
// assertion naming asmknittingalg.
class KIVRA_EXPORT CKnittingString {
public:
    // Most characters one string holds; a longer one cannot be allocated.
    static constexpr int kMaxLength = 1 << 30;

    // Every field zero or null.
    static void ks_init(tagKnittingString* psStr);
    // Capacity n, the text kept (cut to n characters should it be longer); a
    // capacity outside 0..kMaxLength stops the process as a failed allocation does.
    static void ks_alloc(tagKnittingString* psStr, int n);
    // Room for at least n entries; a growing array gets exactly n.
    static void ks_symbol_alloc(tagSymbols* pSymbols, int n);
    // Frees buffer and entry array, then ks_init.
    static void ks_free(tagKnittingString* psStr);
    // Appends the text (null counts as empty, and a text inside the string's
    // own buffer is appended as it was); capacities run 2, 4, 8, ...
    // Appending to a string not begun begins it, even with the empty text.
    static void ks_cat(tagKnittingString* psStr, const char* pText);
    // Appends the text and, for a non-null symbol, one reference over it; a
    // reference over the empty text is refused by the assertion "nLength > 0".
    static void ks_symbol_cat(tagKnittingString* psStr, const char* pText, void* pSymbol, bool bRelative,
                              int nDisplacement);
    // Appends the source's references, shifted by the destination's length,
    // and its text to the destination; the source keeps its text.
    static void ks_symbol_moveto(tagKnittingString* psDst, tagKnittingString* psSrc);
    // Moves the source onto the end of the destination and leaves the source
    // not begun; a destination not begun takes over the source's record as it
    // is. Moving a string onto itself changes nothing.
    static void ks_moveto(tagKnittingString* psDst, tagKnittingString* psSrc);
};

}  // namespace kivra

#endif
