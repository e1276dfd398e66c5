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
}

void CKnittingAlg::ka_close() {
    while (m_nSpare > 0) std::free(m_aSpare[--m_nSpare].pBuffer);
    if (!m_pStrings) return;
    const std::size_t count = static_cast<std::size_t>(m_nLast - m_nFirst) + 1;
    for (std::size_t i = 0; i < count; ++i) ks_free(&m_pStrings[i]);
    std::free(m_pStrings);
    m_pStrings = nullptr;
}

// Inline: every operation of the actions goes through it.
inline tagKnittingString& CKnittingAlg::String(unsigned int n) {
    VESK_ASSERT("asmknittingalg", m_pStrings != NULL && n >= m_nFirst && n <= m_nLast);
    return m_pStrings[n - m_nFirst];
}

void CKnittingAlg::Begin(tagKnittingString& s, std::size_t nLength) {
    if (s.sCont || m_nSpare == 0) return;
    // The capacity of a string begun by an append: 2, doubled until the text fits.
    std::size_t capacity = 2;
    while (capacity < nLength) capacity *= 2;
    const Spare& spare = m_aSpare[m_nSpare - 1];
    if (spare.nBytes < capacity + 1) return;
    --m_nSpare;
    s.sCont = spare.pBuffer;
    std::memset(s.sCont, 0, capacity + 1);
    s.nSize = static_cast<int>(capacity);
    s.nLength = 0;
}

void CKnittingAlg::Keep(char* pBuffer) {
    if (!pBuffer) return;
    const std::size_t bytes = m_nSpare == kSpareBuffers ? 0 : malloc_usable_size(pBuffer);
    // Every buffer of a string holds the first block at least, which its growth relies on.
    if (bytes < VeskGrowth::kFirstBlock) {
        std::free(pBuffer);
        return;
    }
    m_aSpare[m_nSpare++] = {pBuffer, bytes};
}

bool CKnittingAlg::ka_beginaction(unsigned int n) { return String(n).sCont == nullptr; }

bool CKnittingAlg::ka_finishaction(unsigned int) { return true; }

void CKnittingAlg::ka_appendnonterm(unsigned int a, unsigned int b) {
    tagKnittingString& destination = String(a);
    tagKnittingString& source = String(b);
    // A destination not begun takes the source's buffer itself; otherwise the
    // source's text is copied and its buffer is spare.
    if (&destination == &source || !destination.sCont || !source.sCont) {
        ks_moveto(&destination, &source);
        return;
    }
    ks_symbol_moveto(&destination, &source);
    char* buffer = source.sCont;
    source.sCont = nullptr;
    ks_free(&source);
    Keep(buffer);
}

void CKnittingAlg::ka_appendterm(unsigned int n, const char* pText) {
    tagKnittingString& s = String(n);
    // As ks_cat, with the length counted once.
    const std::size_t length = pText ? std::strlen(pText) : 0;
    Begin(s, length);
    VeskGrowth::AppendToString(&s, pText ? pText : "", length, kMaxLength, &ks_alloc);
}

void CKnittingAlg::ka_appendattr(unsigned int n, char* pText, bool bFree) {
    ka_appendterm(n, pText);
    if (bFree) Keep(pText);
}

void CKnittingAlg::ka_appendsymbol(unsigned int n, char* pText, bool bFree, void* pSymbol, bool bRelative,
                                   int nDisplacement) {
    tagKnittingString& s = String(n);
    Begin(s, pText ? std::strlen(pText) : 0);
    ks_symbol_cat(&s, pText, pSymbol, bRelative, nDisplacement);
    if (bFree) Keep(pText);
}

char* CKnittingAlg::ka_getvalue(unsigned int n) { return String(n).sCont; }

tagSymbols CKnittingAlg::ka_getsymbols(unsigned int n) { return String(n).symbols; }

void CKnittingAlg::ka_freevalue(unsigned int n) {
    tagKnittingString& s = String(n);
    char* buffer = s.sCont;
    s.sCont = nullptr;
    ks_free(&s);
    Keep(buffer);
}
