#ifndef OBJECTFILE_SYMBOL_TABLE_H
#define OBJECTFILE_SYMBOL_TABLE_H
// The symbols of an object file: a list whose positions are the symbol IDs,
// and an index by name through which every lookup goes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vesk/marbrel_export.h"
#include "objectfile/owned_entries.h"
#include "objectfile/symbol.h"
#include "objectfile/symbol_index.h"

namespace ObjectFile {

class CInputStream;
class COutputStream;

class MARBREL_EXPORT CSymbolTable {
public:
    CSymbolTable();
    CSymbolTable(const CSymbolTable&) = delete;
    CSymbolTable& operator=(const CSymbolTable&) = delete;
    virtual ~CSymbolTable();

    virtual int Count() const { return static_cast<int>(m_vSymbols.size()); }
    // Always 0: only the symbol-table container is placed in a file.
    virtual int GetAddress() const { return m_nAddress; }
    virtual int GetSize();
    virtual void LoadFromStream(CInputStream& stream);
    virtual void SaveToStream(COutputStream& stream);

    // Deletes every symbol.
    void Free();

    // The symbol of that name, or null.
    CSymbol* FindSymbol(std::string_view name) const;
    // The symbol of that name, made (undefined, at the end of the list) when missing.
    CSymbol* LookUpSymbol(std::string_view name);
    // Adopts a symbol made elsewhere: the table owns it and becomes its table.
    // Its name must not be in the table yet.
    void AddSymbol(CSymbol* symbol);
    // std::out_of_range "Symbol index out of range".
    CSymbol* GetSymbol(int i) const;
    // Position of the symbol; std::out_of_range "Symbol does not exist" when absent.
    int FindSymbol(const CSymbol* symbol);

    // Number of symbols of type external.
    int ExternSymbolCount();

private:
    // Room in the list and the index for one more symbol, so that listing it cannot fail.
    void MakeRoom();
    // Lists a symbol the table owns.
    void Append(CSymbol* symbol, std::size_t hash);

    CSymbolIndex m_Index;
    // The symbols made here lie in blocks that never move, large pages once
    // there are many: a table of a hundred thousand labels then costs a few
    // allocations and page faults rather than one of each per symbol.
    COwnedEntries<CSymbol> m_Made;
    std::vector<std::unique_ptr<CSymbol>> m_vAdopted;  // those AddSymbol gave
    std::vector<CSymbol*> m_vSymbols;                  // every symbol, in the order of their IDs
    int m_nAddress = 0;
};

}  // namespace ObjectFile

#endif
