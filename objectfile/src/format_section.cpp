// The section records and the section container block.
#include <cstdint>
#include <memory>

#include "format_fields.h"
#include "format_texts.h"
#include "objectfile/exceptions.h"
#include "objectfile/object_file.h"
#include "objectfile/stream.h"
#include "vesk/vesk_assert.h"

namespace ObjectFile {

namespace {

// Lines in one section record: the name (its length line and its own line), the address, the
// constant, the type letter, three counts and three block addresses, so 2+1+1+1+3+3 = 11.
constexpr int kRecordLines = 11;

struct TypeLetter {
    CSection::eType type;
    char letter;
};
// Load and save both scan this table. A letter or type not listed here is refused on load and
// throws on save, and stNone has no letter.
constexpr TypeLetter kTypeLetters[] = {{CSection::stText, 'T'}, {CSection::stData, 'D'}, {CSection::stBss, 'B'}};

// The block's line address when it has elements, else 0.
int BlockAddress(CPersistentObject* block) { return block && block->Count() > 0 ? block->GetAddress() : 0; }

// Only blocks with elements are queued, matching BlockAddress, which writes 0 for a missing or
// empty block.
void Enqueue(CPersistentObject* block, CPersistentObject::queue& blocks) {
    if (block && block->Count() > 0) blocks.push(block);
}

}  // namespace

// ---- container ----

CSectionContainer::CSectionContainer(int address, int count, CObjectFile* file, CDroppedEntries* dropped)
    : m_nAddress(address), m_nCount(count), m_pObjectFile(file), m_pDropped(dropped) {}

// The product is widened to 64 bits so that an oversized count reaches CheckedLines instead of
// overflowing int; for example, 3 sections take 33 lines.
int CSectionContainer::GetSize() { return Fields::CheckedLines(std::int64_t{kRecordLines} * Count()); }

void CSectionContainer::LoadFromStream(CInputStream& stream, queue& blocks) {
    for (int i = 0; i < m_nCount; ++i) {
        auto section = std::make_unique<CSection>(m_pObjectFile, CSection::stNone, std::string());
        CSection* loading = section.get();
        // The section is appended before it is read, so the container owns it during
        // LoadFromStream and keeps it, partly filled, if the read throws.
        Append(std::move(section));
        loading->LoadFromStream(stream, blocks, m_pDropped);
    }
    // The count read from the file is spent once every record has loaded, and is set to -1 as the
    // data and symbol containers do after loading.
    m_nCount = -1;
}

void CSectionContainer::SaveToStream(COutputStream& stream, queue& blocks) {
    // Each record writes its lines and queues its own blocks, so the blocks follow in section
    // order.
    for (int i = 0; i < Count(); ++i) Get(i)->SaveToStream(stream, blocks);
}

int CSectionContainer::SectionDataCount() {
    // The per-section counts are summed in 64 bits, and CheckedLines rejects a total beyond the
    // line address range.
    std::int64_t sum = 0;
    for (int i = 0; i < Count(); ++i) sum += Get(i)->SectionDataCount();
    return Fields::CheckedLines(sum);
}

int CSectionContainer::RelocationCount() {
    std::int64_t sum = 0;
    for (int i = 0; i < Count(); ++i) sum += Get(i)->RelocationCount();
    return Fields::CheckedLines(sum);
}

int CSectionContainer::LineNumberCount() {
    std::int64_t sum = 0;
    for (int i = 0; i < Count(); ++i) sum += Get(i)->LineNumberCount();
    return Fields::CheckedLines(sum);
}

// ---- record ----

void CSection::LoadFromStream(CInputStream& stream, CPersistentObject::queue& blocks, CDroppedEntries* dropped) {
    m_sName = Fields::ReadName(stream);
    m_nMemoryAddress = Fields::ReadNumber(stream);
    Fields::ReadConstant(stream);
    const char letter = Fields::ReadLetter(stream);
    // Resetting the type first means an unmatched letter leaves stNone and is refused, whatever
    // type the section had before.
    m_eType = stNone;
    for (const TypeLetter& t : kTypeLetters)
        if (t.letter == letter) m_eType = t.type;
    if (m_eType == stNone) Fields::Refuse(stream);

    // All six fields are read before any block is made, so the record's lines are consumed in file
    // order.
    const int words = Fields::ReadCount(stream);
    const int relocations = Fields::ReadCount(stream);
    const int entries = Fields::ReadCount(stream);
    const int dataAddress = Fields::ReadNumber(stream);
    const int relocationAddress = Fields::ReadNumber(stream);
    const int entryAddress = Fields::ReadNumber(stream);
    // Blocks are made only for counts above 0, so each holds at least one line:
    // a count beyond the file ends at its end instead of sizing anything.
    if (words > 0) {
        // Only the data block needs the object file, for its word length.
        VESK_ASSERT("section", m_pObjectFile != 0);
        m_pSectionData = std::make_unique<CSectionData>(dataAddress, words, m_pObjectFile->GetWordLength());
        // Blocks are queued as data, then relocations, then line numbers, the same order
        // SaveToStream enqueues them.
        blocks.push(m_pSectionData.get());
    }
    if (relocations > 0) {
        m_pRelocationTable = std::make_unique<CRelocationTable>(relocationAddress, relocations, dropped);
        blocks.push(m_pRelocationTable.get());
    }
    if (entries > 0) {
        m_pLineNumberTable = std::make_unique<CLineNumberTable>(entryAddress, entries, dropped);
        blocks.push(m_pLineNumberTable.get());
    }
}

void CSection::SaveToStream(COutputStream& stream, CPersistentObject::queue& blocks) {
    Fields::WriteName(stream, m_sName);
    Fields::WriteNumber(stream, m_nMemoryAddress);
    // This is the constant that LoadFromStream reads and discards.
    Fields::WriteNumber(stream, 1);
    char letter = 0;
    for (const TypeLetter& t : kTypeLetters)
        if (t.type == m_eType) letter = t.letter;
    // This throw comes after the name, address and constant are already written.
    if (!letter) throw general_error(Texts::kBadSectionType);
    stream.WriteLine(std::string(1, letter));
    Fields::WriteNumber(stream, SectionDataCount());
    Fields::WriteNumber(stream, RelocationCount());
    Fields::WriteNumber(stream, LineNumberCount());
    // A missing or empty block is written with address 0, and the matching count written above is
    // then 0 as well.
    Fields::WriteNumber(stream, BlockAddress(m_pSectionData.get()));
    Fields::WriteNumber(stream, BlockAddress(m_pRelocationTable.get()));
    Fields::WriteNumber(stream, BlockAddress(m_pLineNumberTable.get()));
    Enqueue(m_pSectionData.get(), blocks);
    Enqueue(m_pRelocationTable.get(), blocks);
    Enqueue(m_pLineNumberTable.get(), blocks);
}

}  // namespace ObjectFile
