#ifndef KIVRA_CODEGEN_H
#define KIVRA_CODEGEN_H
// The two-pass code generator of a generated assembler. Sections placed at an
// address go into an absolute object file, the others into a relocatable one;
// each file is made with its first section and belongs to the code generator.
//
// Order of use:
//   CCodeGen cg(FIRST_NONTERMINAL, LAST_NONTERMINAL, MemoryDescription);
//   cg.SetFileName(source);
//   cg.Start();          pass 1: sections, labels, every coding (addresses advance)
//   cg.StartPass(2);     pass 2: the same sections in the same order, the same codings
//   if (cg.PrintFinalResume(true)) { save GetAbsObjFile() and GetRelObjFile() where not null }
//   cg.Close();          or destroy cg: both files are deleted
// Within a pass, for each statement:
//   a label:    Symbol* s = cg.LookUpSymbol(name); cg.LabelDefinition(s); cg.FreeSymbol(s);
//   a coding:   knit it into nonterminal n with the ka_ operations, a symbol field with
//               ka_appendsymbol(n, digits, true, cg.GetLabel(s), relative, displacement);
//               cg.PutToOutput(cg.ka_getvalue(n), cg.ka_getsymbols(n)); cg.ka_freevalue(n);
// A label's address (GetAddress) is the word address, within its section, of the
// data that follows it. The current line (IncLine, SetLine) is what diagnostics
// and line entries show. Exceptions of the object file library pass through unchanged.
#include <memory>
#include <unordered_map>
#include <vector>

#include "kivra/knitting_alg.h"
#include "vesk/kivra_export.h"
#include "objectfile/object_file.h"
#include "objectfile/relocation_table.h"
#include "objectfile/symbol.h"

