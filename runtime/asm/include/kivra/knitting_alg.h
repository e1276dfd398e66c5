#ifndef KIVRA_KNITTING_ALG_H
#define KIVRA_KNITTING_ALG_H
// One knitting string per nonterminal of the generated grammar, and the
// operations its actions call to build each instruction's coding.
//
// A nonterminal number n must lie in first..last; another number stops the
// process with an assertion naming asmknittingalg. The text of ka_getvalue and
// the array of ka_getsymbols stay valid until the next append to that string,
// a ka_appendnonterm that takes it as source, ka_freevalue or ka_close.
#include <cstddef>

#include "kivra/knitting_string.h"
#include "kivra/utils.h"
#include "vesk/kivra_export.h"

// The library's own namespace, as knitting_string.h explains.
inline namespace kivra {

class KIVRA_EXPORT CKnittingAlg : public CKnittingString, public CUtils {
public:
    CKnittingAlg(unsigned int nFirst, unsigned int nLast);
    ~CKnittingAlg();

    // One empty string per nonterminal nFirst..nLast (none when nLast < nFirst);
    // strings held before are freed.
    void ka_init(unsigned int nFirst, unsigned int nLast);
    // Frees every string, the array and the spare buffers; a second call
    // frees nothing more.
    void ka_close();

    // True while string n has not been begun.
    bool ka_beginaction(unsigned int n);
    // Always true.
    bool ka_finishaction(unsigned int n);
    // Moves string b onto the end of string a; b is not begun afterwards.
    void ka_appendnonterm(unsigned int a, unsigned int b);
    void ka_appendterm(unsigned int n, const char* pText);
    // The same for the first nLength characters of pText, which holds no
    // terminator among them: for a caller that knows the length.
    void ka_appendterm(unsigned int n, const char* pText, std::size_t nLength);
    // Appends the text, then frees it (with free) when bFree is set.
    void ka_appendattr(unsigned int n, char* pText, bool bFree);
    // Appends the text with a reference to pSymbol (an ObjectFile::CSymbol*;
    // null makes it a plain append), then frees the text when bFree is set.
    void ka_appendsymbol(unsigned int n, char* pText, bool bFree, void* pSymbol, bool bRelative, int nDisplacement);
    // String n's characters, still owned by this object; null when not begun.
    char* ka_getvalue(unsigned int n);
    // A copy of string n's reference list; the array stays owned by the string.
    tagSymbols ka_getsymbols(unsigned int n);
    // Frees string n; it is not begun again.
    void ka_freevalue(unsigned int n);

private:
    tagKnittingString& String(unsigned int n);
    // Begins string s with a spare buffer for a first text of that length,
    // with the capacity its first append would give it, when it has not been
    // begun and a spare that holds it is kept.
    void Begin(tagKnittingString& s, std::size_t nLength);
    // The same for a string not begun and a text of at most half the first
    // block: true when a spare was kept.
    bool BeginShort(tagKnittingString& s, std::size_t nLength);
    // Keeps a heap buffer of nBytes usable bytes as a spare, or frees it when
    // enough are kept.
    void Keep(char* pBuffer, std::size_t nBytes);
    // Frees string s, keeping its buffer as a spare.
    void KeepString(tagKnittingString& s);
    // Keeps a text handed over as a spare, or frees it when it is too small
    // to begin a string.
    void KeepText(char* pText);
    // What ka_appendnonterm and ka_appendterm do beyond their common cases.
    void MoveNonterm(tagKnittingString& destination, tagKnittingString& source);
    // What both forms of ka_appendterm do.
    void AppendTerm(unsigned int n, const char* pText, std::size_t nLength);
    void Append(tagKnittingString& s, const char* pText, std::size_t nLength);

    tagKnittingString* m_pStrings = nullptr;  // owned, m_nLast - m_nFirst + 1 records
    unsigned int m_nFirst = 0;
    unsigned int m_nLast = 0;
    unsigned int m_nCount = 0;  // records in the array; 0 without one
    // A reference array of one entry given back by a string, which the next
    // string to take a field's reference takes instead of a new one.
    tagSymbolEntry* m_pSpareEntry = nullptr;
};

}  // namespace kivra

#endif
