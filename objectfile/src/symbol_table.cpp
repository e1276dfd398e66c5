#include "objectfile/symbol_table.h"

#include <stdexcept>
#include <utility>

#include "model_texts.h"
#include "vesk/vesk_assert.h"

namespace ObjectFile {

CSymbolTable::CSymbolTable() = default;

CSymbolTable::~CSymbolTable() { Free(); }

void CSymbolTable::Free() {
    m_mIndex.clear();
    m_vSymbols.clear();
}

CSymbol* CSymbolTable::FindSymbol(const std::string& name) const {
    auto it = m_mIndex.find(name);
    return it == m_mIndex.end() ? nullptr : it->second;
}

CSymbol* CSymbolTable::LookUpSymbol(const std::string& name) {
    if (CSymbol* found = FindSymbol(name)) return found;
    auto symbol = std::make_unique<CSymbol>(this, name);
    CSymbol* made = symbol.get();
    Append(std::move(symbol));
    return made;
}

CSymbol* CSymbolTable::LookUpSymbol(const char* name) { return LookUpSymbol(std::string(name)); }

void CSymbolTable::AddSymbol(CSymbol* pSymbol) {
    VESK_ASSERT("symbol", pSymbol != NULL);
    VESK_ASSERT("symbol", FindSymbol(pSymbol->GetName()) == NULL);
    // Adopted symbols answer ID() with their position here, like the ones made here.
    pSymbol->m_pSymbolTable = this;
    Append(std::unique_ptr<CSymbol>(pSymbol));
}

void CSymbolTable::Append(std::unique_ptr<CSymbol> symbol) {
    symbol->m_nPosition = Count();
    m_mIndex.emplace(symbol->m_sName, symbol.get());
    m_vSymbols.push_back(std::move(symbol));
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
