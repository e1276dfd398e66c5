#include "kivra/knitting_alg.h"

#include <cstdlib>

#include "vesk/vesk_assert.h"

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
    if (!m_pStrings) return;
    const std::size_t count = static_cast<std::size_t>(m_nLast - m_nFirst) + 1;
    for (std::size_t i = 0; i < count; ++i) ks_free(&m_pStrings[i]);
    std::free(m_pStrings);
    m_pStrings = nullptr;
}

tagKnittingString& CKnittingAlg::String(unsigned int n) {
    VESK_ASSERT("asmknittingalg", m_pStrings != NULL && n >= m_nFirst && n <= m_nLast);
    return m_pStrings[n - m_nFirst];
}

bool CKnittingAlg::ka_beginaction(unsigned int n) { return String(n).sCont == nullptr; }

bool CKnittingAlg::ka_finishaction(unsigned int) { return true; }

void CKnittingAlg::ka_appendnonterm(unsigned int a, unsigned int b) { ks_moveto(&String(a), &String(b)); }

void CKnittingAlg::ka_appendterm(unsigned int n, const char* pText) { ks_cat(&String(n), pText); }

void CKnittingAlg::ka_appendattr(unsigned int n, char* pText, bool bFree) {
    ks_cat(&String(n), pText);
    if (bFree) std::free(pText);
}

void CKnittingAlg::ka_appendsymbol(unsigned int n, char* pText, bool bFree, void* pSymbol, bool bRelative,
                                   int nDisplacement) {
    ks_symbol_cat(&String(n), pText, pSymbol, bRelative, nDisplacement);
    if (bFree) std::free(pText);
}

char* CKnittingAlg::ka_getvalue(unsigned int n) { return String(n).sCont; }

tagSymbols CKnittingAlg::ka_getsymbols(unsigned int n) { return String(n).symbols; }

void CKnittingAlg::ka_freevalue(unsigned int n) { ks_free(&String(n)); }
