#include "kivra/knitting_alg.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "vesk/vesk_assert.h"
#include "vesk_growth.h"

CKnittingAlg::CKnittingAlg(unsigned int nFirst, unsigned int nLast) { ka_init(nFirst, nLast); }

CKnittingAlg::~CKnittingAlg() { ka_close(); }

void CKnittingAlg::ka_init(unsigned int nFirst, unsigned int nLast) {
    ka_close();
    m_nFirst = nFirst;
    m_nLast = nLast;
    if (nLast < nFirst) return;
    const std::size_t count = static_cast<std::size_t>(nLast - nFirst) + 1;
    m_pStrings = static_cast<tagKnittingString*>(std::calloc(count, sizeof(tagKnittingString)));
    VESK_ASSERT("asmknittingalg", m_pStrings != NULL);
    for (std::size_t i = 0; i < count; ++i) ks_init(&m_pStrings[i]);
    m_nCount = nLast - nFirst + 1;
}

void CKnittingAlg::ka_close() {
    FreeSpares();
    if (!m_pStrings) return;
    const std::size_t count = static_cast<std::size_t>(m_nLast - m_nFirst) + 1;
    for (std::size_t i = 0; i < count; ++i) ks_free(&m_pStrings[i]);
    std::free(m_pStrings);
    m_pStrings = nullptr;
    m_nCount = 0;
}

// Inline: every operation of the actions goes through it, and checks its
// number with one comparison (the count is 0 without an array).
inline tagKnittingString& CKnittingAlg::String(unsigned int n) {
    const unsigned int index = n - m_nFirst;
    if (index >= m_nCount) VESK_ASSERT("asmknittingalg", m_pStrings != NULL && n >= m_nFirst && n <= m_nLast);
    return m_pStrings[index];
}

// Inline: every append to a string not begun goes through it.
inline void CKnittingAlg::Begin(tagKnittingString& s, std::size_t nLength) {
    if (s.sCont || m_nSpare == 0) return;
    const Spare& spare = m_aSpare[m_nSpare - 1];
    if (nLength >= spare.nBytes) return;
    // The capacity of a string begun by an append: 2, doubled until the text fits.
    const std::size_t capacity = nLength <= 2 ? 2 : std::size_t{2} << (63 - __builtin_clzll(nLength - 1));
    if (spare.nBytes < capacity + 1) return;
    --m_nSpare;
    s.sCont = spare.pBuffer;
    if (capacity < VeskGrowth::kFirstBlock)
        VeskGrowth::ClearBlockTail(s.sCont, 0);
    else
        std::memset(s.sCont, 0, capacity + 1);
    s.nSize = static_cast<int>(capacity);
    s.nLength = 0;
}

inline void CKnittingAlg::Keep(char* pBuffer, std::size_t nBytes) {
    if (m_nSpare == kSpareBuffers) {
        std::free(pBuffer);
        return;
    }
    m_aSpare[m_nSpare++] = {pBuffer, nBytes};
}

inline void CKnittingAlg::KeepString(tagKnittingString& s) {
    char* buffer = s.sCont;
    const std::size_t bytes = static_cast<std::size_t>(s.nSize) + 1;
    if (s.symbols.pCont) std::free(s.symbols.pCont);
    s = {};  // as ks_init, without the call
    // Every buffer of a string holds the first block at least.
    if (buffer) Keep(buffer, bytes > VeskGrowth::kFirstBlock ? bytes : VeskGrowth::kFirstBlock);
}

inline void CKnittingAlg::KeepText(char* pText) {
    if (!pText) return;
    // A string's growth relies on its buffer holding the first block; the
    // allocator is asked only while a spare is wanted.
    const std::size_t bytes = m_nSpare == kSpareBuffers ? 0 : malloc_usable_size(pText);
    if (bytes < VeskGrowth::kFirstBlock)
        std::free(pText);
    else
        Keep(pText, bytes);
}

bool CKnittingAlg::ka_beginaction(unsigned int n) { return String(n).sCont == nullptr; }

bool CKnittingAlg::ka_finishaction(unsigned int) { return true; }

