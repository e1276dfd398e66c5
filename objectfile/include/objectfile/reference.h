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
    int GetMemoryAddress() const { return IsSymbolName() ? -1 : m_nPlace; }
    CSymbol* GetSymbol() const { return m_pSymbol; }
    // Makes the reference a symbol entry for that symbol; a line entry made
    // one has no symbol index.
    void SetSymbol(CSymbol* symbol) {
        if (!IsSymbolName()) m_nPlace = kNoIndex;
        m_pSymbol = symbol;
        m_nLineNumber = 0;
    }
    // Position of the symbol in table 0 as read from a file, until the link
    // check binds it: a symbol entry's, -1 for a line entry, which has none
    // to set.
    int GetSymbolIndex() const { return IsSymbolName() ? m_nPlace : kNoIndex; }
    void SetSymbolIndex(int index) {
        if (IsSymbolName()) m_nPlace = index;
    }

    // -1 for a line entry; else the symbol's ID when the symbol is set, else the symbol index.
    int GetSymbolID() const;
    // What a file stores as the entry's second number.
    int GetAddressOrIndex() const { return IsSymbolName() ? GetSymbolID() : GetMemoryAddress(); }

    void LoadFromStream(CInputStream& stream);
    void SaveToStream(COutputStream& stream);

private:
    static constexpr int kNoIndex = -1;

    int m_nLineNumber = 0;
    // The memory address of a line entry, the symbol index of a symbol entry:
    // a line table holds an entry for every instruction, in 16 bytes.
    int m_nPlace = kNoIndex;
    CSymbol* m_pSymbol = nullptr;
};

}  // namespace ObjectFile

#endif
