#ifndef OBJECTFILE_OBJECT_FILE_H
#define OBJECTFILE_OBJECT_FILE_H
// One object file in memory: its sections and symbol tables, loaded from and
// saved to the line-oriented object file format.
#include <memory>
#include <string>

#include "vesk/marbrel_export.h"
#include "objectfile/section_container.h"
#include "objectfile/symbol_table_container.h"
#include "objectfile/timestamp.h"

namespace ObjectFile {

enum eByteOrder {
    boNotSet = 0,  // such a file cannot be saved
    boFirst = 1,
    boSecond = 2
};

class MARBREL_EXPORT CObjectFile {
public:
    // The first line of every object file.
    static const char* const sMagicString;

    CObjectFile(int wordLength, eByteOrder byteOrder, bool relocatable);
    CObjectFile(const CObjectFile&) = delete;
    CObjectFile& operator=(const CObjectFile&) = delete;
    ~CObjectFile();

    // Deletes every section and symbol table; the file can be filled again.
    void Free();

    int SectionsCount() const { return m_pSectionContainer ? m_pSectionContainer->Count() : 0; }
    int SymbolTablesCount() const { return m_pSymbolTableContainer ? m_pSymbolTableContainer->Count() : 0; }
    // std::out_of_range "Section index out of range".
    CSection* GetSection(int i) const;
    // std::out_of_range "Symbol table index out of range".
    CSymbolTable* GetSymbolTable(int i) const;
    // Position of the section; std::out_of_range "Section does not exist" when the file lacks it.
    int FindSection(const CSection* section) const;
    // A new empty section of this file at the end of the list.
    CSection* CreateSection(CSection::eType type, const std::string& name);
    // Adopts the section at the end of the list and makes this file its file.
    void AddSection(CSection* section);
    // A new empty symbol table at the end of the list; the first is table 0.
    CSymbolTable* CreateSymbolTable();

    int GetWordLength() const { return m_nWordLength; }
    void SetWordLength(int wordLength) { m_nWordLength = wordLength; }
    eByteOrder GetByteOrder() const { return m_eByteOrder; }
    void SetByteOrder(eByteOrder byteOrder) { m_eByteOrder = byteOrder; }
    CTimeStamp& GetTimeStamp() { return m_TimeStamp; }

    // Writes the file; its blocks get their line addresses and the time stamp is set.
    void SaveFile(const std::string& name);
    // Replaces the content with the named file's, bound by CheckLinks.
    void LoadFile(const std::string& name);
    // The same for a reader of the words alone, such as a listing: the whole
    // file is read and refused where LoadFile refuses it, but only the sections
    // and their data are kept, without relocations, line entries or symbols,
    // in a fraction of the memory.
    void LoadSectionData(const std::string& name);
    // Binds symbols to sections and relocations and symbol entries to symbols of table 0.
    void CheckLinks();
    // Assigns the line addresses; returns the number of lines SaveFile writes.
    int RemapToFile();
    // Bit 1 relocatable, 2 no relocation, 4 no line-number entry, 8 no symbol.
    int GetFlags();

private:
    void Load(const std::string& name, bool sectionDataAlone);
    CSectionContainer& Sections();
    CSymbolTableContainer& SymbolTables();

    std::unique_ptr<CSectionContainer> m_pSectionContainer;
    std::unique_ptr<CSymbolTableContainer> m_pSymbolTableContainer;
    int m_nWordLength;
    eByteOrder m_eByteOrder;
    CTimeStamp m_TimeStamp;
    bool m_bRelocatable;
};

}  // namespace ObjectFile

#endif
