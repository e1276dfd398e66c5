#ifndef PIMRA_UTILS_H
#define PIMRA_UTILS_H
// Number texts for operand values. Each returns a new heap text, which the
// caller frees with free() or hands to CKnittingAlg::ka_appendattr to free.
#include "vesk/pimra_export.h"

// The library's own namespace, as knitting_string.h explains.
inline namespace pimra {

class PIMRA_EXPORT CUtils {
public:
    // Reverses the text in place.
    static void mystrrev(char* text);
    // v in decimal: "0" for 0.
    static char* unsigtos(unsigned int v);
    // v read as an n-bit two's-complement field, in decimal. When bit n - 1 is
    // clear the whole of v is written unsigned, bits above the field included.
    // A width of 0 or above 32 has no sign bit within the value: the unsigned text.
    static char* sigtos(unsigned int v, unsigned int n);
    // "0x" and v in upper-case hexadecimal: "0x0" for 0.
    static char* dectohexs(unsigned int v);
    // "0b" and v in binary: "0b0" for 0.
    static char* dectobins(unsigned int v);
};

}  // namespace pimra

#endif
