/*
 * Gathers the checks a load would make on relocations, line-number entries and symbols, while
 * keeping none of those entries. SectionOf ties each relocation or line-number table to its
 * section. Each Take records the symbol an entry refers to and the first faulty line in its
 * section. SymbolTable and Symbol record the size of table 0 and the range of sections that
 * symbols name. Finish takes the entries still held in the tables, freeing each table, then throws
 * the first fault in the order binding would meet it.
 */
#include "dropped_entries.h"

#include <algorithm>

#include "format_checks.h"
#include "format_texts.h"
#include "objectfile/exceptions.h"
#include "objectfile/object_file.h"

namespace ObjectFile {

int CDroppedEntries::SectionOf(const CPersistentObject& table) {
    // Tables are read only after every section record, so the map is made once.
    if (m_mSectionOf.empty()) {
        m_vFaults.resize(static_cast<std::size_t>(m_File.SectionsCount()));
        for (int s = 0; s < m_File.SectionsCount(); ++s) {
            const CSection& section = *m_File.GetSection(s);
            if (section.GetRelocationTable()) m_mSectionOf[section.GetRelocationTable()] = s;
            if (section.GetLineNumberTable()) m_mSectionOf[section.GetLineNumberTable()] = s;
        }
    }
    return m_mSectionOf.at(&table);
}

int CDroppedEntries::SectionCheckedAsRead(const CPersistentObject& table) {
    const int s = SectionOf(table);
    // Blocks are read in ascending line address: data placed before the table is in.
    const CSectionData* data = m_File.GetSection(s)->GetSectionData();
    return !data || data->GetAddress() < table.GetAddress() ? s : -1;
}

// Only the lowest and highest index are kept, which is all the range check in Finish needs.
void CDroppedEntries::Reference(int symbolIndex) {
    m_bReferences = true;
    m_nLowestSymbol = std::min(m_nLowestSymbol, symbolIndex);
    m_nHighestSymbol = std::max(m_nHighestSymbol, symbolIndex);
}

void CDroppedEntries::Take(int s, const CRelocationTable& table, int index, const CRelocation& relocation) {
    Reference(relocation.GetSymbolIndex());
    std::optional<int>& first = m_vFaults[static_cast<std::size_t>(s)].m_nRelocationLine;
    // Once a section has a faulty relocation line, later entries still widen the symbol range but
    // are not checked.
    if (first) return;
    const int line = Checks::RelocationFaultLine(table, index, relocation, *m_File.GetSection(s));
    if (line != Checks::kFits) first = line;
}

void CDroppedEntries::Take(int s, const CLineNumberTable& table, int index, const CReference& entry) {
    if (entry.IsSymbolName()) Reference(entry.GetSymbolIndex());
    std::optional<int>& first = m_vFaults[static_cast<std::size_t>(s)].m_nEntryLine;
    if (first) return;
    const int line = Checks::EntryFaultLine(table, index, entry, *m_File.GetSection(s));
    if (line != Checks::kFits) first = line;
}

void CDroppedEntries::SymbolTable(int index, int count) {
    if (index == 0) m_nTableZeroCount = count;
}

void CDroppedEntries::Symbol(const CSymbol& symbol) {
    // External symbols count as section 0, which passes the range check whenever the file has a
    // section.
    const int section = symbol.GetType() == CSymbol::stExternal ? 0 : symbol.GetSectionIndex();
    m_nLowestSection = std::min(m_nLowestSection, section);
    m_nHighestSection = std::max(m_nHighestSection, section);
}

void CDroppedEntries::Finish() {
    for (int s = 0; s < m_File.SectionsCount(); ++s) {
        CSection& section = *m_File.GetSection(s);
        if (CRelocationTable* table = section.GetRelocationTable()) {
            for (int i = 0; i < table->Count(); ++i) Take(s, *table, i, *table->Get(i));
            table->Free();
        }
        if (CLineNumberTable* table = section.GetLineNumberTable()) {
            for (int i = 0; i < table->Count(); ++i) Take(s, *table, i, *table->Get(i));
            table->Free();
        }
    }
    // As binding does: every symbol to its section, then every reference to table 0.
    const bool symbols = m_nLowestSection <= m_nHighestSection;
    if (symbols && (m_nLowestSection < 0 || m_nHighestSection >= m_File.SectionsCount()))
        throw syntax_error(0, Texts::kNoSection);
    if (m_bReferences) {
        if (!m_nTableZeroCount) throw syntax_error(0, Texts::kNoSymbolTable);
        // Indices must lie in 0 to count-1: with 5 symbols in table 0, index 5 throws kNoSymbol.
        if (m_nLowestSymbol < 0 || m_nHighestSymbol >= *m_nTableZeroCount) throw syntax_error(0, Texts::kNoSymbol);
    }
    // Then the fields, section by section.
    for (const Faults& faults : m_vFaults) {
        if (faults.m_nRelocationLine) throw syntax_error(*faults.m_nRelocationLine, Texts::kSyntaxError);
        if (faults.m_nEntryLine) throw syntax_error(*faults.m_nEntryLine, Texts::kSyntaxError);
    }
}

}  // namespace ObjectFile
