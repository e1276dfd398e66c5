/*
 * Keeps symbols in insertion order, each caching its position there, with a hash index by name.
 * Symbols are either created here by LookUpSymbol or adopted by AddSymbol, which takes ownership.
 * Room is reserved before any change, and FindSymbol repairs stale cached positions.
 */
#include "objectfile/symbol_table.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "model_texts.h"
#include "vesk/vesk_assert.h"

namespace ObjectFile {

CSymbolTable::CSymbolTable() = default;

CSymbolTable::~CSymbolTable() { Free(); }

// The index is cleared first because it holds raw pointers to symbols the other members own.
void CSymbolTable::Free() {
    m_Index.Clear();
    m_vSymbols.clear();
    m_Made.Clear();
    m_vAdopted.clear();
}

CSymbol* CSymbolTable::FindSymbol(std::string_view name) const { return m_Index.Find(name, CSymbolIndex::Hash(name)); }

// Finds or creates the symbol. The hash is computed once and serves both the lookup and the
// insertion.
CSymbol* CSymbolTable::LookUpSymbol(std::string_view name) {
    const std::size_t hash = CSymbolIndex::Hash(name);
    if (CSymbol* found = m_Index.Find(name, hash)) return found;
    MakeRoom();
    CSymbol* made = m_Made.Create(this, std::string(name));
    Append(made, hash);
    return made;
}

// Ownership is taken before MakeRoom, so if reserving throws, the passed symbol is deleted.
void CSymbolTable::AddSymbol(CSymbol* pSymbol) {
    VESK_ASSERT("symbol", pSymbol != NULL);
    VESK_ASSERT("symbol", FindSymbol(pSymbol->GetName()) == NULL);
    std::unique_ptr<CSymbol> owned(pSymbol);
    MakeRoom();
    m_vAdopted.push_back(std::move(owned));
    // Adopted symbols answer ID() with their position here, like the ones made here.
    pSymbol->m_pSymbolTable = this;
    Append(pSymbol, CSymbolIndex::Hash(pSymbol->m_sName));
}

// After this, push_back and Add cannot allocate, so Append cannot fail halfway. Capacity doubles
// from 16.
void CSymbolTable::MakeRoom() {
    // Room in both first: a failure leaves the table as it was.
    constexpr std::size_t kFirstRoom = 16;
    if (m_vSymbols.size() == m_vSymbols.capacity()) m_vSymbols.reserve(std::max(kFirstRoom, 2 * m_vSymbols.size()));
    m_Index.Reserve(m_vSymbols.size() + 1);
}

// The position equals the count before the push, which is the symbol's index in m_vSymbols.
void CSymbolTable::Append(CSymbol* symbol, std::size_t hash) {
    symbol->m_nPosition = Count();
    m_vSymbols.push_back(symbol);
    m_Index.Add(symbol, hash);
}

CSymbol* CSymbolTable::GetSymbol(int i) const {
    if (i < 0 || i >= static_cast<int>(m_vSymbols.size())) throw std::out_of_range(ModelTexts::kSymbolIndex);
    return m_vSymbols[i];
}

// Example: a symbol caching 5 that now sits at 3 fails the check. Renumbering then sets it to 3,
// which is returned. A symbol not listed fails again and throws.
int CSymbolTable::FindSymbol(const CSymbol* symbol) {
    if (!symbol) throw std::out_of_range(ModelTexts::kNoSuchSymbol);
    const int n = Count();
    int i = symbol->m_nPosition;
    if (i < 0 || i >= n || m_vSymbols[i] != symbol) {
        // A stale cache: renumber the whole list once, so that later lookups hit again.
        for (int k = 0; k < n; ++k) m_vSymbols[k]->m_nPosition = k;
        i = symbol->m_nPosition;
        if (i < 0 || i >= n || m_vSymbols[i] != symbol) throw std::out_of_range(ModelTexts::kNoSuchSymbol);
    }
    return i;
}

}  // namespace ObjectFile
