#ifndef OBJECTFILE_RELOCATION_H
#define OBJECTFILE_RELOCATION_H
// A field of section data that takes the value of a symbol.
#include "vesk/marbrel_export.h"

namespace ObjectFile {

class CInputStream;
class COutputStream;
class CSymbol;
class CSymbolTable;

class MARBREL_EXPORT CRelocation {
public:
    // Type bits.
    static constexpr int kRelative = 1;  // corrected when the field is added
    static constexpr int kFlagged = 2;   // the memory description's relocation flag

    CRelocation() = default;
    // Copies every member; with a table, the copy refers to the table's symbol of
    // the source symbol's name (general_error "Symbol <name> does not exist" when it has none).
    CRelocation(const CRelocation& source, CSymbolTable* table = nullptr);
    CRelocation& operator=(const CRelocation&) = delete;
    ~CRelocation() {}

    // Word address, in the section data, of the field's first word.
    int GetMemoryAddress() const { return m_nMemoryAddress; }
    void SetMemoryAddress(int address) { m_nMemoryAddress = address; }
    int GetType() const { return m_nType; }
    void SetType(int type) { m_nType = type; }
    // Words the field covers.
    int GetAddressSize() const { return m_nAddressSize; }
    void SetAddressSize(int size) { m_nAddressSize = size; }
    // Bit numbers of the field in its word (0 = least significant); both 0 for whole words.
    // Before AddData places it, the caller gives the first and last digit of the field here.
    int GetAddressLowBit() const { return m_nAddressLowBit; }
    void SetAddressLowBit(int bit) { m_nAddressLowBit = bit; }
    int GetAddressHighBit() const { return m_nAddressHighBit; }
    void SetAddressHighBit(int bit) { m_nAddressHighBit = bit; }
    // Added by the relative correction; not stored in a file.
    int GetDisplacement() const { return m_nDisplacement; }
    void SetDisplacement(int displacement) { m_nDisplacement = displacement; }
    CSymbol* GetSymbol() const { return m_pSymbol; }
    void SetSymbol(CSymbol* symbol) { m_pSymbol = symbol; }
    // Position of the symbol in table 0 as read from a file, until the link check binds it.
    int GetSymbolIndex() const { return m_nSymbolIndex; }
    void SetSymbolIndex(int index) { m_nSymbolIndex = index; }

    // The symbol's ID when the symbol is set, else the symbol index.
    int GetSymbolID() const;

    void LoadFromStream(CInputStream& stream);
    void SaveToStream(COutputStream& stream);

private:
    int m_nMemoryAddress = 0;
    int m_nType = 0;
    int m_nAddressSize = 0;
    int m_nAddressLowBit = 0;
    int m_nAddressHighBit = 0;
    int m_nDisplacement = 0;
    int m_nSymbolIndex = -1;
    CSymbol* m_pSymbol = nullptr;
};

}  // namespace ObjectFile

#endif
