#ifndef PIMRA_KNITTING_ALG_H
#define PIMRA_KNITTING_ALG_H
// The text of every nonterminal of a generated disassembler's grammar, one
// knitting string each, numbered first..last. Nonterminal numbers outside
// first..last are the caller's error and are not checked.
#include <cstddef>
#include <memory>

#include "pimra/knitting_string.h"
#include "pimra/utils.h"
#include "vesk/pimra_export.h"

// The library's own namespace, as knitting_string.h explains.
inline namespace pimra {

class PIMRA_EXPORT CKnittingAlg : public CKnittingString, public CUtils {
public:
    // ka_init(first, last).
    CKnittingAlg(unsigned int first, unsigned int last);
    ~CKnittingAlg();
    CKnittingAlg(const CKnittingAlg&) = delete;
    CKnittingAlg& operator=(const CKnittingAlg&) = delete;

    // One empty string per nonterminal first..last (first <= last); strings
    // held before are freed.
    void ka_init(unsigned int first, unsigned int last);
    // Frees every string and the array; a second call frees nothing more.
    void ka_close();

    // True while string n has not been begun.
    bool ka_beginaction(unsigned int n);
    // Always true.
    bool ka_finishaction(unsigned int n);
    // Moves string b to the end of string a; b is not begun afterwards.
    void ka_appendnonterm(unsigned int a, unsigned int b);
    // Appends fixed text.
    void ka_appendterm(unsigned int n, const char* text);
    // Appends the text, then frees it with free() when bFree is set.
    void ka_appendattr(unsigned int n, char* text, bool bFree);
    // String n's characters, null when not begun; owned by this object and
    // valid until the next append to it, a move from it, ka_freevalue or ka_close.
    char* ka_getvalue(unsigned int n);
    // Frees string n; it is not begun afterwards.
    void ka_freevalue(unsigned int n);

private:
    // Records for first..last; last may be the largest number there is.
    static std::size_t Count(unsigned int first, unsigned int last) { return std::size_t{last - first} + 1; }
    tagKnittingString* String(unsigned int n) { return &m_pStrings[n - m_nFirst]; }

    std::unique_ptr<tagKnittingString[]> m_pStrings;  // last - first + 1 records
    unsigned int m_nFirst = 0;
    unsigned int m_nLast = 0;
};

}  // namespace pimra

#endif
