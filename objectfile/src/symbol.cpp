/*
 * Symbols carry a name, a type, a section given by object or by index, an address and an
 * expansion, plus a pointer to the table that holds them. The symbol asks that table for its
 * number in ID().
 */
#include "objectfile/symbol.h"

#include "objectfile/section.h"
#include "objectfile/symbol_table.h"

namespace ObjectFile {

CSymbol::CSymbol(CSymbolTable* table, const std::string& name) : m_sName(name), m_pSymbolTable(table) {}

// A null table keeps the source's table, so the copy still answers ID() through the same table.
CSymbol::CSymbol(const CSymbol& source, CSymbolTable* table)
    : m_sName(source.m_sName),
      m_eType(source.m_eType),
      m_nSectionIndex(source.m_nSectionIndex),
      m_pSection(source.m_pSection),
      m_nMemoryAddress(source.m_nMemoryAddress),
      m_Expansion(source.m_Expansion),
      m_pSymbolTable(table ? table : source.m_pSymbolTable) {}

CSymbol::~CSymbol() = default;

// External symbols report section 0. A linked section object takes precedence over the stored
// index.
int CSymbol::GetSectionID() const {
    if (m_eType == stExternal) return 0;
    if (m_pSection) return m_pSection->ID();
    return m_nSectionIndex;
}

// Gives -1 without a table. The table's FindSymbol throws out_of_range when the symbol is not
// listed there.
int CSymbol::ID() const { return m_pSymbolTable ? m_pSymbolTable->FindSymbol(this) : -1; }

}  // namespace ObjectFile
