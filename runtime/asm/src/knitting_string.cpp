/*
 * Manages growable character strings, each carrying an array of entries that mark which character
 * span refers to which symbol. Buffers are resized through VeskGrowth with kMaxLength as the
 * limit. ks_symbol_cat appends a text and records its span. The two move functions join one string
 * onto another, shifting the source's spans by the destination's length. A string with no buffer
 * and no array is empty, and ks_init and ks_free return a string to that state.
 */
#include "kivra/knitting_string.h"

#include <cstdlib>
#include <cstring>

#include "vesk/vesk_assert.h"
#include "vesk_growth.h"

void CKnittingString::ks_init(tagKnittingString* psStr) {
    psStr->nSize = 0;
    psStr->nLength = 0;
    psStr->sCont = nullptr;
    psStr->symbols.nCount = 0;
    psStr->symbols.nCapacity = 0;
    psStr->symbols.pCont = nullptr;
}

// The resize keeps the first nLength characters. nSize is then the capacity n.
void CKnittingString::ks_alloc(tagKnittingString* psStr, int n) {
    psStr->sCont = VeskGrowth::ResizedString(psStr->sCont, psStr->nLength, n, kMaxLength);
    VESK_ASSERT("asmknittingalg", psStr->sCont != NULL);
    psStr->nSize = n;
}

// The array grows to exactly n entries and zeroes the new ones; it never shrinks. Because
// ks_symbol_cat asks for one more entry each time, a fourth entry reallocates from 3 to 4.
void CKnittingString::ks_symbol_alloc(tagSymbols* pSymbols, int n) {
    const std::size_t entry = sizeof(tagSymbolEntry);
    if (!pSymbols->pCont) {
        if (n < 1) return;
        pSymbols->pCont = static_cast<tagSymbolEntry*>(std::calloc(static_cast<std::size_t>(n), entry));
        VESK_ASSERT("asmknittingalg", pSymbols->pCont != NULL);
        pSymbols->nCount = 0;
        pSymbols->nCapacity = n;
    } else if (pSymbols->nCapacity < n) {
        pSymbols->pCont =
            static_cast<tagSymbolEntry*>(std::realloc(pSymbols->pCont, static_cast<std::size_t>(n) * entry));
        VESK_ASSERT("asmknittingalg", pSymbols->pCont != NULL);
        std::memset(pSymbols->pCont + pSymbols->nCapacity, 0,
                    static_cast<std::size_t>(n - pSymbols->nCapacity) * entry);
        pSymbols->nCapacity = n;
    }
}

void CKnittingString::ks_free(tagKnittingString* psStr) {
    // A string moved away or never begun holds nothing: the common case.
    if (psStr->sCont) std::free(psStr->sCont);
    if (psStr->symbols.pCont) std::free(psStr->symbols.pCont);
    ks_init(psStr);
}

void CKnittingString::ks_cat(tagKnittingString* psStr, const char* pText) {
    VeskGrowth::AppendToString(psStr, pText, kMaxLength, &ks_alloc);
}

void CKnittingString::ks_symbol_cat(tagKnittingString* psStr, const char* pText, void* pSymbol, bool bRelative,
                                    int nDisplacement) {
    if (!pSymbol) {
        ks_cat(psStr, pText);
        return;
    }
    const std::size_t nLength = pText ? std::strlen(pText) : 0;
    // A symbol's text must not be empty, or its span would end before it begins.
    VESK_ASSERT("asmknittingalg", nLength > 0);
    ks_symbol_alloc(&psStr->symbols, psStr->symbols.nCount + 1);
    // Its limit keeps the positions within int.
    VeskGrowth::AppendToString(psStr, pText, nLength, kMaxLength, &ks_alloc);
    tagSymbolEntry& entry = psStr->symbols.pCont[psStr->symbols.nCount++];
    // For example, appending "345" to "12" gives length 5, so the span is 2 to 4.
    entry.nFirst = psStr->nLength - static_cast<int>(nLength);
    entry.nLast = psStr->nLength - 1;
    entry.pSymbol = pSymbol;
    entry.bRelative = bRelative;
    entry.nDisplacement = nDisplacement;
}

// The shift is taken before the source's text is appended, so the moved spans land on that text.
// For example, with a destination of length 4, a source span 0 to 1 becomes 4 to 5.
void CKnittingString::ks_symbol_moveto(tagKnittingString* psDst, tagKnittingString* psSrc) {
    const int shift = psDst->nLength;
    const int moved = psSrc->symbols.pCont ? psSrc->symbols.nCount : 0;
    if (moved > 0) {
        tagSymbols& dst = psDst->symbols;
        // When the destination has no entries, the source's array is taken whole instead of being
        // copied.
        if (dst.nCount == 0 && psDst != psSrc) {
            std::free(dst.pCont);
            dst = psSrc->symbols;
            psSrc->symbols.nCount = 0;
            psSrc->symbols.nCapacity = 0;
            psSrc->symbols.pCont = nullptr;
        } else {
            const int kept = dst.nCount;
            ks_symbol_alloc(&dst, kept + moved);
            // Read the source after growing: it may be the destination itself.
            std::memcpy(dst.pCont + kept, psSrc->symbols.pCont,
                        static_cast<std::size_t>(moved) * sizeof(tagSymbolEntry));
            dst.nCount = kept + moved;
        }
        for (int i = dst.nCount - moved; i < dst.nCount; ++i) {
            dst.pCont[i].nFirst += shift;
            dst.pCont[i].nLast += shift;
        }
    }
    // The source keeps its text buffer; ks_moveto frees it afterwards.
    if (!psSrc->sCont) return;
    const std::size_t length = static_cast<std::size_t>(psSrc->nLength);
    VeskGrowth::AppendToString(psDst, psSrc->sCont, length, kMaxLength, &ks_alloc);
}

void CKnittingString::ks_moveto(tagKnittingString* psDst, tagKnittingString* psSrc) {
    if (psDst == psSrc) return;
    // A destination without a buffer takes the source's record without copying anything.
    if (!psDst->sCont) {
        // The record changes hands whole; the source must not keep (and later
        // free) what the destination now owns.
        if (psDst->symbols.pCont) std::free(psDst->symbols.pCont);
        *psDst = *psSrc;
        ks_init(psSrc);
        return;
    }
    ks_symbol_moveto(psDst, psSrc);
    ks_free(psSrc);
}
