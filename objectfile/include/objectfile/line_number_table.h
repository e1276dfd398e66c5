#ifndef OBJECTFILE_LINE_NUMBER_TABLE_H
#define OBJECTFILE_LINE_NUMBER_TABLE_H
// The line and symbol entries of a section, in order; a block of its own in a file.
#include <memory>
#include <vector>

#include "marbrel_export.h"
#include "objectfile/persistent_object.h"
#include "objectfile/reference.h"

namespace ObjectFile {

class MARBREL_EXPORT CLineNumberTable : public CPersistentObject {
public:
    CLineNumberTable() = default;
    // Entries copied one by one with CReference's copy constructor and the table,
    // so a table rebinds the symbol entries by name (general_error when a name is missing there).
    CLineNumberTable(const CLineNumberTable& source, CSymbolTable* table = nullptr);
    // Loading: placed at a line address, expecting that many entries.
    CLineNumberTable(int address, int count);
    CLineNumberTable& operator=(const CLineNumberTable&) = delete;
    ~CLineNumberTable() override;

    int Count() const override { return static_cast<int>(m_vEntries.size()); }
    int GetAddress() const override { return m_nAddress; }
    void SetAddress(int address) override { m_nAddress = address; }
    int GetSize() override;
    void LoadFromStream(CInputStream& stream, queue& blocks) override;
    void SaveToStream(COutputStream& stream, queue& blocks) override;

    void Free();
    // Entry i, or null outside the table.
    CReference* Get(int i) const;
    // A new empty entry at the end.
    CReference* Create();
    // A copy of the entry (same symbol) at the end; the caller keeps its own.
    CReference* Add(const CReference& reference);
    // Position of the entry, -1 when absent.
    int Find(const CReference* reference) const;

private:
    std::vector<std::unique_ptr<CReference>> m_vEntries;
    int m_nAddress = 0;
    int m_nCount = -1;  // entries still expected while loading, else -1
};

}  // namespace ObjectFile

#endif
