// The code generator's life: passes, object files, sections and the memory
// description they are made with.
#include "kivra/codegen.h"

#include <string>

#include "objectfile/exceptions.h"
#include "texts.h"
#include "vesk/vesk_assert.h"

using ObjectFile::CObjectFile;
using ObjectFile::CSection;

// Two descriptions differ when any of byte order, word length or relocation flag differs.
// TakeMemoryDescription uses this to check each later absolute text section against the one taken
// first.
bool CCodeGen::resmem::operator!=(const resmem& other) const {
    return nByteOrder != other.nByteOrder || nWordLength != other.nWordLength || bRelocation != other.bRelocation;
}

// The knitting base is set up for string numbers nFirst to nLast before Init runs. pfnMemDesc may
// be null, and then every absolute text section gets a default resmem.
CCodeGen::CCodeGen(unsigned int nFirst, unsigned int nLast, ResMemFunction pfnMemDesc)
    : CKnittingAlg(nFirst, nLast), m_pfnMemDesc(pfnMemDesc) {
    Init();
}

CCodeGen::~CCodeGen() { Close(); }

// Resets the per-run state. m_nSection and m_vSections are cleared only by Close, which
// StartPass(1) runs just before this.
void CCodeGen::Init() {
    m_nPass = 0;
    m_bRunning = true;
    // Forgotten, not deleted: a caller that kept them now owns them.
    (void)m_pAbsObjFile.release();
    (void)m_pRelObjFile.release();
    m_pSection = nullptr;
    m_MemDesc = resmem();
    m_bMemDescTaken = false;
    m_mUndefinedUses.clear();
}

// Deletes both object files and drops every section pointer taken from them, so pointers returned
// by CreateObjFile or CreateSection must not be used afterwards.
void CCodeGen::Close() {
    m_nPass = 0;
    m_nSection = 0;
    m_bRunning = false;
    m_mUndefinedUses.clear();
    m_pSection = nullptr;
    m_vSections.clear();
    m_pAbsObjFile.reset();
    m_pRelObjFile.reset();
}

void CCodeGen::Start() { StartPass(1); }

// Each pass empties every section and restarts the section counter. Because of this, pass 2's
// CreateSection calls, made in the same order as pass 1's, get pass 1's sections back by index.
void CCodeGen::StartPass(int nPass) {
    if (nPass == 1) {
        Close();
        Init();
    }
    m_nPass = nPass;
    m_bRunning = true;
    for (CSection* section : m_vSections) section->ClearAll();
    m_pSection = nullptr;
    m_nSection = 0;
    m_mUndefinedUses.clear();
    m_bUnsavableReported = false;
    // Linking runs before any pass-2 output, so a name defined in the other file is already
    // external when PutToOutput checks for undefined symbols.
    if (nPass == 2) {
        LinkSections();
        SetSymbolExp();
    }
    ResetLine();
}

// Only marks the run stopped; files and sections stay, unlike in Close.
void CCodeGen::StopAndClear() { m_bRunning = false; }

// Each kind of file is made once, with the description current at that moment. A byte order of 1
// gives boFirst and any other value gives boSecond. Later calls return the same file even if the
// description has changed since.
CObjectFile* CCodeGen::CreateObjFile(bool bAbsolute) {
    const ObjectFile::eByteOrder order = m_MemDesc.nByteOrder == 1 ? ObjectFile::boFirst : ObjectFile::boSecond;
    std::unique_ptr<CObjectFile>& file = bAbsolute ? m_pAbsObjFile : m_pRelObjFile;
    if (!file) file = std::make_unique<CObjectFile>(m_MemDesc.nWordLength, order, !bAbsolute);
    return file.get();
}

// A non-negative address selects the absolute file and fixes the section's address. For example,
// nAddress 0 gives an absolute section and -1 a relocatable one. Outside pass 2, a type outside
// stText to stBss throws.
void CCodeGen::CreateSection(int nType, const char* pName, int nAddress) {
    if (m_nPass == 2) {
        // Pass 2 takes the sections of pass 1 back in their order.
        VESK_ASSERT("codegen", m_nSection < (int)m_vSections.size());
        m_pSection = m_vSections[m_nSection];
    } else {
        if (nType < CSection::stText || nType > CSection::stBss) throw ObjectFile::general_error("");
        const std::string name =
            std::string(KivraTexts::kSectionPrefix) + (pName ? pName : KivraTexts::kDefaultSectionNames[nType - 1]);
        const bool absolute = nAddress >= 0;
        CObjectFile* file = CreateObjFile(absolute);
        m_pSection = file->CreateSection(static_cast<CSection::eType>(nType), name);
        if (absolute) {
            m_pSection->SetMemoryAddress(nAddress);
            // Only absolute text sections read the memory description. CreateObjFile above has
            // already made the absolute file that TakeMemoryDescription uses.
            if (nType == CSection::stText) TakeMemoryDescription(nAddress);
        }
        m_vSections.push_back(m_pSection);
    }
    ++m_nSection;
}

// The first absolute text section fixes the description of the absolute file;
// every later one must agree with it.
void CCodeGen::TakeMemoryDescription(int nAddress) {
    const resmem desc = m_pfnMemDesc ? m_pfnMemDesc(nAddress) : resmem();
    if (m_bMemDescTaken) {
        if (desc != m_MemDesc) Error("%s", KivraTexts::kSectionsDiffer);
        return;
    }
    // Words already added with the file's first word length would not load
    // again under another.
    for (int i = 0; i < m_pAbsObjFile->SectionsCount(); ++i) {
        const ObjectFile::CSectionData* data = m_pAbsObjFile->GetSection(i)->GetSectionData();
        if (data && data->Count() > 0 && data->GetWordLength() != desc.nWordLength) {
            Error("%s", KivraTexts::kSectionsDiffer);
            break;
        }
    }
    // The new description is taken even after an error, and it overwrites the file's word length
    // and byte order.
    m_MemDesc = desc;
    m_pAbsObjFile->SetWordLength(desc.nWordLength);
    m_pAbsObjFile->SetByteOrder(desc.nByteOrder != 0 ? ObjectFile::boFirst : ObjectFile::boSecond);
    m_bMemDescTaken = true;
}

CSection* CCodeGen::CheckSection() {
    if (!m_pSection) FatalError("%s", KivraTexts::kNoSection);
    return m_pSection;
}

// Every symbol lookup uses table 0 of the current section's file, created on first use.
ObjectFile::CSymbolTable* CCodeGen::GetSymbolTable() {
    CObjectFile* file = CheckSection()->GetObjectFile();
    return file->SymbolTablesCount() > 0 ? file->GetSymbolTable(0) : file->CreateSymbolTable();
}

// Needs a current section. The result is null while the other kind of file has not been made.
CObjectFile* CCodeGen::OtherFile() const {
    return m_pSection->GetObjectFile() == m_pAbsObjFile.get() ? m_pRelObjFile.get() : m_pAbsObjFile.get();
}
