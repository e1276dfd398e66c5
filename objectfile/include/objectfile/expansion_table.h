#ifndef OBJECTFILE_EXPANSION_TABLE_H
#define OBJECTFILE_EXPANSION_TABLE_H
// Per symbol: the source file that defined it and text lines read from a file.
#include <string>
#include <vector>

#include "vesk/marbrel_export.h"

namespace ObjectFile {

class CInputStream;
class COutputStream;

class MARBREL_EXPORT CExpansionTable {
public:
    CExpansionTable() = default;
    CExpansionTable(const CExpansionTable& source) = default;
    CExpansionTable& operator=(const CExpansionTable& source) = default;
    virtual ~CExpansionTable();

    // A null name clears the file name.
    void SetFileName(const char* name) { m_sFileName = name ? name : ""; }
    const std::string& GetFileName() const { return m_sFileName; }
    const std::vector<std::string>& GetEntries() const { return m_vEntries; }

    // Lines the table takes in a file besides its count line: the entries, plus
    // two for the file name when it is not empty.
    int Count() const { return static_cast<int>(m_vEntries.size()) + (m_sFileName.empty() ? 0 : 2); }

    void LoadFromStream(CInputStream& stream);
    void SaveToStream(COutputStream& stream);

private:
    std::string m_sFileName;
    std::vector<std::string> m_vEntries;
};

}  // namespace ObjectFile

#endif
