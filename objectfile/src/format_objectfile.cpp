// Saving, loading and binding a whole object file, and the line addresses of its blocks.
#include <cstdint>
#include <string>

#include "dropped_entries.h"
#include "format_checks.h"
#include "format_fields.h"
#include "format_tempfile.h"
#include "format_texts.h"
#include "objectfile/exceptions.h"
#include "objectfile/object_file.h"
#include "objectfile/stream.h"
#include "vesk/vesk_assert.h"

namespace ObjectFile {

namespace {

constexpr int kHeaderLines = 9;
constexpr char kDelimiter = '\n';

// Header flag bits and their letters, in the order the header writes them.
constexpr int kFlagRelocatable = 1;
constexpr int kFlagNoRelocation = 2;
constexpr int kFlagNoLineNumber = 4;
constexpr int kFlagNoSymbol = 8;
struct FlagLetter {
    int bit;
    char letter;
};
constexpr char kRelocatableLetter = 'R';
// FlagText writes the letters in this order, so flags 1 | 4 give "RL"; ReadRelocatable accepts
// these letters and no others.
constexpr FlagLetter kFlagLetters[] = {
    {kFlagRelocatable, kRelocatableLetter}, {kFlagNoRelocation, 'X'}, {kFlagNoLineNumber, 'L'}, {kFlagNoSymbol, 'S'}};

std::string FlagText(int flags) {
    std::string text;
    for (const FlagLetter& f : kFlagLetters)
        if (flags & f.bit) text += f.letter;
    return text;
}

// Reads the flag count and letters; returns whether R is among them.
bool ReadRelocatable(CInputStream& in) {
    const int count = Fields::ReadNumber(in);
    const std::string letters = in.GetLine();
    // Only the first count characters are examined, so the line may hold more. A count below 0 or
    // above the line's length is refused, and repeated letters are accepted.
    if (count < 0 || static_cast<std::size_t>(count) > letters.size()) Fields::Refuse(in);
    bool relocatable = false;
    for (int i = 0; i < count; ++i) {
        bool known = false;
        for (const FlagLetter& f : kFlagLetters) known = known || letters[i] == f.letter;
        if (!known) Fields::Refuse(in);
        relocatable = relocatable || letters[i] == kRelocatableLetter;
    }
    return relocatable;
}

// 0 and 1 are the only byte orders a file holds; CheckWritable refuses boNotSet before a save
// writes one.
eByteOrder ReadByteOrder(CInputStream& in) {
    switch (Fields::ReadNumber(in)) {
        case 0:
            return boFirst;
        case 1:
            return boSecond;
        default:
            Fields::Refuse(in);
    }
}

// Hands out the blocks in ascending line address: one forward pass over the file.
void LoadBlocks(CInputStream& in, CPersistentObject::queue& blocks) {
    while (!blocks.empty()) {
        CPersistentObject* block = blocks.top();
        blocks.pop();
        // A block's LoadFromStream may push further blocks. A block placed before the current line
        // cannot be reached by a forward pass, so it is refused, and the lines between blocks are
        // skipped.
        if (block->GetAddress() < in.CurLine()) throw general_error(Texts::kBackwardReference);
        while (in.CurLine() < block->GetAddress()) in.GetLine();
        block->LoadFromStream(in, blocks);
    }
}

void SaveBlocks(COutputStream& out, CPersistentObject::queue& blocks) {
    while (!blocks.empty()) {
        CPersistentObject* block = blocks.top();
        blocks.pop();
        // RemapToFile placed the blocks in ascending order, so a block behind the current line is
        // an internal error; gaps are filled with empty lines.
        if (block->GetAddress() < out.CurLine()) throw general_error(Texts::kInternalError);
        while (out.CurLine() < block->GetAddress()) out.WriteLine("");
        block->SaveToStream(out, blocks);
    }
}

}  // namespace

// The first line of every file, and a load refuses any other first line with kInvalidMagic.
const char* const CObjectFile::sMagicString = "AgT62kG9y7";

bool CPersistentObject::Less::operator()(const CPersistentObject* e1, const CPersistentObject* e2) const {
    VESK_ASSERT("objectfile", e1 != 0);
    VESK_ASSERT("objectfile", e2 != 0);
    // The queue yields its greatest element first; the lowest address must come first.
    // GetAddress is not const in the block interface, though it changes nothing.
    return const_cast<CPersistentObject*>(e1)->GetAddress() > const_cast<CPersistentObject*>(e2)->GetAddress();
}

int CObjectFile::GetFlags() {
    // X, L and S mark a file with no relocations, no line entries or no symbols; a missing
    // container counts as none.
    int flags = m_bRelocatable ? kFlagRelocatable : 0;
    if (!m_pSectionContainer || m_pSectionContainer->RelocationCount() == 0) flags |= kFlagNoRelocation;
    if (!m_pSectionContainer || m_pSectionContainer->LineNumberCount() == 0) flags |= kFlagNoLineNumber;
    if (!m_pSymbolTableContainer || m_pSymbolTableContainer->SymbolCount() == 0) flags |= kFlagNoSymbol;
    return flags;
}

int CObjectFile::RemapToFile() {
    std::int64_t next = kHeaderLines;
    // Places one block at the running address when it has anything to write.
    auto place = [&next](CPersistentObject* block) {
        if (!block) return;
        // Reset first, so an empty block ends at address 0 rather than keeping an earlier one.
        block->SetAddress(0);
        if (block->Count() == 0) return;
        block->SetAddress(Fields::CheckedLines(next));
        next += block->GetSize();
    };
    place(m_pSectionContainer.get());
    const int sections = SectionsCount();
    for (int i = 0; i < sections; ++i) place(GetSection(i)->GetSectionData());
    for (int i = 0; i < sections; ++i) place(GetSection(i)->GetRelocationTable());
    for (int i = 0; i < sections; ++i) place(GetSection(i)->GetLineNumberTable());
    // The symbol container is placed by its symbol count, matching the header, which writes no
    // tables when there are no symbols.
    if (m_pSymbolTableContainer) {
        m_pSymbolTableContainer->SetAddress(0);
        if (m_pSymbolTableContainer->SymbolCount() > 0) {
            m_pSymbolTableContainer->SetAddress(Fields::CheckedLines(next));
            next += m_pSymbolTableContainer->GetSize();
        }
    }
    return Fields::CheckedLines(next);
}

void CObjectFile::SaveFile(const std::string& name) {
    // Addresses come first, since CheckedLines refuses a layout beyond INT_MAX with general_error.
    RemapToFile();
    // Everything that could stop the writer halfway is refused before any file is touched.
    Checks::CheckWritable(*this);
    CTimeStamp stamp;
    stamp.SetTime();
    const std::string stampText = stamp.ToString();
    // Symbol tables that hold no symbol at all are not written, and the header then gives 0 tables
    // and a symbol block address of 0.
    const int tables = m_pSymbolTableContainer && m_pSymbolTableContainer->SymbolCount() > 0 ? SymbolTablesCount() : 0;
    const std::string flags = FlagText(GetFlags());

    CReplacement file(name);
    COutputStream out(file.Path(), kDelimiter);
    out.WriteLine(sMagicString);
    Fields::WriteNumber(out, m_nWordLength);
    Fields::WriteNumber(out, m_eByteOrder == boFirst ? 0 : 1);
    m_TimeStamp = stamp;
    out.WriteLine(stampText);
    Fields::WriteNumber(out, static_cast<int>(flags.size()));
    out.WriteLine(flags);
    Fields::WriteNumber(out, SectionsCount());
    Fields::WriteNumber(out, tables);
    Fields::WriteNumber(out, tables > 0 ? m_pSymbolTableContainer->GetAddress() : 0);

    CPersistentObject::queue blocks;
    if (SectionsCount() > 0) blocks.push(m_pSectionContainer.get());
    if (tables > 0) blocks.push(m_pSymbolTableContainer.get());
    SaveBlocks(out, blocks);
    out.CloseFile();
    // The written path is committed only after the stream is closed.
    file.Commit();
}

void CObjectFile::LoadFile(const std::string& name) { Load(name, false); }

void CObjectFile::LoadSectionData(const std::string& name) { Load(name, true); }

void CObjectFile::Load(const std::string& name, bool sectionDataAlone) {
    // Read into a fresh object, so that a refused file leaves this one as it was.
    CObjectFile fresh(0, boNotSet, true);
    CDroppedEntries dropped(fresh);
    // A load of the section data alone makes its blocks with the checker that
    // takes the entries they leave out.
    CDroppedEntries* const droppedTo = sectionDataAlone ? &dropped : nullptr;
    CInputStream in(name, kDelimiter);
    if (in.GetLine() != sMagicString) throw syntax_error(in.PrevLine(), Texts::kInvalidMagic);
    fresh.m_nWordLength = Fields::ReadNumber(in);
    if (fresh.m_nWordLength <= 0) Fields::Refuse(in);
    fresh.m_eByteOrder = ReadByteOrder(in);
    in.GetLine();  // the save time is not kept
    fresh.m_bRelocatable = ReadRelocatable(in);
    const int sections = Fields::ReadCount(in);
    const int tables = Fields::ReadCount(in);
    // The symbol block address is not checked here; LoadBlocks refuses it with kBackwardReference
    // once the line it names has already been passed.
    const int symbolBlock = Fields::ReadNumber(in);

    CPersistentObject::queue blocks;
    if (sections > 0) {
        fresh.m_pSectionContainer = std::make_unique<CSectionContainer>(in.CurLine(), sections, &fresh, droppedTo);
        blocks.push(fresh.m_pSectionContainer.get());
    }
    if (tables > 0) {
        fresh.m_pSymbolTableContainer = std::make_unique<CSymbolTableContainer>(symbolBlock, tables, &fresh, droppedTo);
        blocks.push(fresh.m_pSymbolTableContainer.get());
    }
    LoadBlocks(in, blocks);
    // A load of the section data alone throws, through Finish, what its dropped entries would have
    // caused, then keeps no symbol tables.
    if (sectionDataAlone) {
        dropped.Finish();
        fresh.m_pSymbolTableContainer.reset();
    }
    // The binding failures of the format come before the checks of the fields against their words.
    fresh.CheckLinks();
    Checks::CheckLoadedFields(fresh);
    in.CloseFile();

    // The old contents are freed only now, after every check has passed.
    Free();
    m_pSectionContainer = std::move(fresh.m_pSectionContainer);
    m_pSymbolTableContainer = std::move(fresh.m_pSymbolTableContainer);
    // The containers and sections still point to fresh, which ends with this call, so each is
    // pointed at this object.
    if (m_pSectionContainer) {
        m_pSectionContainer->SetObjectFile(this);
        for (int i = 0; i < SectionsCount(); ++i) GetSection(i)->SetObjectFile(this);
    }
    if (m_pSymbolTableContainer) m_pSymbolTableContainer->SetObjectFile(this);
    m_nWordLength = fresh.m_nWordLength;
    m_eByteOrder = fresh.m_eByteOrder;
    // The save time is not read, so a loaded file carries a default stamp.
    m_TimeStamp = CTimeStamp();
    m_bRelocatable = fresh.m_bRelocatable;
}

void CObjectFile::CheckLinks() {
    const int sections = SectionsCount();
    for (int t = 0; t < SymbolTablesCount(); ++t) {
        CSymbolTable& table = *GetSymbolTable(t);
        for (int i = 0; i < table.Count(); ++i) {
            CSymbol& symbol = *table.GetSymbol(i);
            // An external symbol is bound to section 0, so a file with an external symbol needs at
            // least one section.
            const int index = symbol.GetType() == CSymbol::stExternal ? 0 : symbol.GetSectionIndex();
            if (index < 0 || index >= sections) throw syntax_error(0, Texts::kNoSection);
            symbol.SetSection(GetSection(index));
        }
    }
    CSymbolTable* table0 = SymbolTablesCount() > 0 ? GetSymbolTable(0) : nullptr;
    auto symbolAt = [table0](int index) {
        if (!table0) throw syntax_error(0, Texts::kNoSymbolTable);
        if (index < 0 || index >= table0->Count()) throw syntax_error(0, Texts::kNoSymbol);
        return table0->GetSymbol(index);
    };
    for (int s = 0; s < sections; ++s) {
        CSection& section = *GetSection(s);
        for (int i = 0; i < section.RelocationCount(); ++i) {
            CRelocation& relocation = *section.GetRelocation(i);
            relocation.SetSymbol(symbolAt(relocation.GetSymbolIndex()));
        }
        for (int i = 0; i < section.LineNumberCount(); ++i) {
            CReference& entry = *section.GetReference(i);
            // Line entries that are not symbol names stay unbound.
            if (entry.IsSymbolName()) entry.SetSymbol(symbolAt(entry.GetSymbolIndex()));
        }
    }
}

}  // namespace ObjectFile