// The library's own namespace, as knitting_string.h explains.
inline namespace kivra {

class KIVRA_EXPORT CCodeGen : public CKnittingAlg {
public:
    // The memory description of an address.
    struct resmem {
        int nByteOrder = 0;       // byte-order flag: 1 for byte order 1, 0 for byte order 2
        int nWordLength = 8;      // word length in bits
        bool bRelocation = true;  // relocations get type bit 2
        // True when any field differs.
        bool operator!=(const resmem& other) const;
    };
    // The generated code's function giving the memory description of an address.
    using ResMemFunction = resmem (*)(int nAddress);

    // What LookUpSymbol and SetAddress return (malloc'ed); free it with FreeSymbol.
    struct Symbol {
        bool bLabel;                  // a named label; false for an address symbol
        ObjectFile::CSymbol* pLabel;  // in symbol table 0 of an object file, not owned
    };

    // The object a generated assembler creates, once: nFirst..nLast are the
    // numbers of the first and last nonterminal of its grammar (one knitting
    // string each); pfnMemDesc is asked for the memory description of the
    // address of every text section placed at an address. A null pfnMemDesc
    // gives the default description (0, 8, set) for every address.
    CCodeGen(unsigned int nFirst, unsigned int nLast, ResMemFunction pfnMemDesc);
    CCodeGen(const CCodeGen&) = delete;
    CCodeGen& operator=(const CCodeGen&) = delete;
    ~CCodeGen();

    // Pass 0, no object files (forgotten, not deleted: whoever holds them owns
    // them), no current section, the default memory description, not yet taken.
    void Init();
    // Pass 0; deletes both object files; forgets every section.
    void Close();
    const char* InputFileName() const { return GetFileName(); }
    // StartPass(1).
    void Start();
    // Pass 1 begins afresh (Close, Init); pass 2 links the symbols of the two
    // files and stores the input file name with every defined symbol. Every
    // section's data is cleared; line 1; the counters go on.
    void StartPass(int nPass);
    void StopAndClear();

    // The absolute or the relocatable file, made when missing.
    ObjectFile::CObjectFile* CreateObjFile(bool bAbsolute);
    // nType 1 text, 2 data, 3 bss (another throws ObjectFile::general_error);
    // pName null for ".TEXT", ".DATA" or ".BSS"; nAddress negative for none.
    // In pass 2 the next section of pass 1 comes back, whatever the arguments.
    void CreateSection(int nType, const char* pName, int nAddress);
    // The current section; without one the fatal error "Section does not create!".
    ObjectFile::CSection* CheckSection();
    // Table 0 of the current section's file, made when missing.
    ObjectFile::CSymbolTable* GetSymbolTable();

    // A label record for the name in the current file's table (a null name is the empty name).
    Symbol* LookUpSymbol(const char* pName);
    // An address record: the symbol "@%08X" of the address, defined there in the current section.
    Symbol* SetAddress(int nAddress);
    // Frees the record, not the symbol; null is ignored.
    static void FreeSymbol(Symbol* pSymbol);
    // For a null record: false, null and 0.
    static bool IsLabel(const Symbol* pSymbol);
    static ObjectFile::CSymbol* GetLabel(const Symbol* pSymbol);
    static int GetAddress(const Symbol* pSymbol);

    // The other object file's table 0 holds a symbol of that name.
    bool ExistInSecondTable(ObjectFile::CSymbol* pSymbol);
    // Pass 1: defines the label at the current address; pass 2: lists it in
    // the section's line-number table.
    void LabelDefinition(Symbol* pSymbol);
    // Sets the type unless the kind is refused: external only for a symbol
    // that is undefined or external, public only for one defined or public.
    static bool ModifySymbol(ObjectFile::CSymbol* pSymbol, ObjectFile::CSymbol::eType kind);
    // The name in the file's table 0; null without file or table.
    static ObjectFile::CSymbol* FindSymbol(ObjectFile::CObjectFile* pFile, const char* pName);
    // nKind 1 local, 2 public, 3 external (another throws ObjectFile::general_error);
    // acts in pass 2.
    void SymbolDeclaration(const char* pName, int nKind);

    // Emits one finished coding (ka_getvalue, ka_getsymbols) into the current
    // section; in pass 2 with a relocation per reference and a line entry. A
    // relative field is written there and then with its own word address plus
    // the displacement minus the word address after the coding: a displacement
    // of the symbol's address minus the field's word address gives the distance
    // from the end of the instruction to the symbol. A reference to a symbol
    // still undefined is the error "Reference to undefined symbol '%s'".
    void PutToOutput(const char* pDigits, tagSymbols symbols);

    // The file name in the expansion table of every defined or public symbol
    // whose name does not begin with '@'.
    static void SetSymbolLocation(ObjectFile::CSymbolTable* pTable, const char* pFileName);
    void SetSymbolExp();
    // Every undefined symbol of src that dst defines becomes external, dst's public.
    static void LinkTables(ObjectFile::CSymbolTable* src, ObjectFile::CSymbolTable* dst);
    void LinkSections();

    // Still owned by the code generator; null when not made.
    ObjectFile::CObjectFile* GetAbsObjFile() const { return m_pAbsObjFile.get(); }
    ObjectFile::CObjectFile* GetRelObjFile() const { return m_pRelObjFile.get(); }

    // As those of CMessages, called once pass 2 is over: the first call then
    // reports, with "Reference to undefined symbol '%s'", every symbol left that
    // no file could save (looked up but neither defined nor declared external,
    // or declared local without a definition) and that no diagnostic has named
    // yet, so that a successful run always saves.
    bool PrintFinalResume(bool bFinal);
    bool IsSuccesful();

private:
    ObjectFile::CObjectFile* OtherFile() const;
    void TakeMemoryDescription(int nAddress);
    void NoteUndefinedUse(const ObjectFile::CSymbol* pSymbol, bool bNamed);
    void ReportUnsavableSymbols();
    void ReportUnsavableSymbols(ObjectFile::CObjectFile* pFile);

    bool m_bRunning = false;  // set while a pass runs; no operation reads it
    int m_nPass = 0;
    int m_nSection = 0;
    std::unique_ptr<ObjectFile::CObjectFile> m_pAbsObjFile;
    std::unique_ptr<ObjectFile::CObjectFile> m_pRelObjFile;
    ObjectFile::CSection* m_pSection = nullptr;      // not owned
    std::vector<ObjectFile::CSection*> m_vSections;  // every section of pass 1, not owned
    bool m_bMemDescTaken = false;
    resmem m_MemDesc;
    ResMemFunction m_pfnMemDesc;
    // Symbols without a definition met in pass 2.
    struct UndefinedUse {
        int nLine;    // the first line that used the symbol
        bool bNamed;  // a diagnostic has named it
    };
    std::unordered_map<const ObjectFile::CSymbol*, UndefinedUse> m_mUndefinedUses;
    bool m_bUnsavableReported = false;
    // The relocations of the coding being emitted: emptied for each coding
    // rather than made anew, which would cost two allocations a coding.
    ObjectFile::CRelocationTable m_Relocations;
};

}  // namespace kivra

#endif
