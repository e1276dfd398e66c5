// The symbol block: every symbol table back to back, each symbol with its expansion table.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "dropped_entries.h"
#include "format_fields.h"
#include "format_texts.h"
#include "objectfile/exceptions.h"
#include "objectfile/stream.h"
#include "objectfile/symbol_table_container.h"

namespace ObjectFile {

namespace {

constexpr int kSymbolLines = 7;

struct TypeLetter {
    CSymbol::eType type;
    char letter;
};
constexpr TypeLetter kTypeLetters[] = {{CSymbol::stDefined, 'R'}, {CSymbol::stPublic, 'U'}, {CSymbol::stExternal, 'X'}};

// The fewest bytes a symbol takes as it is read: its constant and its type
// letter a character and the line end each, and each of its other five lines
// the line end alone (an empty number line reads as 0, and a name of length
// 0 takes an empty line).
constexpr int kSmallestSymbolBytes = 2 * 2 + (kSymbolLines - 2);

// A file name takes its length line and its own line besides the entries.
constexpr int kFileNameLines = 2;

// A symbol table read for a load that keeps no symbols: each symbol is read,
// refused as CSymbolTable::LoadFromStream refuses it, and handed on.
void DropTable(CInputStream& stream, int index, CDroppedEntries& dropped) {
    const int count = Fields::ReadCount(stream);
    dropped.SymbolTable(index, count);
    CSymbolTable scratch;
    std::unordered_set<std::string> names;
    for (int i = 0; i < count; ++i) {
        CSymbol symbol(&scratch, std::string());
        symbol.LoadFromStream(stream);
        if (!names.insert(symbol.GetName()).second) throw syntax_error(stream.CurLine(), Texts::kRedefinition);
        dropped.Symbol(symbol);
    }
}

}  // namespace

// ---- container ----

CSymbolTableContainer::CSymbolTableContainer(int address, int count, CObjectFile* file, CDroppedEntries* dropped)
    : m_nAddress(address), m_nCount(count), m_pObjectFile(file), m_pDropped(dropped) {}

int CSymbolTableContainer::GetSize() {
    std::int64_t lines = 0;
    for (const auto& table : m_vTables) lines += table->GetSize();
    return Fields::CheckedLines(lines);
}

void CSymbolTableContainer::LoadFromStream(CInputStream& stream, queue&) {
    for (int i = 0; i < m_nCount; ++i) {
        if (m_pDropped)
            DropTable(stream, i, *m_pDropped);
        else
            Create()->LoadFromStream(stream);
    }
    m_nCount = -1;
}

void CSymbolTableContainer::SaveToStream(COutputStream& stream, queue&) {
    for (const auto& table : m_vTables) table->SaveToStream(stream);
}

int CSymbolTableContainer::SymbolCount() {
    std::int64_t sum = 0;
    for (const auto& table : m_vTables) sum += table->Count();
    return Fields::CheckedLines(sum);
}

int CSymbolTableContainer::ExternSymbolCount() {
    std::int64_t sum = 0;
    for (const auto& table : m_vTables) sum += table->ExternSymbolCount();
    return Fields::CheckedLines(sum);
}

// ---- table ----

int CSymbolTable::GetSize() {
    std::int64_t lines = 1 + std::int64_t{kSymbolLines} * Count();
    for (const auto& symbol : m_vSymbols) lines += symbol->ExpansionCount();
    return Fields::CheckedLines(lines);
}

void CSymbolTable::LoadFromStream(CInputStream& stream) {
    const int count = Fields::ReadCount(stream);
    // Room for the symbols that the rest of the file can hold, never for the count alone.
    const std::int64_t fit = stream.BytesLeft() / kSmallestSymbolBytes + 1;
    const std::size_t room = static_cast<std::size_t>(std::min<std::int64_t>(count, fit));
    m_vSymbols.reserve(m_vSymbols.size() + room);
    m_Index.Reserve(m_vSymbols.size() + room);
    for (int i = 0; i < count; ++i) {
        MakeRoom();
        CSymbol* symbol = m_Made.Create(this, std::string());
        std::size_t hash = 0;
        try {
            symbol->LoadFromStream(stream);
            hash = CSymbolIndex::Hash(symbol->m_sName);
            if (m_Index.Find(symbol->m_sName, hash)) throw syntax_error(stream.CurLine(), Texts::kRedefinition);
        } catch (...) {
            m_Made.DropLast();  // not listed: the table stays as it was before it
            throw;
        }
        Append(symbol, hash);
    }
}

void CSymbolTable::SaveToStream(COutputStream& stream) {
    Fields::WriteNumber(stream, Count());
    for (const auto& symbol : m_vSymbols) symbol->SaveToStream(stream);
}

int CSymbolTable::ExternSymbolCount() {
    int count = 0;
    for (const auto& symbol : m_vSymbols) count += symbol->GetType() == CSymbol::stExternal ? 1 : 0;
    return count;
}

// ---- symbol ----

void CSymbol::LoadFromStream(CInputStream& stream) {
    m_sName = Fields::ReadName(stream);
    Fields::ReadConstant(stream);
    const char letter = Fields::ReadLetter(stream);
    m_eType = stUndefined;
    for (const TypeLetter& t : kTypeLetters)
        if (t.letter == letter) m_eType = t.type;
    if (m_eType == stUndefined) Fields::Refuse(stream);
    m_nSectionIndex = Fields::ReadNumber(stream);
    m_nMemoryAddress = Fields::ReadNumber(stream);
    m_Expansion.LoadFromStream(stream);
}

void CSymbol::SaveToStream(COutputStream& stream) {
    char letter = 0;
    for (const TypeLetter& t : kTypeLetters)
        if (t.type == m_eType) letter = t.letter;
    // An undefined symbol has no letter in the format.
    if (!letter) throw general_error(Texts::kUndefinedSymbol + m_sName);
    Fields::WriteName(stream, m_sName);
    Fields::WriteNumber(stream, 1);
    stream.WriteLine(std::string(1, letter));
    Fields::WriteNumber(stream, GetSectionID());
    Fields::WriteNumber(stream, m_nMemoryAddress);
    m_Expansion.SaveToStream(stream);
}

// ---- expansion table ----

void CExpansionTable::LoadFromStream(CInputStream& stream) {
    int count = Fields::ReadCount(stream);
    if (count >= kFileNameLines) {
        m_sFileName = Fields::ReadName(stream);
        count -= kFileNameLines;
    }
    for (int i = 0; i < count; ++i) m_vEntries.push_back(stream.GetLine());
}

void CExpansionTable::SaveToStream(COutputStream& stream) {
    Fields::WriteNumber(stream, Count());
    if (!m_sFileName.empty()) Fields::WriteName(stream, m_sFileName);
    for (const std::string& entry : m_vEntries) stream.WriteLine(entry);
}

}  // namespace ObjectFile
