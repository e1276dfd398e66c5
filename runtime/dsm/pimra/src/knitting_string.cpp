/*
 * A knitting string is a heap buffer with its length and capacity; an empty one has no buffer and
 * zero sizes.
 */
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
    // Reset to empty, so the string can be reused or freed again.
    ks_init(psStr);
}

void CKnittingString::ks_cat(tagKnittingString* psStr, const char* text) {
    VeskGrowth::AppendToString(psStr, text, kMaxCapacity, &ks_alloc);
}

void CKnittingString::ks_moveto(tagKnittingString* psDst, tagKnittingString* psSrc) {
    if (psDst == psSrc) return;  // the source is freed afterwards
    if (!psDst->sCont) {
        *psDst = *psSrc;
        ks_init(psSrc);
        return;
    }
    if (psSrc->sCont) ks_cat(psDst, psSrc->sCont);
    ks_free(psSrc);
}
