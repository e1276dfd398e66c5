// The data block: one word a line.
#include <algorithm>
#include <cstdint>

#include "format_fields.h"
#include "objectfile/section_data.h"
#include "objectfile/stream.h"

namespace ObjectFile {

CSectionData::CSectionData(int address, int wordCount, int wordLength)
    : m_nWordLength(wordLength), m_nAddress(address), m_nCount(wordCount) {}

int CSectionData::GetSize() { return Count(); }

void CSectionData::LoadFromStream(CInputStream& stream, queue&) {
    // Room for the words that the rest of the file can hold, never for the count alone.
    const std::int64_t lineBytes = std::int64_t{std::max(m_nWordLength, 1)} + 1;
    m_vWords.reserve(
        static_cast<std::size_t>(std::min<std::int64_t>(std::max(m_nCount, 0), stream.BytesLeft() / lineBytes + 1)));
    for (int i = 0; i < m_nCount; ++i) {
        std::string word = stream.GetLine();
        if (!Fields::IsDataWord(word, m_nWordLength, i == m_nCount - 1)) Fields::Refuse(stream);
        m_vWords.push_back(std::move(word));
    }
    m_nCount = -1;
    // Further digits continue after the loaded words, in the partial last one first.
    const int held = Count();
    m_nBitsUsed = held > 0 && GetWordLength() > static_cast<int>(m_vWords.back().size())
                      ? static_cast<int>(m_vWords.back().size())
                      : 0;
    m_nCurWord = m_nBitsUsed > 0 ? held - 1 : held;
}

void CSectionData::SaveToStream(COutputStream& stream, queue&) {
    for (const std::string& word : m_vWords) stream.WriteLine(word);
}

}  // namespace ObjectFile
