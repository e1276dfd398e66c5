// Codings into sections, with their relocations and line entries, and the
// last check that every symbol left can be saved.
#include "kivra/codegen.h"
#include "objectfile/reference.h"
#include "objectfile/relocation_table.h"
#include "texts.h"

using ObjectFile::CObjectFile;
using ObjectFile::CRelocation;
using ObjectFile::CSection;
using ObjectFile::CSymbol;

void CCodeGen::PutToOutput(const char* pDigits, tagSymbols symbols) {
    CSection* section = CheckSection();
    const char* digits = pDigits ? pDigits : "";
    if (m_nPass == 1) {
        // Pass 1 fixes addresses only; pass 2 clears the data and adds every coding.
        section->AdvanceData(digits);
        return;
    }
    if (m_nPass != 2) {
        section->AddData(digits, nullptr);
        return;
    }
    int start;
    const int count = symbols.pCont ? symbols.nCount : 0;
    if (count <= 0) {
        start = section->AddData(digits, nullptr);
    } else {
        ObjectFile::CRelocationTable& relocations = m_Relocations;
        relocations.Free();
        for (int i = 0; i < count; ++i) {
            const tagSymbolEntry& entry = symbols.pCont[i];
            CSymbol* symbol = static_cast<CSymbol*>(entry.pSymbol);
            if (!symbol) continue;
            if (symbol->GetType() == CSymbol::stUndefined) {
                Error(KivraTexts::kUndefinedReference, symbol->GetName().c_str());
                NoteUndefinedUse(symbol, true);
                continue;
            }
            CRelocation relocation;
            relocation.SetType((m_MemDesc.bRelocation ? CRelocation::kFlagged : 0) |
                               (entry.bRelative ? CRelocation::kRelative : 0));
            // The section turns these character positions into word and bit numbers.
            relocation.SetAddressLowBit(entry.nFirst);
            relocation.SetAddressHighBit(entry.nLast);
            relocation.SetDisplacement(entry.nDisplacement);
            relocation.SetSymbol(symbol);
            relocations.Add(relocation);
        }
        start = section->AddData(digits, relocations, nullptr);
    }
    section->AddLineInfo(ObjectFile::CReference(GetLine(), start));
}

void CCodeGen::NoteUndefinedUse(const CSymbol* pSymbol, bool bNamed) {
    auto found = m_mUndefinedUses.emplace(pSymbol, UndefinedUse{GetLine(), bNamed});
    if (bNamed) found.first->second.bNamed = true;
}

bool CCodeGen::PrintFinalResume(bool bFinal) {
    ReportUnsavableSymbols();
    return CMessages::PrintFinalResume(bFinal);
}

bool CCodeGen::IsSuccesful() {
    ReportUnsavableSymbols();
    return CMessages::IsSuccesful();
}

// What the object file writer would refuse: a symbol never defined nor made
// external, or one made local or public without a section. Reported once,
// after pass 2, so that a run reported successful always saves.
void CCodeGen::ReportUnsavableSymbols() {
    if (m_nPass != 2 || m_bUnsavableReported) return;
    m_bUnsavableReported = true;
    ReportUnsavableSymbols(m_pAbsObjFile.get());
    ReportUnsavableSymbols(m_pRelObjFile.get());
}

void CCodeGen::ReportUnsavableSymbols(CObjectFile* pFile) {
    if (!pFile) return;
    const int line = GetLine();
    for (int t = 0; t < pFile->SymbolTablesCount(); ++t) {
        const ObjectFile::CSymbolTable* table = pFile->GetSymbolTable(t);
        for (int i = 0; i < table->Count(); ++i) {
            const CSymbol* symbol = table->GetSymbol(i);
            const CSymbol::eType type = symbol->GetType();
            const bool savable = type == CSymbol::stExternal || (type != CSymbol::stUndefined && symbol->GetSection());
            if (savable) continue;
            const auto use = m_mUndefinedUses.find(symbol);
            if (use != m_mUndefinedUses.end() && use->second.bNamed) continue;
            SetLine(use != m_mUndefinedUses.end() ? use->second.nLine : line);
            Error(KivraTexts::kUndefinedReference, symbol->GetName().c_str());
        }
    }
    SetLine(line);
}
