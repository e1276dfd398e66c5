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
    std::free(m_pSpareEntry);
    m_pSpareEntry = nullptr;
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

namespace {

// The capacity of a string begun by an append of a text of that length: 2,
// doubled until the text fits.
inline std::size_t FirstCapacity(std::size_t nLength) {
    return nLength <= 2 ? 2 : std::size_t{2} << (63 - __builtin_clzll(nLength - 1));
}

// The longest first text whose capacity lies inside the first block.
constexpr std::size_t kShortFirstText = VeskGrowth::kFirstBlock / 2;

// The length of a text: the pieces of a coding are a few digits, counted
// here rather than through a call.
inline std::size_t TextLength(const char* pText) {
    const char* end = pText;
    while (*end) ++end;
    return static_cast<std::size_t>(end - pText);
}

// Room in a begun string for length more characters, inside its first block
// when it must grow: every buffer of the strings here holds it (ks_alloc's
// and the spares, which KeepText checks).
inline bool HasRoom(tagKnittingString& s, std::size_t length) {
    return static_cast<std::size_t>(s.nSize - s.nLength) >= length ||
           VeskGrowth::GrowInsideBlock<true>(&s, length, CKnittingString::kMaxLength);
}

// The usable bytes of a begun string's buffer, as far as they are known:
// every buffer of a string holds the first block at least.
inline std::size_t BufferBytes(const tagKnittingString& s) {
    const std::size_t bytes = static_cast<std::size_t>(s.nSize) + 1;
    return bytes > VeskGrowth::kFirstBlock ? bytes : VeskGrowth::kFirstBlock;
}

}  // namespace

// Inline, without a call: nearly every string begins so. Every spare holds
// the first block, so it holds such a capacity.
inline bool CKnittingAlg::BeginShort(tagKnittingString& s, std::size_t nLength) {
    if (m_nSpare == 0) return false;
    s.sCont = m_aSpare[--m_nSpare].pBuffer;
    VeskGrowth::ClearBlockTail(s.sCont, 0);
    s.nSize = static_cast<int>(FirstCapacity(nLength));
    s.nLength = 0;
    return true;
}

void CKnittingAlg::Begin(tagKnittingString& s, std::size_t nLength) {
    if (s.sCont || m_nSpare == 0) return;
    if (nLength <= kShortFirstText) {
        BeginShort(s, nLength);
        return;
    }
    const Spare& spare = m_aSpare[m_nSpare - 1];
    if (nLength >= spare.nBytes) return;
    const std::size_t capacity = FirstCapacity(nLength);
    if (spare.nBytes < capacity + 1) return;
    --m_nSpare;
    s.sCont = spare.pBuffer;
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

__attribute__((noinline)) void CKnittingAlg::KeepString(tagKnittingString& s) {
    char* buffer = s.sCont;
    const std::size_t bytes = BufferBytes(s);
    if (s.symbols.pCont) {
        // An array of one entry (allocated so, as arrays grow to exactly what
        // they hold) is the one a field's reference takes next.
        if (s.symbols.nCapacity == 1 && !m_pSpareEntry)
            m_pSpareEntry = s.symbols.pCont;
        else
            std::free(s.symbols.pCont);
    }
    s = {};  // as ks_init, without the call
    if (buffer) Keep(buffer, bytes);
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
            m_aSpare[m_nSpare++] = {source.sCont, BufferBytes(source)};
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

// As ks_cat, with the length counted once; the call only when the string
// must grow beyond its first block.
inline void CKnittingAlg::AppendTerm(unsigned int n, const char* pText, std::size_t length) {
    tagKnittingString& s = String(n);
    const bool begun = s.sCont || (length <= kShortFirstText && BeginShort(s, length));
    if (begun && length <= VeskGrowth::kShortDigits && HasRoom(s, length)) {
        VeskGrowth::CopyShortDigits(s.sCont + s.nLength, pText, length);
        s.nLength += static_cast<int>(length);
        return;
    }
    Append(s, pText, length);
}

void CKnittingAlg::ka_appendterm(unsigned int n, const char* pText) {
    if (!pText) pText = "";
    AppendTerm(n, pText, TextLength(pText));
}

void CKnittingAlg::ka_appendterm(unsigned int n, const char* pText, std::size_t nLength) {
    AppendTerm(n, pText, nLength);
}

__attribute__((noinline)) void CKnittingAlg::Append(tagKnittingString& s, const char* pText, std::size_t nLength) {
    Begin(s, nLength);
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
    if (pSymbol && !s.symbols.pCont && m_pSpareEntry) {
        // The array ks_symbol_cat would allocate: one zeroed entry, none in use.
        *m_pSpareEntry = {};
        s.symbols = {0, 1, m_pSpareEntry};
        m_pSpareEntry = nullptr;
    }
    ks_symbol_cat(&s, pText, pSymbol, bRelative, nDisplacement);
    if (bFree) KeepText(pText);
}

char* CKnittingAlg::ka_getvalue(unsigned int n) { return String(n).sCont; }

tagSymbols CKnittingAlg::ka_getsymbols(unsigned int n) { return String(n).symbols; }

void CKnittingAlg::ka_freevalue(unsigned int n) {
    tagKnittingString& s = String(n);
    // As KeepString, without a call where nothing is to be freed.
    if (!s.symbols.pCont && m_nSpare < kSpareBuffers) {
        if (s.sCont) m_aSpare[m_nSpare++] = {s.sCont, BufferBytes(s)};
        s = {};
        return;
    }
    KeepString(s);
}
