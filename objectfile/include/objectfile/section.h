#ifndef OBJECTFILE_SECTION_H
#define OBJECTFILE_SECTION_H
// A section of an object file: its name, where it is placed, its words, the
// relocated fields in them and the line numbers of the code.
#include <memory>
#include <string>

#include "vesk/marbrel_export.h"
#include "objectfile/line_number_table.h"
#include "objectfile/persistent_object.h"
#include "objectfile/relocation_table.h"
#include "objectfile/section_data.h"

namespace ObjectFile {

class CDroppedEntries;
class CObjectFile;
class CSymbolTable;

class MARBREL_EXPORT CSection {
public:
    enum eType {
        stNone = 0,  // made by a counted container, not typed yet
        stText = 1,
        stData = 2,
        stBss = 3
    };

    // What Copy copies besides name, memory address and type.
    static constexpr int kCopyData = 1;
    static constexpr int kCopyLineNumbers = 2;
    static constexpr int kCopyRelocations = 4;

    CSection(CObjectFile* file, eType type, const std::string& name);
    // Name, memory address and type only: no data, no tables, no object file.
    CSection(const CSection& source);
    CSection& operator=(const CSection&) = delete;
    ~CSection();

    // Deletes the data and both tables.
    void Free();

    std::string GetName() const { return m_sName; }
    void SetName(const std::string& name) { m_sName = name; }
    eType GetType() const { return m_eType; }
    int GetMemoryAddress() const { return m_nMemoryAddress; }
    void SetMemoryAddress(int address) { m_nMemoryAddress = address; }
    CObjectFile* GetObjectFile() const { return m_pObjectFile; }
    void SetObjectFile(CObjectFile* file) { m_pObjectFile = file; }

    // The owned blocks, or null when the section has none.
    CSectionData* GetSectionData() const { return m_pSectionData.get(); }
    CRelocationTable* GetRelocationTable() const { return m_pRelocationTable.get(); }
    CLineNumberTable* GetLineNumberTable() const { return m_pLineNumberTable.get(); }
    int SectionDataCount() const { return m_pSectionData ? m_pSectionData->Count() : 0; }
    int RelocationCount() const { return m_pRelocationTable ? m_pRelocationTable->Count() : 0; }
    int LineNumberCount() const { return m_pLineNumberTable ? m_pLineNumberTable->Count() : 0; }
    // std::out_of_range "Relocation index out of range".
    CRelocation* GetRelocation(int i) const;
    // std::out_of_range "Reference index out of range".
    CReference* GetReference(int i) const;

    // Symbol table 0 of the section's object file; null without an object file.
    CSymbolTable* GetSymbolTable() const;
    // Position in the object file; -1 without one.
    int ID() const;

    // The word address at which the next digit goes; the digits already in it through bits.
    int GetCurAddress(int* bits) const;
    // Appends a coding; returns the word address at which it begins and, through
    // bits, the digits that word already held.
    int AddData(const char* digits, int* bits);
    // The same, and places every relocation of the table, whose low and high
    // bits give the first and last digit of its field in the coding: they become
    // the field's word address, size and bit numbers, a copy of each is recorded
    // and relative ones are corrected. A field that does not lie inside one word
    // or cover whole words is refused before anything changes.
    int AddData(const char* digits, CRelocationTable& relocations, int* bits);
    // Moves the position on over a coding without keeping it, as
    // CSectionData::Advance does; until ClearData the section's words are
    // counted but not known.
    void AdvanceData(const char* digits);
    CRelocation* AddRelocation(const CRelocation& relocation);
    CReference* AddLineInfo(const CReference& reference);
    // Writes memory address + displacement - address into the relocation's field.
    void CorrectReloc(CRelocation* relocation, int address);
    // The field's value; SetRelocData writes one as two's complement of the field's width.
    // invalid_format "Invalid relocation memory address format" for a shape that is
    // neither part of one word nor whole words; std::out_of_range
    // "Relocation memory address out of range" for a field outside the words held.
    int GetRelocData(CRelocation* relocation);
    void SetRelocData(CRelocation* relocation, int value);
    // Empty the words; relocations, line numbers, name, type and address stay.
    void ClearData();
    void ClearAll();
    // A new section with what the bits of what name (kCopy...), its tables
    // rebound to the given symbol table when it is not null. The caller owns it.
    CSection* Copy(int what, CSymbolTable* table);

    // Reads the record and queues its blocks; with dropped, its tables are
    // made to hand their entries there (see CRelocationTable).
    void LoadFromStream(CInputStream& stream, CPersistentObject::queue& blocks, CDroppedEntries* dropped = nullptr);
    void SaveToStream(COutputStream& stream, CPersistentObject::queue& blocks);

private:
    friend class CSectionContainer;  // keeps m_nPosition

    // The section data, made with the object file's word length when missing.
    CSectionData& DataForAdding();

    std::unique_ptr<CSectionData> m_pSectionData;
    std::unique_ptr<CRelocationTable> m_pRelocationTable;
    std::unique_ptr<CLineNumberTable> m_pLineNumberTable;
    std::string m_sName;
    int m_nMemoryAddress = 0;
    eType m_eType;
    CObjectFile* m_pObjectFile;
    // Cached position in the container's list, checked before use (see CSymbol).
    int m_nPosition = -1;
};

}  // namespace ObjectFile

#endif
