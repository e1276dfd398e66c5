/*
 * Copies a relocation table, handing the symbol table on with its entries for rebinding.
 */
#include "objectfile/relocation_table.h"

namespace ObjectFile {

CRelocationTable::CRelocationTable(const CRelocationTable& source, CSymbolTable* table)
    : CPersistentObject(),
      m_vEntries(source.m_vEntries, table),
      m_nAddress(source.m_nAddress),
      m_nCount(source.m_nCount) {}

}  // namespace ObjectFile
