#include "knitting_append.h"

#include <functional>

#include "vesk_growth.h"

namespace KnittingAppend {

void Grow(tagKnittingString* psStr, const char*& text, std::size_t length) {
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

}  // namespace KnittingAppend
