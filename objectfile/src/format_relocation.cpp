// The relocation block: seven lines a relocation, the count standing in the section record.
#include <cstdint>
#include <string_view>

#include "format_entries.h"
#include "format_fields.h"
#include "objectfile/relocation_table.h"
#include "objectfile/stream.h"
#include "objectfile/symbol.h"

namespace ObjectFile {

namespace {
// The seven lines are memory address, letter count, letters, address size, low bit, high bit and
// symbol index; the line offsets in format_checks count within these.
constexpr int kRelocationLines = 7;
}  // namespace

CRelocationTable::CRelocationTable(int address, int count, CDroppedEntries* dropped)
    : m_nAddress(address), m_pDropped(dropped), m_nCount(count) {}

// There is no count line, since the count stands in the section record, so 3 relocations take 21
// lines.
int CRelocationTable::GetSize() { return Fields::CheckedLines(std::int64_t{kRelocationLines} * Count()); }

void CRelocationTable::LoadFromStream(CInputStream& stream, queue&) {
    // The count from the section record is used for this one read; afterwards m_nCount holds -1.
    LoadEntries<CRelocation>(stream, *this, m_nCount, m_pDropped);
    m_nCount = -1;
}

void CRelocationTable::SaveToStream(COutputStream& stream, queue&) {
    for (int i = 0; i < m_vEntries.Count(); ++i) m_vEntries.Get(i)->SaveToStream(stream);
}

void CRelocation::LoadFromStream(CInputStream& stream) {
    m_nMemoryAddress = Fields::ReadNumber(stream);
    const int count = Fields::ReadNumber(stream);
    const std::string letters = stream.GetLine();
    // At least one letter is required, and no more than the line holds; characters past the count
    // are ignored.
    if (count <= 0 || static_cast<std::size_t>(count) > letters.size()) Fields::Refuse(stream);
    bool relative = false, absolute = false, flagged = false;
    for (int i = 0; i < count; ++i) {
        switch (letters[i]) {
            case 'R':
                relative = true;
                break;
            case 'A':
                absolute = true;
                break;
            case 'F':
                flagged = true;
                break;
            default:
                Fields::Refuse(stream);
        }
    }
    // Exactly one of R and A must be present: "RA" and "F" are refused, while "RFF" is accepted.
    if (relative == absolute) Fields::Refuse(stream);
    m_nType = (relative ? kRelative : 0) | (flagged ? kFlagged : 0);
    m_nAddressSize = Fields::ReadNumber(stream);
    if (m_nAddressSize <= 0) Fields::Refuse(stream);
    // The bits are not checked here; RelocationFault checks them later against the section's
    // words.
    m_nAddressLowBit = Fields::ReadNumber(stream);
    m_nAddressHighBit = Fields::ReadNumber(stream);
    m_nSymbolIndex = Fields::ReadNumber(stream);  // the symbol's name after it is a comment
}

void CRelocation::SaveToStream(COutputStream& stream) {
    // The letters are the first one or two characters of "RF" or "AF": a flagged relative
    // relocation writes "RF", an unflagged absolute one writes "A".
    const std::string_view letters = std::string_view((m_nType & kRelative) ? "RF" : "AF", (m_nType & kFlagged) ? 2 : 1);
    Fields::WriteNumber(stream, m_nMemoryAddress);
    Fields::WriteNumber(stream, static_cast<int>(letters.size()));
    stream.WriteLine(letters);
    Fields::WriteNumber(stream, m_nAddressSize);
    Fields::WriteNumber(stream, m_nAddressLowBit);
    Fields::WriteNumber(stream, m_nAddressHighBit);
    // The symbol's name follows the index on the same line as a comment, and is empty for an
    // unbound relocation.
    stream.WriteNumber(GetSymbolID(), m_pSymbol ? std::string_view(m_pSymbol->GetName()) : std::string_view());
}

}  // namespace ObjectFile
