#include "objectfile/line_number_table.h"

namespace ObjectFile {

CLineNumberTable::CLineNumberTable(const CLineNumberTable& source, CSymbolTable* table)
    : CPersistentObject(), m_nAddress(source.m_nAddress), m_nCount(source.m_nCount) {
    m_vEntries.reserve(source.m_vEntries.size());
    for (const auto& entry : source.m_vEntries) m_vEntries.push_back(std::make_unique<CReference>(*entry, table));
}

CLineNumberTable::~CLineNumberTable() { Free(); }

void CLineNumberTable::Free() { m_vEntries.clear(); }

CReference* CLineNumberTable::Get(int i) const {
    if (i < 0 || i >= static_cast<int>(m_vEntries.size())) return nullptr;
    return m_vEntries[i].get();
}

CReference* CLineNumberTable::Create() {
    m_vEntries.push_back(std::make_unique<CReference>());
    return m_vEntries.back().get();
}

CReference* CLineNumberTable::Add(const CReference& reference) {
    m_vEntries.push_back(std::make_unique<CReference>(reference));
    return m_vEntries.back().get();
}

int CLineNumberTable::Find(const CReference* reference) const {
    for (size_t i = 0; i < m_vEntries.size(); ++i)
        if (m_vEntries[i].get() == reference) return static_cast<int>(i);
    return -1;
}

}  // namespace ObjectFile
