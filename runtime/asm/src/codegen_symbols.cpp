// Symbols of the assembly: label and address records, label definitions,
// declarations, and the links between the two object files' tables.
#include <cstdio>
#include <cstdlib>

#include "kivra/codegen.h"
#include "objectfile/exceptions.h"
#include "texts.h"
#include "vesk/vesk_assert.h"

using ObjectFile::CObjectFile;
using ObjectFile::CSymbol;
using ObjectFile::CSymbolTable;

namespace {

constexpr int kAddressNameSize = 16;  // "@" and eight digits, with room to spare

// Records are allocated with malloc and never constructed, so only these two fields are set. Each
// record is released by FreeSymbol. bLabel is true for a looked-up name and false for an address
// record made by SetAddress.
CCodeGen::Symbol* NewRecord(bool bLabel, CSymbol* pLabel) {
    CCodeGen::Symbol* pRecord = static_cast<CCodeGen::Symbol*>(std::malloc(sizeof(CCodeGen::Symbol)));
    VESK_ASSERT("codegen", pRecord != NULL);
    pRecord->bLabel = bLabel;
    pRecord->pLabel = pLabel;
    return pRecord;
}

// Defined and public both mean the name has its definition in this file.
bool IsDefinedHere(const CSymbol* pSymbol) {
    return pSymbol->GetType() == CSymbol::stDefined || pSymbol->GetType() == CSymbol::stPublic;
}

}  // namespace

CCodeGen::Symbol* CCodeGen::LookUpSymbol(const char* pName) {
    CSymbol* symbol = GetSymbolTable()->LookUpSymbol(pName ? pName : "");
    // Only the first use's line is kept. The use is noted as unnamed, so ReportUnsavableSymbols
    // reports it at that line unless PutToOutput has already reported the name.
    if (m_nPass == 2 && symbol->GetType() == CSymbol::stUndefined) NoteUndefinedUse(symbol, false);
    return NewRecord(true, symbol);
}

// A repeated address finds the same symbol and moves it to the current section. The address is
// formatted as unsigned, so -1 becomes 4294967295, ten digits, which still fits the buffer.
CCodeGen::Symbol* CCodeGen::SetAddress(int nAddress) {
    char name[kAddressNameSize];
    std::snprintf(name, sizeof name, KivraTexts::kAddressSymbol, static_cast<unsigned int>(nAddress));
    CSymbol* symbol = GetSymbolTable()->LookUpSymbol(name);
    symbol->SetSection(m_pSection);
    symbol->SetType(CSymbol::stDefined);
    symbol->SetMemoryAddress(nAddress);
    return NewRecord(false, symbol);
}

void CCodeGen::FreeSymbol(Symbol* pSymbol) { std::free(pSymbol); }

bool CCodeGen::IsLabel(const Symbol* pSymbol) { return pSymbol && pSymbol->bLabel; }

CSymbol* CCodeGen::GetLabel(const Symbol* pSymbol) { return pSymbol ? pSymbol->pLabel : nullptr; }

int CCodeGen::GetAddress(const Symbol* pSymbol) {
    // A record without a label gives 0, the same as a label at address 0.
    return pSymbol && pSymbol->pLabel ? pSymbol->pLabel->GetMemoryAddress() : 0;
}

bool CCodeGen::ExistInSecondTable(CSymbol* pSymbol) {
    VESK_ASSERT("codegen", pSymbol != 0);
    VESK_ASSERT("codegen", m_pSection != 0);
    return FindSymbol(OtherFile(), pSymbol->GetName().c_str()) != nullptr;
}

// Pass 1 defines the label at the section's current address. A name that already has a section, in
// this file or in the other one, is reported as redefined and keeps its first definition. Pass 2
// only adds a line entry for the label. Other passes do nothing.
void CCodeGen::LabelDefinition(Symbol* pSymbol) {
    VESK_ASSERT("codegen", pSymbol != 0);
    VESK_ASSERT("codegen", pSymbol->bLabel && pSymbol->pLabel != 0);
    CSymbol* label = pSymbol->pLabel;
    if (m_nPass == 1) {
        CheckSection();
        // A name the other file only refers to may still be defined here.
        const CSymbol* other = FindSymbol(OtherFile(), label->GetName().c_str());
        if (label->GetSection() || (other && other->GetSection())) {
            Error("%s", KivraTexts::kLabelRedefinition);
            return;
        }
        label->SetSection(m_pSection);
        label->SetType(CSymbol::stDefined);
        label->SetMemoryAddress(m_pSection->GetCurAddress(nullptr));
    } else if (m_nPass == 2) {
        CheckSection()->AddLineInfo(ObjectFile::CReference(label));
    }
}

