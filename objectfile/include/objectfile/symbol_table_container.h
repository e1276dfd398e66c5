#ifndef OBJECTFILE_SYMBOL_TABLE_CONTAINER_H
#define OBJECTFILE_SYMBOL_TABLE_CONTAINER_H
// The symbol tables of an object file, in order; table 0 is the one that
// relocations and symbol entries refer to. In a file, the symbol block.
#include <memory>
#include <vector>

#include "vesk/marbrel_export.h"
#include "objectfile/persistent_object.h"
#include "objectfile/symbol_table.h"

namespace ObjectFile {

class CDroppedEntries;
class CObjectFile;

class MARBREL_EXPORT CSymbolTableContainer : public CPersistentObject {
public:
    // count empty tables.
    CSymbolTableContainer(CObjectFile* file, int count);
    // Loading: placed at a line address, expecting that many tables; with
    // dropped, every symbol is read, refused where a table would refuse it
    // and handed there, and no table is kept.
    CSymbolTableContainer(int address, int count, CObjectFile* file, CDroppedEntries* dropped = nullptr);
    CSymbolTableContainer(const CSymbolTableContainer&) = delete;
    CSymbolTableContainer& operator=(const CSymbolTableContainer&) = delete;
    ~CSymbolTableContainer() override;

    int Count() const override { return static_cast<int>(m_vTables.size()); }
    int GetAddress() const override { return m_nAddress; }
    void SetAddress(int address) override { m_nAddress = address; }
    int GetSize() override;
    void LoadFromStream(CInputStream& stream, queue& blocks) override;
    void SaveToStream(COutputStream& stream, queue& blocks) override;

    // Table i, or null outside the list.
    CSymbolTable* Get(int i) const;
    // A new empty table at the end.
    CSymbolTable* Create();
    // Position of the table, -1 when absent.
    int Find(const CSymbolTable* table) const;
    // Deletes every table.
    void Free();
    // The file that owns the container (a loaded container moves to the file it was loaded for).
    void SetObjectFile(CObjectFile* file) { m_pObjectFile = file; }

    // Sums over the tables.
    int SymbolCount();
    int ExternSymbolCount();

private:
    std::vector<std::unique_ptr<CSymbolTable>> m_vTables;
    int m_nAddress = 0;
    int m_nCount = -1;  // tables still expected while loading, else -1
    CObjectFile* m_pObjectFile;
    CDroppedEntries* m_pDropped = nullptr;
};

}  // namespace ObjectFile

#endif
