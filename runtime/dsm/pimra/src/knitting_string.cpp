#include "pimra/knitting_string.h"

#include <cstdlib>
#include <cstring>

#include "vesk/vesk_assert.h"
#include "vesk_growth.h"

void CKnittingString::ks_init(tagKnittingString* psStr) {
    psStr->nSize = 0;
    psStr->nLength = 0;
    psStr->sCont = nullptr;
}

void CKnittingString::ks_alloc(tagKnittingString* psStr, int n) {
    psStr->sCont = VeskGrowth::ResizedString(psStr->sCont, psStr->nLength, n, kMaxCapacity);
    VESK_ASSERT("dsmknittingalg", psStr->sCont != NULL);
    psStr->nSize = n;
}

void CKnittingString::ks_free(tagKnittingString* psStr) {
    std::free(psStr->sCont);
    ks_init(psStr);
}

void CKnittingString::ks_cat(tagKnittingString* psStr, const char* text) {
    const std::size_t len = std::strlen(text);
    // A string not begun starts at capacity 2 and doubles from there: one allocation either way.
    const bool begun = psStr->sCont != nullptr;
    const std::size_t needed = (begun ? static_cast<std::size_t>(psStr->nLength) : 0) + len;
    if (!begun || needed > static_cast<std::size_t>(psStr->nSize)) {
        std::size_t grown = 0;
        // Past the limit the request is one that cannot be met.
        if (!VeskGrowth::GrownRoom(begun ? static_cast<std::size_t>(psStr->nSize) : 2, needed, 2, kMaxCapacity, grown))
            grown = std::size_t{kMaxCapacity} + 1;
        ks_alloc(psStr, static_cast<int>(grown));
    }
    std::memcpy(psStr->sCont + psStr->nLength, text, len);
    psStr->nLength = static_cast<int>(needed);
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
