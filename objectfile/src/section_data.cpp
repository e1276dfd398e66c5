#include "objectfile/section_data.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "model_texts.h"
#include "objectfile/exceptions.h"
#include "vesk/vesk_assert.h"

namespace ObjectFile {

CSectionData::CSectionData(int wordLength) : m_nWordLength(wordLength) {}

CSectionData::~CSectionData() = default;

void CSectionData::Clear() {
    m_vWords.clear();
    m_nCurWord = 0;
    m_nBitsUsed = 0;
}

void CSectionData::Add(const char* pData) {
    VESK_ASSERT("section", pData != 0);
    size_t n = std::strlen(pData);
    if (n == 0) return;
    if (m_nWordLength <= 0) throw general_error(ModelTexts::kWordLength);
    const size_t w = static_cast<size_t>(m_nWordLength);
    const char* p = pData;

    if (m_nBitsUsed > 0) {
        const int i = static_cast<int>(m_vWords.size()) - 1;
        VESK_ASSERT("section", i >= 0);
        const size_t k = std::min(w - static_cast<size_t>(m_nBitsUsed), n);
        m_vWords[i].append(p, k);
        p += k;
        n -= k;
        m_nBitsUsed += static_cast<int>(k);
        if (m_nBitsUsed == m_nWordLength) {
            m_nBitsUsed = 0;
            ++m_nCurWord;
        }
    }
    for (; n >= w; p += w, n -= w) {
        m_vWords.emplace_back(p, w);
        ++m_nCurWord;
    }
    if (n > 0) {
        m_vWords.emplace_back(p, n);
        m_nBitsUsed = static_cast<int>(n);
    }
}

std::string CSectionData::Get(int i) const {
    if (i < 0 || i >= static_cast<int>(m_vWords.size())) return std::string();
    return m_vWords[i];
}

void CSectionData::Set(int i, const std::string& word) {
    if (i < 0 || i >= static_cast<int>(m_vWords.size())) throw std::out_of_range(ModelTexts::kDataIndex);
    m_vWords[i] = word;
}

int CSectionData::GetCurAddress(int* bits) const {
    if (bits) *bits = m_nBitsUsed;
    return m_nCurWord;
}

}  // namespace ObjectFile
