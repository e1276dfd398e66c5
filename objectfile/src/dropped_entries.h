#ifndef OBJECTFILE_DROPPED_ENTRIES_H
#define OBJECTFILE_DROPPED_ENTRIES_H
// What a load that keeps the section data alone checks of the relocations,
// line entries and symbols it reads and leaves out, so that it refuses every
// file that the full load refuses, with the same error.
#include <climits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ObjectFile {

class CLineNumberTable;
class CObjectFile;
class CPersistentObject;
class CReference;
class CRelocation;
class CRelocationTable;
class CSymbol;

class CDroppedEntries {
public:
    explicit CDroppedEntries(CObjectFile& file) : m_File(file) {}

    // The position of the section of a table of a loaded section record when
    // the table's entries can be checked as they are read, its section's data
    // being in; else -1, and the table keeps them until the whole file is read.
    int SectionCheckedAsRead(const CPersistentObject& table);
    // The index-th entry of its table, a table of that section.
    void Take(int section, const CRelocationTable& table, int index, const CRelocation& relocation);
    void Take(int section, const CLineNumberTable& table, int index, const CReference& entry);
    // A symbol table at its position with its count, then each of its symbols.
    void SymbolTable(int index, int count);
    void Symbol(const CSymbol& symbol);
    // After the last block: throws what binding the file and checking its
    // fields would have thrown, in that order, and empties the tables that
    // kept their entries.
    void Finish();

private:
    struct Faults {
        std::optional<int> m_nRelocationLine;
        std::optional<int> m_nEntryLine;
    };
    // The section of a table, by position.
    int SectionOf(const CPersistentObject& table);
    void Reference(int symbolIndex);

    CObjectFile& m_File;
    std::unordered_map<const CPersistentObject*, int> m_mSectionOf;
    std::vector<Faults> m_vFaults;  // by section
    int m_nLowestSection = INT_MAX, m_nHighestSection = INT_MIN;  // of the symbols
    bool m_bReferences = false;
    int m_nLowestSymbol = INT_MAX, m_nHighestSymbol = INT_MIN;  // referred to
    std::optional<int> m_nTableZeroCount;
};

}  // namespace ObjectFile

#endif
