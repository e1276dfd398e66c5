#include "kivra/knitting_string.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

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

void CKnittingString::ks_alloc(tagKnittingString* psStr, int n) {
    psStr->sCont = VeskGrowth::ResizedString(psStr->sCont, psStr->nLength, n, kMaxLength);
    VESK_ASSERT("asmknittingalg", psStr->sCont != NULL);
    psStr->nSize = n;
}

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

namespace {

// The pieces of a coding are a few digits each: copied here in one or two
// words rather than through a call of the C library. Every byte is read
// before any is written, so the text may be the string's own, which ends
// where the destination begins.
inline void CopyDigits(char* destination, const char* text, std::size_t length) {
    if (length >= sizeof(std::uint64_t) && length <= 2 * sizeof(std::uint64_t)) {
        std::uint64_t head, tail;
        std::memcpy(&head, text, sizeof head);
        std::memcpy(&tail, text + length - sizeof tail, sizeof tail);
        std::memcpy(destination, &head, sizeof head);
        std::memcpy(destination + length - sizeof tail, &tail, sizeof tail);
    } else if (length >= sizeof(std::uint32_t) && length < sizeof(std::uint64_t)) {
        std::uint32_t head, tail;
        std::memcpy(&head, text, sizeof head);
        std::memcpy(&tail, text + length - sizeof tail, sizeof tail);
        std::memcpy(destination, &head, sizeof head);
        std::memcpy(destination + length - sizeof tail, &tail, sizeof tail);
    } else if (length < sizeof(std::uint32_t)) {
        for (std::size_t i = 0; i < length; ++i) destination[i] = text[i];
    } else {
        std::memmove(destination, text, length);
    }
}

// Gives the string room for length more characters, beginning it when it has
// not been; text, when it lies in the string's own buffer, follows the buffer.
__attribute__((noinline)) void Grow(tagKnittingString* psStr, const char*& text, std::size_t length) {
    const bool begun = psStr->sCont != nullptr;
    std::int64_t ownOffset = -1;
    const std::less_equal<const char*> notAfter;
    if (begun && notAfter(psStr->sCont, text) && notAfter(text, psStr->sCont + psStr->nSize))
        ownOffset = text - psStr->sCont;

    // A string not begun starts at capacity 2 and doubles from there: one allocation either way.
    const std::int64_t need = (begun ? psStr->nLength : 0) + static_cast<std::int64_t>(length);
    std::size_t grown = 0;
    // Past the limit the request is one that cannot be met.
    if (!VeskGrowth::GrownRoom(begun ? static_cast<std::size_t>(psStr->nSize) : 2, static_cast<std::size_t>(need), 2,
                               CKnittingString::kMaxLength, grown))
        grown = std::size_t{CKnittingString::kMaxLength} + 1;
    if (begun && grown < VeskGrowth::kFirstBlock) {
        // Every buffer of a string holds the first block: growing inside it
        // only clears what the larger capacity adds.
        std::memset(psStr->sCont + psStr->nSize + 1, 0, grown - static_cast<std::size_t>(psStr->nSize));
        psStr->nSize = static_cast<int>(grown);
    } else {
        CKnittingString::ks_alloc(psStr, static_cast<int>(grown));
    }
    if (ownOffset >= 0) text = psStr->sCont + ownOffset;
}

// Appends length characters of text, which may lie in the string's own
// buffer, beginning the string when it has not been.
inline void Append(tagKnittingString* psStr, const char* text, std::size_t length) {
    if (!psStr->sCont || static_cast<std::size_t>(psStr->nSize - psStr->nLength) < length) Grow(psStr, text, length);
    CopyDigits(psStr->sCont + psStr->nLength, text, length);
    psStr->nLength += static_cast<int>(length);
}

}  // namespace

void CKnittingString::ks_cat(tagKnittingString* psStr, const char* pText) {
    const char* text = pText ? pText : "";
    Append(psStr, text, std::strlen(text));
}

void CKnittingString::ks_symbol_cat(tagKnittingString* psStr, const char* pText, void* pSymbol, bool bRelative,
                                    int nDisplacement) {
    if (!pSymbol) {
        ks_cat(psStr, pText);
        return;
    }
    const std::size_t nLength = pText ? std::strlen(pText) : 0;
    VESK_ASSERT("asmknittingalg", nLength > 0);
    ks_symbol_alloc(&psStr->symbols, psStr->symbols.nCount + 1);
    ks_cat(psStr, pText);  // its limit keeps the positions within int
    tagSymbolEntry& entry = psStr->symbols.pCont[psStr->symbols.nCount++];
    entry.nFirst = psStr->nLength - static_cast<int>(nLength);
    entry.nLast = psStr->nLength - 1;
    entry.pSymbol = pSymbol;
    entry.bRelative = bRelative;
    entry.nDisplacement = nDisplacement;
}

void CKnittingString::ks_symbol_moveto(tagKnittingString* psDst, tagKnittingString* psSrc) {
    const int shift = psDst->nLength;
    const int moved = psSrc->symbols.pCont ? psSrc->symbols.nCount : 0;
    if (moved > 0) {
        tagSymbols& dst = psDst->symbols;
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
    if (psSrc->sCont) Append(psDst, psSrc->sCont, static_cast<std::size_t>(psSrc->nLength));
}

void CKnittingString::ks_moveto(tagKnittingString* psDst, tagKnittingString* psSrc) {
    if (psDst == psSrc) return;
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
