#ifndef OBJECTFILE_RELOCATION_TABLE_H
#define OBJECTFILE_RELOCATION_TABLE_H
// The relocations of a section, in order; a block of its own in a file.
#include "vesk/marbrel_export.h"
#include "objectfile/owned_entries.h"
#include "objectfile/persistent_object.h"
#include "objectfile/relocation.h"

namespace ObjectFile {

class CDroppedEntries;

class MARBREL_EXPORT CRelocationTable : public CPersistentObject {
public:
    CRelocationTable() = default;
    // Entries copied one by one with CRelocation's copy constructor and the table,
    // so a table rebinds them by name (general_error when a name is missing there).
    CRelocationTable(const CRelocationTable& source, CSymbolTable* table = nullptr);
    // Loading: placed at a line address, expecting that many relocations; with
    // dropped, each is handed there as it is read instead of kept, where it can be.
    CRelocationTable(int address, int count, CDroppedEntries* dropped = nullptr);
    CRelocationTable& operator=(const CRelocationTable&) = delete;
    ~CRelocationTable() override = default;

    int Count() const override { return m_vEntries.Count(); }
    int GetAddress() const override { return m_nAddress; }
    void SetAddress(int address) override { m_nAddress = address; }
    int GetSize() override;
    void LoadFromStream(CInputStream& stream, queue& blocks) override;
    void SaveToStream(COutputStream& stream, queue& blocks) override;

    void Free() { m_vEntries.Clear(); }
    // Entry i, or null outside the table.
    CRelocation* Get(int i) const { return m_vEntries.Get(i); }
    CRelocation* operator[](int i) const { return Get(i); }
    // A new empty relocation at the end.
    CRelocation* Create() { return m_vEntries.Create(); }
    // A copy of the relocation (same symbol) at the end; the caller keeps its own.
    CRelocation* Add(const CRelocation& relocation) { return m_vEntries.Add(relocation); }
    // Position of the entry, -1 when absent.
    int Find(const CRelocation* relocation) const { return m_vEntries.Find(relocation); }

private:
    COwnedEntries<CRelocation> m_vEntries;
    int m_nAddress = 0;
    CDroppedEntries* m_pDropped = nullptr;
    int m_nCount = -1;  // relocations still expected while loading, else -1
};

}  // namespace ObjectFile

#endif
