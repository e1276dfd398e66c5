#ifndef OBJECTFILE_REFERENCE_H
#define OBJECTFILE_REFERENCE_H
// An entry of a section's line-number table: a source line with the word
// address of its code (line entry), or a symbol the table lists (symbol entry,
// line number 0).
#include "vesk/marbrel_export.h"

namespace ObjectFile {

class CInputStream;
class COutputStream;
class CSymbol;
class CSymbolTable;

class MARBREL_EXPORT CReference {
public:
    CReference() = default;
    // Symbol entry.
    explicit CReference(CSymbol* symbol);
    // Line entry; general_error "nLineNumber must be greater then 0" for a line below 1.
    CReference(int lineNumber, int address);
    // Copies every member; a symbol entry copied with a table refers to the table's
    // symbol of the same name (general_error "Symbol <name> does not exist" when it has none).
    CReference(const CReference& source, CSymbolTable* table = nullptr);
    CReference& operator=(const CReference&) = delete;
    ~CReference() {}

    int GetLineNumber() const { return m_nLineNumber; }
    bool IsSymbolName() const { return m_nLineNumber == 0; }
    // The code's word address for a line entry, -1 for a symbol entry.
    int GetMemoryAddress() const { return IsSymbolName() ? -1 : m_nMemoryAddress; }
    CSymbol* GetSymbol() const { return m_pSymbol; }
    // Makes the reference a symbol entry for that symbol.
    void SetSymbol(CSymbol* symbol) {
        m_pSymbol = symbol;
        m_nLineNumber = 0;
    }
    // Position of the symbol in table 0 as read from a file, until the link check binds it.
    int GetSymbolIndex() const { return m_nSymbolIndex; }
    void SetSymbolIndex(int index) { m_nSymbolIndex = index; }

    // -1 for a line entry; else the symbol's ID when the symbol is set, else the symbol index.
    int GetSymbolID() const;
    // What a file stores as the entry's second number.
    int GetAddressOrIndex() const { return IsSymbolName() ? GetSymbolID() : GetMemoryAddress(); }

    void LoadFromStream(CInputStream& stream);
    void SaveToStream(COutputStream& stream);

private:
    int m_nLineNumber = 0;
    int m_nMemoryAddress = 0;
    int m_nSymbolIndex = -1;
    CSymbol* m_pSymbol = nullptr;
};

}  // namespace ObjectFile

#endif
