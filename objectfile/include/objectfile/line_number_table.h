#ifndef OBJECTFILE_LINE_NUMBER_TABLE_H
#define OBJECTFILE_LINE_NUMBER_TABLE_H
// The line and symbol entries of a section, in order; a block of its own in a file.
#include "vesk/marbrel_export.h"
#include "objectfile/owned_entries.h"
#include "objectfile/persistent_object.h"
#include "objectfile/reference.h"

namespace ObjectFile {

class CDroppedEntries;

class MARBREL_EXPORT CLineNumberTable : public CPersistentObject {
public:
    CLineNumberTable() = default;
    // Entries copied one by one with CReference's copy constructor and the table,
    // so a table rebinds the symbol entries by name (general_error when a name is missing there).
    CLineNumberTable(const CLineNumberTable& source, CSymbolTable* table = nullptr);
    // Loading: placed at a line address, expecting that many entries; with
    // dropped, each is handed there as it is read instead of kept, where it can be.
    CLineNumberTable(int address, int count, CDroppedEntries* dropped = nullptr);
    CLineNumberTable& operator=(const CLineNumberTable&) = delete;
    ~CLineNumberTable() override = default;

    int Count() const override { return m_vEntries.Count(); }
    int GetAddress() const override { return m_nAddress; }
    void SetAddress(int address) override { m_nAddress = address; }
    int GetSize() override;
    void LoadFromStream(CInputStream& stream, queue& blocks) override;
    void SaveToStream(COutputStream& stream, queue& blocks) override;

    void Free() { m_vEntries.Clear(); }
    // Entry i, or null outside the table.
    CReference* Get(int i) const { return m_vEntries.Get(i); }
    // A new empty entry at the end.
    CReference* Create() { return m_vEntries.Create(); }
    // A copy of the entry (same symbol) at the end; the caller keeps its own.
    CReference* Add(const CReference& reference) { return m_vEntries.Add(reference); }
    // Position of the entry, -1 when absent.
    int Find(const CReference* reference) const { return m_vEntries.Find(reference); }

private:
    COwnedEntries<CReference> m_vEntries;
    int m_nAddress = 0;
    CDroppedEntries* m_pDropped = nullptr;
    int m_nCount = -1;  // entries still expected while loading, else -1
};

}  // namespace ObjectFile

#endif