// Returns whether the kind was applied. A missing symbol counts as done only for external. Because
// of this, an extern name found in one file alone passes SymbolDeclaration's check, while public
// then rests on the file that holds it. External applies only to undefined or external names,
// public only to defined or public ones, and local applies always.
bool CCodeGen::ModifySymbol(CSymbol* pSymbol, CSymbol::eType kind) {
    if (!pSymbol) return kind == CSymbol::stExternal;
    const CSymbol::eType type = pSymbol->GetType();
    if (kind == CSymbol::stExternal && type != CSymbol::stUndefined && type != CSymbol::stExternal) return false;
    if (kind == CSymbol::stPublic && !IsDefinedHere(pSymbol)) return false;
    pSymbol->SetType(kind);
    return true;
}

CSymbol* CCodeGen::FindSymbol(CObjectFile* pFile, const char* pName) {
    if (!pFile || pFile->SymbolTablesCount() == 0) return nullptr;
    return pFile->GetSymbolTable(0)->FindSymbol(pName ? pName : "");
}

void CCodeGen::SymbolDeclaration(const char* pName, int nKind) {
    if (m_pSection) std::fputs(KivraTexts::kDeclarationInSection, stdout);
    // Only pass 2 acts, after LinkSections has set the kinds across the two files.
    if (nKind < CSymbol::stDefined || nKind > CSymbol::stExternal) throw ObjectFile::general_error("");
    if (m_nPass != 2) return;

    const char* name = pName ? pName : "";
    CSymbol* absolute = FindSymbol(m_pAbsObjFile.get(), name);
    CSymbol* relocatable = FindSymbol(m_pRelObjFile.get(), name);
    if (!absolute && !relocatable) {
        if (nKind == CSymbol::stPublic) Warning(KivraTexts::kNotDefined, name);
        return;
    }
    const CSymbol::eType kind = static_cast<CSymbol::eType>(nKind);
    const bool absoluteDone = ModifySymbol(absolute, kind);
    const bool relocatableDone = ModifySymbol(relocatable, kind);
    // For example, a name defined in the relocatable file and only used in the absolute one
    // becomes external in the absolute file. The relocatable file refuses, so the name is reported
    // as local.
    if (kind == CSymbol::stExternal && (!absoluteDone || !relocatableDone)) Error(KivraTexts::kIsLocal, name);
    if (kind == CSymbol::stPublic && !absoluteDone && !relocatableDone) Error(KivraTexts::kIsExtern, name);
    // A local name that this file only refers to has nothing to be saved with.
    if (kind == CSymbol::stDefined)
        for (const CSymbol* symbol : {absolute, relocatable})
            if (symbol && !symbol->GetSection()) NoteUndefinedUse(symbol, false);
}

// Each undefined name in src that dst defines becomes external in src and public in dst. A name
// defined in both tables is left as it is.
void CCodeGen::LinkTables(CSymbolTable* src, CSymbolTable* dst) {
    VESK_ASSERT("codegen", src != 0);
    VESK_ASSERT("codegen", dst != 0);
    for (int i = 0; i < src->Count(); ++i) {
        CSymbol* symbol = src->GetSymbol(i);
        if (symbol->GetType() != CSymbol::stUndefined) continue;
        CSymbol* definition = dst->FindSymbol(symbol->GetName());
        if (definition && IsDefinedHere(definition)) {
            symbol->SetType(CSymbol::stExternal);
            definition->SetType(CSymbol::stPublic);
        }
    }
}

void CCodeGen::LinkSections() {
    CObjectFile* absolute = m_pAbsObjFile.get();
    CObjectFile* relocatable = m_pRelObjFile.get();
    // Linking needs both files, each with a table. Otherwise every undefined name stays undefined.
    if (!absolute || !relocatable || absolute->SymbolTablesCount() == 0 || relocatable->SymbolTablesCount() == 0)
        return;
    LinkTables(absolute->GetSymbolTable(0), relocatable->GetSymbolTable(0));
    LinkTables(relocatable->GetSymbolTable(0), absolute->GetSymbolTable(0));
}

void CCodeGen::SetSymbolLocation(CSymbolTable* pTable, const char* pFileName) {
    if (!pTable || !pFileName) return;
    for (int i = 0; i < pTable->Count(); ++i) {
        CSymbol* symbol = pTable->GetSymbol(i);
        // Address records are skipped, and so are names only referred to here. A null file name
        // leaves every symbol as it is.
        if (IsDefinedHere(symbol) && symbol->GetName().compare(0, 1, "@") != 0)
            symbol->GetExpansion().SetFileName(pFileName);
    }
}

void CCodeGen::SetSymbolExp() {
    for (CObjectFile* file : {m_pAbsObjFile.get(), m_pRelObjFile.get()})
        if (file && file->SymbolTablesCount() > 0) SetSymbolLocation(file->GetSymbolTable(0), InputFileName());
}
