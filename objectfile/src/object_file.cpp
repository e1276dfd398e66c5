/*
 * Owns a file's sections and symbol tables in two containers, each created empty on its first
 * access through Sections() or SymbolTables(). Lookups by position or by section pointer never
 * create a container: a missing container or an unknown index throws out_of_range. Sections added
 * from outside are made to point back to this file, which is where CSection gets its word length
 * and symbol table 0. Free() releases sections before symbol tables because section entries point
 * to symbols.
 */
#include "objectfile/object_file.h"

#include <stdexcept>

#include "model_texts.h"
#include "vesk/vesk_assert.h"

namespace ObjectFile {

CObjectFile::CObjectFile(int wordLength, eByteOrder byteOrder, bool relocatable)
    : m_nWordLength(wordLength), m_eByteOrder(byteOrder), m_bRelocatable(relocatable) {}

CObjectFile::~CObjectFile() { Free(); }

void CObjectFile::Free() {
    // Sections first: their entries point to symbols, never the other way round.
    m_pSectionContainer.reset();
    m_pSymbolTableContainer.reset();
}

CSectionContainer& CObjectFile::Sections() {
    if (!m_pSectionContainer) m_pSectionContainer = std::make_unique<CSectionContainer>(this, 0);
    return *m_pSectionContainer;
}

CSymbolTableContainer& CObjectFile::SymbolTables() {
    if (!m_pSymbolTableContainer) m_pSymbolTableContainer = std::make_unique<CSymbolTableContainer>(this, 0);
    return *m_pSymbolTableContainer;
}

CSection* CObjectFile::GetSection(int i) const {
    CSection* section = m_pSectionContainer ? m_pSectionContainer->Get(i) : nullptr;
    if (!section) throw std::out_of_range(ModelTexts::kSectionIndex);
    return section;
}

CSymbolTable* CObjectFile::GetSymbolTable(int i) const {
    CSymbolTable* table = m_pSymbolTableContainer ? m_pSymbolTableContainer->Get(i) : nullptr;
    if (!table) throw std::out_of_range(ModelTexts::kSymbolTableIndex);
    return table;
}

int CObjectFile::FindSection(const CSection* section) const {
    const int i = m_pSectionContainer ? m_pSectionContainer->Find(section) : -1;
    if (i < 0) throw std::out_of_range(ModelTexts::kNoSuchSection);
    return i;
}

CSection* CObjectFile::CreateSection(CSection::eType type, const std::string& name) {
    return Sections().Create(type, name);
}

void CObjectFile::AddSection(CSection* pSection) {
    VESK_ASSERT("objectfile", pSection != 0);
    // The section is listed first and then told its owner, so ID() on it finds it in this
    // container.
    Sections().Add(pSection);
    pSection->SetObjectFile(this);
}

CSymbolTable* CObjectFile::CreateSymbolTable() { return SymbolTables().Create(); }

}  // namespace ObjectFile
