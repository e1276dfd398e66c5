#include "pimra/knitting_string.h"

#include <cstdlib>
#include <cstring>

#include "vesk/vesk_assert.h"

void CKnittingString::ks_init(tagKnittingString* psStr) {
    psStr->nSize = 0;
    psStr->nLength = 0;
    psStr->sCont = nullptr;
}

void CKnittingString::ks_alloc(tagKnittingString* psStr, int n) {
    VESK_ASSERT("dsmknittingalg", n >= 0 && n <= kMaxCapacity);
    const std::size_t bytes = static_cast<std::size_t>(n) + 1;
    if (!psStr->sCont) {
        psStr->sCont = static_cast<char*>(std::calloc(bytes, 1));
        VESK_ASSERT("dsmknittingalg", psStr->sCont != NULL);
        psStr->nLength = 0;
    } else {
        psStr->sCont = static_cast<char*>(std::realloc(psStr->sCont, bytes));
        VESK_ASSERT("dsmknittingalg", psStr->sCont != NULL);
        // Everything past the text is zero, whatever the buffer held there.
        if (psStr->nLength > n) psStr->nLength = n;
        std::memset(psStr->sCont + psStr->nLength, 0, bytes - static_cast<std::size_t>(psStr->nLength));
    }
    psStr->nSize = n;
}

void CKnittingString::ks_free(tagKnittingString* psStr) {
    std::free(psStr->sCont);
    ks_init(psStr);
}

void CKnittingString::ks_cat(tagKnittingString* psStr, const char* text) {
    const std::size_t len = std::strlen(text);
    if (!psStr->sCont) ks_alloc(psStr, 2);
    VESK_ASSERT("dsmknittingalg", len <= static_cast<std::size_t>(kMaxCapacity - psStr->nLength));
    const int needed = psStr->nLength + static_cast<int>(len);
    // A capacity of 0 (from ks_alloc) would never double.
    while (needed > psStr->nSize) ks_alloc(psStr, psStr->nSize > 0 ? 2 * psStr->nSize : 2);
    std::memcpy(psStr->sCont + psStr->nLength, text, len);
    psStr->nLength = needed;
}

void CKnittingString::ks_moveto(tagKnittingString* psDst, tagKnittingString* psSrc) {
    if (psDst == psSrc) return;  // appending a string to itself would read the buffer it reallocates
    if (!psDst->sCont) {
        *psDst = *psSrc;
        ks_init(psSrc);
        return;
    }
    if (psSrc->sCont) ks_cat(psDst, psSrc->sCont);
    ks_free(psSrc);
}
