/*
 * Copies a line-number table, handing the symbol table on with its entries for rebinding.
 */
#include "objectfile/line_number_table.h"

namespace ObjectFile {

CLineNumberTable::CLineNumberTable(const CLineNumberTable& source, CSymbolTable* table)
    : CPersistentObject(),
      m_vEntries(source.m_vEntries, table),
      m_nAddress(source.m_nAddress),
      m_nCount(source.m_nCount) {}

}  // namespace ObjectFile
