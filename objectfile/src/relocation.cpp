/*
 * Copying a relocation keeps every field and, given a symbol table, rebinds its symbol to the
 * same-named one there, throwing when it is absent. GetSymbolID prefers the bound symbol's ID to
 * the stored index.
 */
#include "objectfile/relocation.h"

#include "objectfile/symbol.h"
#include "rebind.h"
#include "vesk/vesk_assert.h"

namespace ObjectFile {

CRelocation::CRelocation(const CRelocation& source, CSymbolTable* table)
    : m_nMemoryAddress(source.m_nMemoryAddress),
      m_nType(source.m_nType),
      m_nAddressSize(source.m_nAddressSize),
      m_nAddressLowBit(source.m_nAddressLowBit),
      m_nAddressHighBit(source.m_nAddressHighBit),
      m_nDisplacement(source.m_nDisplacement),
      m_nSymbolIndex(source.m_nSymbolIndex),
      m_pSymbol(source.m_pSymbol) {
    if (!table) return;
    VESK_ASSERT("relocation", m_pSymbol != 0);
    m_pSymbol = RebindByName(*m_pSymbol, *table);
}

int CRelocation::GetSymbolID() const { return m_pSymbol ? m_pSymbol->ID() : m_nSymbolIndex; }

}  // namespace ObjectFile
