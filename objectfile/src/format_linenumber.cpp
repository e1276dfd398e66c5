// The line-number block: its count, then two lines an entry.
#include <cstdint>

#include "format_entries.h"
#include "format_fields.h"
#include "objectfile/line_number_table.h"
#include "objectfile/stream.h"

namespace ObjectFile {

CLineNumberTable::CLineNumberTable(int address, int count, CDroppedEntries* dropped)
    : m_nAddress(address), m_pDropped(dropped), m_nCount(count) {}

int CLineNumberTable::GetSize() { return Fields::CheckedLines(std::int64_t{2} * Count() + 1); }

void CLineNumberTable::LoadFromStream(CInputStream& stream, queue&) {
    if (Fields::ReadNumber(stream) != m_nCount) Fields::Refuse(stream);
    LoadEntries<CReference>(stream, *this, m_nCount, m_pDropped);
    m_nCount = -1;
}

void CLineNumberTable::SaveToStream(COutputStream& stream, queue&) {
    Fields::WriteNumber(stream, Count());
    for (int i = 0; i < m_vEntries.Count(); ++i) m_vEntries.Get(i)->SaveToStream(stream);
}

void CReference::LoadFromStream(CInputStream& stream) {
    m_nLineNumber = Fields::ReadNumber(stream);
    if (m_nLineNumber < 0) Fields::Refuse(stream);  // neither a line nor a symbol entry
    // The memory address of a line entry, the symbol index of a symbol entry.
    m_nPlace = Fields::ReadNumber(stream);
}

void CReference::SaveToStream(COutputStream& stream) {
    Fields::WriteNumber(stream, m_nLineNumber);
    Fields::WriteNumber(stream, GetAddressOrIndex());
}

}  // namespace ObjectFile
