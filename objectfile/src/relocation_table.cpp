#include "objectfile/relocation_table.h"

namespace ObjectFile {

CRelocationTable::CRelocationTable(const CRelocationTable& source, CSymbolTable* table)
    : CPersistentObject(), m_nAddress(source.m_nAddress), m_nCount(source.m_nCount) {
    m_vEntries.reserve(source.m_vEntries.size());
    for (const auto& entry : source.m_vEntries) m_vEntries.push_back(std::make_unique<CRelocation>(*entry, table));
}

CRelocationTable::~CRelocationTable() { Free(); }

void CRelocationTable::Free() { m_vEntries.clear(); }

CRelocation* CRelocationTable::Get(int i) const {
    if (i < 0 || i >= static_cast<int>(m_vEntries.size())) return nullptr;
    return m_vEntries[i].get();
}

CRelocation* CRelocationTable::Create() {
    m_vEntries.push_back(std::make_unique<CRelocation>());
    return m_vEntries.back().get();
}

CRelocation* CRelocationTable::Add(const CRelocation& relocation) {
    m_vEntries.push_back(std::make_unique<CRelocation>(relocation));
    return m_vEntries.back().get();
}

int CRelocationTable::Find(const CRelocation* relocation) const {
    for (size_t i = 0; i < m_vEntries.size(); ++i)
        if (m_vEntries[i].get() == relocation) return static_cast<int>(i);
    return -1;
}

}  // namespace ObjectFile
