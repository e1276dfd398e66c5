#include "objectfile/symbol_table.h"

#include <stdexcept>
#include <utility>

#include "model_texts.h"
#include "vesk/vesk_assert.h"

namespace ObjectFile {

CSymbolTable::CSymbolTable() = default;

CSymbolTable::~CSymbolTable() { Free(); }

void CSymbolTable::Free() {
    m_Index.Clear();
    m_vSymbols.clear();
}

CSymbol* CSymbolTable::FindSymbol(std::string_view name) const { return m_Index.Find(name, CSymbolIndex::Hash(name)); }

CSymbol* CSymbolTable::LookUpSymbol(std::string_view name) {
    const std::size_t hash = CSymbolIndex::Hash(name);
    if (CSymbol* found = m_Index.Find(name, hash)) return found;
    auto symbol = std::make_unique<CSymbol>(this, std::string(name));
    CSymbol* made = symbol.get();
    Append(std::move(symbol), hash);
    return made;
}

void CSymbolTable::AddSymbol(CSymbol* pSymbol) {
    VESK_ASSERT("symbol", pSymbol != NULL);
    VESK_ASSERT("symbol", FindSymbol(pSymbol->GetName()) == NULL);
    // Adopted symbols answer ID() with their position here, like the ones made here.
    pSymbol->m_pSymbolTable = this;
    Append(std::unique_ptr<CSymbol>(pSymbol), CSymbolIndex::Hash(pSymbol->m_sName));
}

void CSymbolTable::Append(std::unique_ptr<CSymbol> symbol, std::size_t hash) {
    symbol->m_nPosition = Count();
    // Room in both first: a failure leaves the table as it was.
    m_Index.Reserve(m_vSymbols.size() + 1);
    m_vSymbols.push_back(std::move(symbol));
    m_Index.Add(m_vSymbols.back().get(), hash);
}

CSymbol* CSymbolTable::GetSymbol(int i) const {
    if (i < 0 || i >= static_cast<int>(m_vSymbols.size())) throw std::out_of_range(ModelTexts::kSymbolIndex);
    return m_vSymbols[i].get();
}

int CSymbolTable::FindSymbol(const CSymbol* symbol) {
    if (!symbol) throw std::out_of_range(ModelTexts::kNoSuchSymbol);
    const int n = Count();
    int i = symbol->m_nPosition;
    if (i < 0 || i >= n || m_vSymbols[i].get() != symbol) {
        // A stale cache: renumber the whole list once, so that later lookups hit again.
        for (int k = 0; k < n; ++k) m_vSymbols[k]->m_nPosition = k;
        i = symbol->m_nPosition;
        if (i < 0 || i >= n || m_vSymbols[i].get() != symbol) throw std::out_of_range(ModelTexts::kNoSuchSymbol);
    }
    return i;
}

}  // namespace ObjectFile
