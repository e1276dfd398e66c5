// The data block: one word a line.
#include <algorithm>
#include <cstdint>

#include "format_fields.h"
#include "objectfile/section_data.h"
#include "objectfile/stream.h"

namespace ObjectFile {

CSectionData::CSectionData(int address, int wordCount, int wordLength) : CSectionData(wordLength) {
    m_nAddress = address;
    m_nCount = wordCount;
}

int CSectionData::GetSize() { return Count(); }

void CSectionData::LoadFromStream(CInputStream& stream, queue&) {
    // Room for the complete words that the rest of the file can hold, a line
    // of the word length and its end each, never for the count or the word
    // length alone: the file sets both, and so the room stays below its bytes.
    // A partial last word is kept apart from these.
    const std::int64_t lineBytes = std::int64_t{std::max(m_nWordLength, 1)} + 1;
    const std::int64_t words = std::min<std::int64_t>(std::max(m_nCount, 0), stream.BytesLeft() / lineBytes);
    m_Store.Reserve(static_cast<std::size_t>(words) * m_nWordBytes);
    for (int i = 0; i < m_nCount; ++i) {
        const std::string_view word = stream.GetToken();
        if (!Fields::IsDataWord(word, m_nWordLength, i == m_nCount - 1)) Fields::Refuse(stream);
        Append(word.data(), word.size());
    }
    m_nCount = -1;
    // Further digits continue after the loaded words, in the partial last one first.
    m_nBitsUsed = m_bOpen ? static_cast<int>(m_sOpen.size()) : 0;
    m_nCurWord = m_nStored;
}

void CSectionData::SaveToStream(COutputStream& stream, queue&) {
    if (!m_mOdd.empty()) {
        for (int i = 0; i < Count(); ++i) stream.WriteLine(Word(i));
        return;
    }
    // The complete words straight from the store, then the open one.
    for (int i = 0; i < m_nStored; ++i) stream.WriteLine(StoredWord(i));
    if (m_bOpen) stream.WriteLine(m_sOpen);
}

}  // namespace ObjectFile
