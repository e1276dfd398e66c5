/*
 * Judges relocations, line entries, sections and symbols against the format, in both directions.
 * RelocationFault and EntryFits test one entry against its section's words. The FaultLine
 * functions turn a failed test into the file line where a load refuses it, and CheckLoadedFields
 * throws that as syntax_error for the first failing entry. CheckWritable runs before a save: first
 * the writer's own refusals in its order, then each section with its tables and each symbol of
 * every table, throwing general_error with the offending name.
 */
#include "format_checks.h"

#include <cstdint>
#include <string_view>

#include "format_fields.h"
#include "format_texts.h"
#include "objectfile/exceptions.h"
#include "objectfile/object_file.h"

namespace ObjectFile {
namespace Checks {

namespace {

// A word holds the character of a bit when W - 1 - bit is inside the text.
bool HoldsBit(std::string_view word, int wordLength, int bit) {
    // Computed in 64 bits so that W - 1 - bit cannot overflow for extreme bits. With W = 8 and the
    // short last word "1010", bit 5 gives index 2 and is held, while bit 0 gives 7 and is not.
    const std::int64_t index = static_cast<std::int64_t>(wordLength) - 1 - bit;
    return index >= 0 && index < static_cast<std::int64_t>(word.size());
}

// A whole-word relocation needs each of its words at the full length W, so a shorter last word
// fails.
bool IsComplete(std::string_view word, int wordLength) { return static_cast<std::int64_t>(word.size()) == wordLength; }

void Fail(const char* text, const std::string& name) { throw general_error(text + name); }

// Symbol entries and relocations refer to symbols of table 0 by position.
const CSymbolTable* TableZero(const CObjectFile& file) {
    // Null when the file has no symbol tables, so InTable then fails every reference.
    return file.SymbolTablesCount() > 0 ? file.GetSymbolTable(0) : nullptr;
}

bool InTable(const CSymbol* symbol, const CSymbolTable* table) {
    // A symbol bound to any table other than table 0 does not count.
    return symbol && table && symbol->GetSymbolTable() == table;
}

void CheckSectionType(const CSection& section) {
    if (section.GetType() < CSection::stText || section.GetType() > CSection::stBss)
        throw general_error(Texts::kBadSectionType);
}

void CheckSection(CObjectFile& file, CSection& section) {
    const std::string name = section.GetName();
    if (!Fields::IsName(name)) Fail(Texts::kBadName, name);

    if (const CSectionData* data = section.GetSectionData())
        if (!data->AreDataWords(file.GetWordLength())) Fail(Texts::kBadDataWord, name);
    const CSymbolTable* table = TableZero(file);
    // Through the tables themselves: there is an entry a line of the source.
    if (const CRelocationTable* relocations = section.GetRelocationTable())
        for (int i = 0; i < relocations->Count(); ++i) {
            const CRelocation& relocation = *relocations->Get(i);
            if (!InTable(relocation.GetSymbol(), table)) Fail(Texts::kUnboundRelocation, name);
            relocation.GetSymbolID();  // a symbol its table does not hold: the model's out_of_range
            if (RelocationFault(relocation, section) != kFits) Fail(Texts::kBadRelocation, name);
        }
    const int words = section.SectionDataCount();
    if (const CLineNumberTable* entries = section.GetLineNumberTable())
        for (int i = 0; i < entries->Count(); ++i) {
            const CReference& entry = *entries->Get(i);
            // Symbol entries must be bound into table 0, while line entries need only an address
            // within the section's words.
            const bool fits = entry.IsSymbolName() ? InTable(entry.GetSymbol(), table) : EntryFits(entry, words);
            if (!fits) Fail(Texts::kBadLineEntry, name);
            entry.GetSymbolID();  // as for relocations
        }
}

void CheckSymbol(CObjectFile& file, const CSymbol& symbol) {
    const std::string name = symbol.GetName();
    if (!Fields::IsName(name)) Fail(Texts::kBadName, name);
    // Any type outside stDefined..stExternal is refused as undefined.
    if (symbol.GetType() < CSymbol::stDefined || symbol.GetType() > CSymbol::stExternal)
        Fail(Texts::kUndefinedSymbol, name);
    // The reader binds every symbol, an external one to section 0.
    const int section = symbol.GetSectionID();
    if (section < 0 || section >= file.SectionsCount()) Fail(Texts::kSymbolWithoutSection, name);

    const CExpansionTable& expansion = symbol.GetExpansion();
    if (!Fields::IsName(expansion.GetFileName())) Fail(Texts::kBadName, expansion.GetFileName());
    // Without a file name, the reader takes a count above 1 as a file name.
    if (expansion.GetFileName().empty() && expansion.GetEntries().size() > 1) Fail(Texts::kBadExpansion, name);
    for (const std::string& entry : expansion.GetEntries())
        if (!Fields::IsToken(entry)) Fail(Texts::kBadExpansion, name);
}

}  // namespace

int RelocationFault(const CRelocation& relocation, const CSection& section) {
    const CSectionData* data = section.GetSectionData();
    // Without section data the section has no words, so every address fails the first test below
    // and data is never used while null.
    const std::int64_t words = data ? std::int64_t{data->Count()} : 0;
    const std::int64_t address = relocation.GetMemoryAddress();
    const std::int64_t size = relocation.GetAddressSize();
    const int low = relocation.GetAddressLowBit();
    const int high = relocation.GetAddressHighBit();
    // The first test that fails picks the line: the address is tested before the size, and the
    // size before the bits.
    if (address < 0 || address >= words) return kRelocationAddressLine;
    if (size < 1 || address + size > words) return kRelocationSizeLine;
    const int wordLength = data->GetWordLength();

    // With address 4 and size 2 in a 6-word section, words 4 and 5 must both be complete.
    if (low == 0 && high == 0) {  // whole words
        for (std::int64_t i = 0; i < size; ++i)
            if (!IsComplete(data->Word(static_cast<int>(address + i)), wordLength)) return kRelocationSizeLine;
        return kFits;
    }
    // A bit field lies in a single word, so any other size is refused at the size line.
    if (size != 1) return kRelocationSizeLine;
    const std::string_view word = data->Word(static_cast<int>(address));
    // Both ends must be characters the word holds. With W = 8 and a full word, low 2 and high 9
    // fail at the high bit line, and so does a high bit below the low one.
    if (low < 0 || !HoldsBit(word, wordLength, low)) return kRelocationLowBitLine;
    if (high < low || !HoldsBit(word, wordLength, high)) return kRelocationHighBitLine;
    return kFits;
}

bool EntryFits(const CReference& entry, int words) {
    const int address = entry.GetMemoryAddress();
    // An address equal to words is allowed, so a 10-word section accepts addresses 0 through 10.
    return address >= 0 && address <= words;
}

int RelocationFaultLine(const CRelocationTable& table, int index, const CRelocation& relocation,
                        const CSection& section) {
    const int fault = RelocationFault(relocation, section);
    if (fault == kFits) return kFits;
    return Fields::CheckedLines(table.GetAddress() + std::int64_t{7} * index + fault);
}

int EntryFaultLine(const CLineNumberTable& table, int index, const CReference& entry, const CSection& section) {
    if (entry.IsSymbolName() || EntryFits(entry, section.SectionDataCount())) return kFits;
    return Fields::CheckedLines(table.GetAddress() + std::int64_t{1} + 2 * std::int64_t{index} + kEntryAddressLine);
}

void CheckLoadedFields(CObjectFile& file) {
    // Sections are walked in order, with each section's relocations before its line entries, so
    // the first failing entry decides the error.
    for (int s = 0; s < file.SectionsCount(); ++s) {
        const CSection& section = *file.GetSection(s);
        if (const CRelocationTable* table = section.GetRelocationTable())
            for (int i = 0; i < table->Count(); ++i) {
                const int line = RelocationFaultLine(*table, i, *table->Get(i), section);
                if (line != kFits) throw syntax_error(line, Texts::kSyntaxError);
            }
        if (const CLineNumberTable* table = section.GetLineNumberTable())
            for (int i = 0; i < table->Count(); ++i) {
                const int line = EntryFaultLine(*table, i, *table->Get(i), section);
                if (line != kFits) throw syntax_error(line, Texts::kSyntaxError);
            }
    }
}

void CheckWritable(CObjectFile& file) {
    // The writer's own refusals first, in the order it meets them: the byte order
    // after line 1, then the type of every section record before any block.
    if (file.GetByteOrder() == boNotSet) throw general_error(Texts::kNoByteOrder);
    for (int s = 0; s < file.SectionsCount(); ++s) CheckSectionType(*file.GetSection(s));
    // The word length is checked after every section type, so a file with both faults reports the
    // section type.
    if (file.GetWordLength() <= 0) throw general_error(Texts::kBadWordLength);
    for (int s = 0; s < file.SectionsCount(); ++s) CheckSection(file, *file.GetSection(s));
    for (int t = 0; t < file.SymbolTablesCount(); ++t) {
        CSymbolTable& table = *file.GetSymbolTable(t);
        for (int i = 0; i < table.Count(); ++i) CheckSymbol(file, *table.GetSymbol(i));
    }
}

}  // namespace Checks
}  // namespace ObjectFile