namespace {

// The length of a text: the pieces of a coding are a few digits, looked at
// here rather than through a call.
inline std::size_t TextLength(const char* pText) {
    for (std::size_t i = 0; i < 8; ++i)
        if (!pText[i]) return i;
    return 8 + std::strlen(pText + 8);
}

// Room in a begun string for length more characters, inside its first block
// when it must grow.
inline bool HasRoom(tagKnittingString& s, std::size_t length) {
    return static_cast<std::size_t>(s.nSize - s.nLength) >= length ||
           VeskGrowth::GrowInsideBlock(&s, length, CKnittingString::kMaxLength);
}

}  // namespace

void CKnittingAlg::ka_appendnonterm(unsigned int a, unsigned int b) {
    tagKnittingString& destination = String(a);
    tagKnittingString& source = String(b);
    // The moves of nearly every coding first, without a call: a destination
    // not begun takes the source's record whole; the digits of a source
    // without references go behind the destination's, and its buffer is spare.
    if (&destination != &source) {
        if (!destination.sCont && !destination.symbols.pCont) {
            destination = source;
            source = {};
            return;
        }
        const std::size_t length = static_cast<std::size_t>(source.nLength);
        if (destination.sCont && source.sCont && !source.symbols.pCont && m_nSpare < kSpareBuffers &&
            length <= VeskGrowth::kShortDigits && HasRoom(destination, length)) {
            // As KeepString, with what it would check known.
            const std::size_t bytes = static_cast<std::size_t>(source.nSize) + 1;
            m_aSpare[m_nSpare++] = {source.sCont, bytes > VeskGrowth::kFirstBlock ? bytes : VeskGrowth::kFirstBlock};
            VeskGrowth::CopyShortDigits(destination.sCont + destination.nLength, source.sCont, length);
            destination.nLength += static_cast<int>(length);
            source = {};
            return;
        }
    }
    MoveNonterm(destination, source);
}

__attribute__((noinline)) void CKnittingAlg::MoveNonterm(tagKnittingString& destination, tagKnittingString& source) {
    if (&destination == &source) return;
    if (!destination.sCont) {
        // The destination takes the source's record whole.
        if (destination.symbols.pCont) std::free(destination.symbols.pCont);
        destination = source;
        source = {};
        return;
    }
    // Otherwise the source's text is copied and its buffer is spare.
    if (source.symbols.pCont)
        ks_symbol_moveto(&destination, &source);
    else if (source.sCont)
        VeskGrowth::AppendToString(&destination, source.sCont, static_cast<std::size_t>(source.nLength), kMaxLength,
                                   &ks_alloc);
    KeepString(source);
}

void CKnittingAlg::ka_appendterm(unsigned int n, const char* pText) {
    tagKnittingString& s = String(n);
    // As ks_cat, with the length counted once; the call only when the string
    // must grow beyond its first block.
    if (!pText) pText = "";
    const std::size_t length = TextLength(pText);
    Begin(s, length);
    if (s.sCont && HasRoom(s, length)) {
        VeskGrowth::CopyDigits(s.sCont + s.nLength, pText, length);
        s.nLength += static_cast<int>(length);
        return;
    }
    Append(s, pText, length);
}

__attribute__((noinline)) void CKnittingAlg::Append(tagKnittingString& s, const char* pText, std::size_t nLength) {
    VeskGrowth::AppendToString(&s, pText, nLength, kMaxLength, &ks_alloc);
}

void CKnittingAlg::ka_appendattr(unsigned int n, char* pText, bool bFree) {
    ka_appendterm(n, pText);
    if (bFree) KeepText(pText);
}

void CKnittingAlg::ka_appendsymbol(unsigned int n, char* pText, bool bFree, void* pSymbol, bool bRelative,
                                   int nDisplacement) {
    tagKnittingString& s = String(n);
    Begin(s, pText ? std::strlen(pText) : 0);
    ks_symbol_cat(&s, pText, pSymbol, bRelative, nDisplacement);
    if (bFree) KeepText(pText);
}

char* CKnittingAlg::ka_getvalue(unsigned int n) { return String(n).sCont; }

tagSymbols CKnittingAlg::ka_getsymbols(unsigned int n) { return String(n).symbols; }

void CKnittingAlg::ka_freevalue(unsigned int n) { KeepString(String(n)); }
