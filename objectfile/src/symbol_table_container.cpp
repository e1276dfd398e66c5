/*
 * Owns symbol tables by unique_ptr, created count at a time up front or one by one through Create.
 * Tables are addressed by their position.
 */
#include "objectfile/symbol_table_container.h"

namespace ObjectFile {

CSymbolTableContainer::CSymbolTableContainer(CObjectFile* file, int count) : m_pObjectFile(file) {
    for (int i = 0; i < count; ++i) Create();
}

CSymbolTableContainer::~CSymbolTableContainer() { Free(); }

// An index out of range gives null rather than throwing.
CSymbolTable* CSymbolTableContainer::Get(int i) const {
    if (i < 0 || i >= static_cast<int>(m_vTables.size())) return nullptr;
    return m_vTables[i].get();
}

CSymbolTable* CSymbolTableContainer::Create() {
    m_vTables.push_back(std::make_unique<CSymbolTable>());
    return m_vTables.back().get();
}

// Linear search by pointer; -1 when the table is not held.
int CSymbolTableContainer::Find(const CSymbolTable* table) const {
    for (size_t i = 0; i < m_vTables.size(); ++i)
        if (m_vTables[i].get() == table) return static_cast<int>(i);
    return -1;
}

void CSymbolTableContainer::Free() { m_vTables.clear(); }

}  // namespace ObjectFile
