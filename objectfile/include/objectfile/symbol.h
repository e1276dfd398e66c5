#ifndef OBJECTFILE_SYMBOL_H
#define OBJECTFILE_SYMBOL_H
// A named address of an object file: a label, a public or an external name.
#include <string>

#include "vesk/marbrel_export.h"
#include "objectfile/expansion_table.h"

namespace ObjectFile {

class CInputStream;
class COutputStream;
class CSection;
class CSymbolTable;

class MARBREL_EXPORT CSymbol {
public:
    enum eType {
        stUndefined = 0,  // only referred to so far: what a lookup creates
        stDefined = 1,    // defined in this file
        stPublic = 2,     // defined here and offered to other files
        stExternal = 3    // defined in another file
    };

    CSymbol(CSymbolTable* table, const std::string& name);
    // Copies everything but the table, which is the given one, or the source's when it is null.
    CSymbol(const CSymbol& source, CSymbolTable* table = nullptr);
    CSymbol& operator=(const CSymbol&) = delete;
    ~CSymbol();

    std::string GetName() const { return m_sName; }
    eType GetType() const { return m_eType; }
    void SetType(eType type) { m_eType = type; }
    int GetMemoryAddress() const { return m_nMemoryAddress; }
    void SetMemoryAddress(int address) { m_nMemoryAddress = address; }
    CSection* GetSection() const { return m_pSection; }
    // Leaves the section index as it is.
    void SetSection(CSection* section) { m_pSection = section; }
    // Position of the section as read from a file, until the link check binds it.
    int GetSectionIndex() const { return m_nSectionIndex; }
    void SetSectionIndex(int index) { m_nSectionIndex = index; }
    CExpansionTable& GetExpansion() { return m_Expansion; }
    const CExpansionTable& GetExpansion() const { return m_Expansion; }
    int ExpansionCount() const { return m_Expansion.Count(); }
    CSymbolTable* GetSymbolTable() const { return m_pSymbolTable; }

    // 0 for an external symbol, else the ID of its section when it has one,
    // else the section index.
    int GetSectionID() const;
    // Position in its table; -1 without a table; std::out_of_range
    // "Symbol does not exist" when the table does not hold it.
    int ID() const;

    void LoadFromStream(CInputStream& stream);
    void SaveToStream(COutputStream& stream);

private:
    friend class CSymbolTable;  // keeps m_nPosition
    friend class CSymbolIndex;  // compares m_sName

    std::string m_sName;
    eType m_eType = stUndefined;
    int m_nSectionIndex = -1;
    CSection* m_pSection = nullptr;
    int m_nMemoryAddress = 0;
    CExpansionTable m_Expansion;
    CSymbolTable* m_pSymbolTable;
    // Cached position in the table's list, checked before use, so that ID()
    // costs no search for every relocation the writer or the code generator meets.
    int m_nPosition = -1;
};

}  // namespace ObjectFile

#endif
