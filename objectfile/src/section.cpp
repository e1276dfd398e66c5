/*
 * Holds a section's name, address and type and owns its three optional parts: data words,
 * relocations and line-number references. Each part is made only on its first addition, so lookups
 * treat a missing part as empty and throw out_of_range for any index. Data needs the owning object
 * file for its word length. Copies start with no object file and take the parts chosen by a flag
 * mask, rebinding entries to a given symbol table.
 */
#include "objectfile/section.h"

#include <stdexcept>

#include "model_texts.h"
#include "objectfile/exceptions.h"
#include "objectfile/object_file.h"
#include "vesk/vesk_assert.h"

namespace ObjectFile {

CSection::CSection(CObjectFile* file, eType type, const std::string& name)
    : m_sName(name), m_eType(type), m_pObjectFile(file) {}

// A copy has no owner, so ID() gives -1 and GetSymbolTable() null until CObjectFile::AddSection
// sets one.
CSection::CSection(const CSection& source)
    : m_sName(source.m_sName),
      m_nMemoryAddress(source.m_nMemoryAddress),
      m_eType(source.m_eType),
      m_pObjectFile(nullptr) {}

CSection::~CSection() { Free(); }

void CSection::Free() {
    m_pSectionData.reset();
    m_pRelocationTable.reset();
    m_pLineNumberTable.reset();
}

CRelocation* CSection::GetRelocation(int i) const {
    CRelocation* relocation = m_pRelocationTable ? m_pRelocationTable->Get(i) : nullptr;
    if (!relocation) throw std::out_of_range(ModelTexts::kRelocationIndex);
    return relocation;
}

CReference* CSection::GetReference(int i) const {
    CReference* reference = m_pLineNumberTable ? m_pLineNumberTable->Get(i) : nullptr;
    if (!reference) throw std::out_of_range(ModelTexts::kReferenceIndex);
    return reference;
}

CSymbolTable* CSection::GetSymbolTable() const { return m_pObjectFile ? m_pObjectFile->GetSymbolTable(0) : nullptr; }

int CSection::ID() const { return m_pObjectFile ? m_pObjectFile->FindSection(this) : -1; }

int CSection::GetCurAddress(int* bits) const {
    // Zeroed first, so a section without data reports address 0 with 0 bits used.
    if (bits) *bits = 0;
    return m_pSectionData ? m_pSectionData->GetCurAddress(bits) : 0;
}

CSectionData& CSection::DataForAdding() {
    if (!m_pObjectFile) throw general_error(ModelTexts::kNoObjectFile);
    if (!m_pSectionData) {
        const int wordLength = m_pObjectFile->GetWordLength();
        // Checked before the data is made, since a word length of 0 or below cannot size words.
        if (wordLength <= 0) throw general_error(ModelTexts::kWordLength);
        m_pSectionData = std::make_unique<CSectionData>(wordLength);
    }
    return *m_pSectionData;
}

int CSection::AddData(const char* pData, int* bits) {
    VESK_ASSERT("section", pData != 0);
    CSectionData& data = DataForAdding();
    int used = 0;
    // The address before adding is returned, with the bits already used in the partial word passed
    // out through bits.
    const int start = data.GetCurAddress(&used);
    data.Add(pData);
    if (bits) *bits = used;
    return start;
}

void CSection::AdvanceData(const char* pData) { DataForAdding().Advance(pData); }

CRelocation* CSection::AddRelocation(const CRelocation& relocation) {
    if (!m_pRelocationTable) m_pRelocationTable = std::make_unique<CRelocationTable>();
    return m_pRelocationTable->Add(relocation);
}

CReference* CSection::AddLineInfo(const CReference& reference) {
    if (!m_pLineNumberTable) m_pLineNumberTable = std::make_unique<CLineNumberTable>();
    return m_pLineNumberTable->Add(reference);
}

void CSection::ClearData() {
    if (m_pSectionData) m_pSectionData->Clear();
}

// Only the data is cleared; relocations and line numbers stay.
void CSection::ClearAll() { ClearData(); }

// The table goes to the entry copies, which rebind symbols by name when it is non-null. The caller
// owns the returned section.
CSection* CSection::Copy(int what, CSymbolTable* table) {
    auto copy = std::make_unique<CSection>(*this);
    if ((what & kCopyData) && m_pSectionData) copy->m_pSectionData = std::make_unique<CSectionData>(*m_pSectionData);
    if ((what & kCopyLineNumbers) && m_pLineNumberTable)
        copy->m_pLineNumberTable = std::make_unique<CLineNumberTable>(*m_pLineNumberTable, table);
    if ((what & kCopyRelocations) && m_pRelocationTable)
        copy->m_pRelocationTable = std::make_unique<CRelocationTable>(*m_pRelocationTable, table);
    return copy.release();
}

}  // namespace ObjectFile
