/*
 * Keeps one growable text per number from first to last, reached through String(n): texts are
 * appended to a number's text, one number's text is moved onto the end of another's, and each is
 * read and freed by number.
 */
#include "pimra/knitting_alg.h"

#include <cstdlib>

#include "vesk/vesk_assert.h"
#include "vesk_growth.h"

CKnittingAlg::CKnittingAlg(unsigned int first, unsigned int last) { ka_init(first, last); }

CKnittingAlg::~CKnittingAlg() { ka_close(); }

void CKnittingAlg::ka_init(unsigned int first, unsigned int last) {
    VESK_ASSERT("dsmknittingalg", first <= last);
    // Frees the texts of an earlier range, counted with the old bounds, before they are replaced.
    ka_close();
    m_pStrings = std::make_unique<tagKnittingString[]>(Count(first, last));
    for (std::size_t i = 0; i < Count(first, last); ++i) ks_init(&m_pStrings[i]);
    m_nFirst = first;
    m_nLast = last;
}

void CKnittingAlg::ka_close() {
    if (!m_pStrings) return;
    for (std::size_t i = 0; i < Count(m_nFirst, m_nLast); ++i) ks_free(&m_pStrings[i]);
    m_pStrings.reset();
}

// True only while the number's text has no buffer, as after ks_init or ka_freevalue.
bool CKnittingAlg::ka_beginaction(unsigned int n) { return String(n)->sCont == nullptr; }

bool CKnittingAlg::ka_finishaction(unsigned int) { return true; }

// Text b is appended to text a and left empty.
void CKnittingAlg::ka_appendnonterm(unsigned int a, unsigned int b) { ks_moveto(String(a), String(b)); }

namespace {

// As ks_cat, for a string of the algorithm, whose buffer ks_alloc made.
void AppendToOwn(CKnittingString::tagKnittingString* s, const char* text) {
    VeskGrowth::AppendToString<true>(s, text, CKnittingString::kMaxCapacity, &CKnittingString::ks_alloc);
}

}  // namespace

void CKnittingAlg::ka_appendterm(unsigned int n, const char* text) { AppendToOwn(String(n), text); }

void CKnittingAlg::ka_appendattr(unsigned int n, char* text, bool bFree) {
    AppendToOwn(String(n), text);
    // The text has already been copied into the string when it is freed.
    if (bFree) std::free(text);
}

char* CKnittingAlg::ka_getvalue(unsigned int n) { return String(n)->sCont; }

void CKnittingAlg::ka_freevalue(unsigned int n) { ks_free(String(n)); }
