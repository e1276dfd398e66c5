#include "objectfile/section_data.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "format_fields.h"
#include "model_texts.h"
#include "objectfile/large_blocks.h"
#include "objectfile/exceptions.h"
#include "vesk/vesk_assert.h"

namespace ObjectFile {

namespace {

// The first room of a store.
constexpr std::size_t kFirstStoreBytes = 4096;
// A store from this many bytes goes in large pages.
constexpr std::size_t kLargeStoreBytes = 2 * kLargeBlockBytes;

}  // namespace

CSectionData::CStore::CStore(const CStore& source) {
    Reserve(source.m_nSize);
    Append(source.m_pBytes, source.m_nSize);
}

CSectionData::CStore::~CStore() { Free(); }

void CSectionData::CStore::Reserve(std::size_t bytes) {
    if (bytes <= m_nRoom) return;
    char* grown = nullptr;
    if (bytes < kLargeStoreBytes) {
        grown = static_cast<char*>(std::realloc(m_pBytes, bytes));
    } else {
        // A store of megabytes in large pages: its first touch then costs a
        // fault every 2 MB rather than every 4 KB.
        bytes = (bytes + kLargeBlockBytes - 1) / kLargeBlockBytes * kLargeBlockBytes;
        grown = static_cast<char*>(AllocateLargeBlock(bytes));
        if (grown) {
            if (m_nSize > 0) std::memcpy(grown, m_pBytes, m_nSize);
            Free();
        }
    }
    if (!grown) throw std::bad_alloc();
    m_pBytes = grown;
    m_nRoom = bytes;
}

void CSectionData::CStore::Free() {
    if (m_nRoom >= kLargeStoreBytes)
        FreeLargeBlock(m_pBytes, m_nRoom);
    else
        std::free(m_pBytes);
}

void CSectionData::CStore::Append(const char* text, std::size_t length) {
    if (m_nRoom - m_nSize < length) Reserve(std::max({m_nSize + length, 2 * m_nRoom, kFirstStoreBytes}));
    if (length > 0) std::memcpy(m_pBytes + m_nSize, text, length);
    m_nSize += length;
}

void CSectionData::CStore::AppendZeros(std::size_t count) {
    if (m_nRoom - m_nSize < count) Reserve(std::max({m_nSize + count, 2 * m_nRoom, kFirstStoreBytes}));
    std::memset(m_pBytes + m_nSize, '0', count);
    m_nSize += count;
}

void CSectionData::CStore::Replace(std::size_t at, const std::string& text) {
    std::memcpy(m_pBytes + at, text.data(), text.size());
}

CSectionData::CSectionData(int wordLength) : m_nWordLength(wordLength) {}

CSectionData::CSectionData(const CSectionData& source) = default;

CSectionData::~CSectionData() = default;

void CSectionData::Clear() {
    m_Store.Clear();
    m_nStored = 0;
    m_mOdd.clear();
    m_bOpen = false;
    m_sOpen.clear();
    m_nCurWord = 0;
    m_nBitsUsed = 0;
}

void CSectionData::Append(const char* text, std::size_t length) {
    VESK_ASSERT("section", !m_bOpen);
    if (length == static_cast<std::size_t>(m_nWordLength)) {
        m_Store.Append(text, length);
        ++m_nStored;
    } else {
        m_sOpen.assign(text, length);
        m_bOpen = true;
    }
}

void CSectionData::CloseOpenWord() {
    VESK_ASSERT("section", m_bOpen);
    const std::size_t w = static_cast<std::size_t>(m_nWordLength);
    if (m_sOpen.size() == w) {
        m_Store.Append(m_sOpen.data(), m_sOpen.size());
    } else {
        // Its text was Set to another length: the store keeps the stride.
        m_Store.AppendZeros(w);
        m_mOdd[m_nStored] = m_sOpen;
    }
    ++m_nStored;
    m_bOpen = false;
    m_sOpen.clear();
}

void CSectionData::Add(const char* pData) {
    VESK_ASSERT("section", pData != 0);
    size_t n = std::strlen(pData);
    if (n == 0) return;
    if (m_nWordLength <= 0) throw general_error(ModelTexts::kWordLength);
    const size_t w = static_cast<size_t>(m_nWordLength);
    const char* p = pData;

    if (m_nBitsUsed > 0) {
        VESK_ASSERT("section", m_bOpen);
        const size_t k = std::min(w - static_cast<size_t>(m_nBitsUsed), n);
        m_sOpen.append(p, k);
        p += k;
        n -= k;
        m_nBitsUsed += static_cast<int>(k);
        if (m_nBitsUsed == m_nWordLength) {
            m_nBitsUsed = 0;
            ++m_nCurWord;
            CloseOpenWord();
        }
    }
    if (n >= w) {
        const size_t whole = n / w;
        m_Store.Append(p, whole * w);
        m_nStored += static_cast<int>(whole);
        m_nCurWord += static_cast<int>(whole);
        p += whole * w;
        n -= whole * w;
    }
    if (n > 0) {
        Append(p, n);
        m_nBitsUsed = static_cast<int>(n);
    }
}

std::string_view CSectionData::Word(int i) const {
    if (i < 0 || i >= Count()) return std::string_view();
    if (i == m_nStored) return m_sOpen;
    if (!m_mOdd.empty()) {
        const auto odd = m_mOdd.find(i);
        if (odd != m_mOdd.end()) return odd->second;
    }
    const std::size_t w = static_cast<std::size_t>(m_nWordLength);
    return std::string_view(m_Store.Data() + static_cast<std::size_t>(i) * w, w);
}

bool CSectionData::AreDataWords(int wordLength) const {
    const int words = Count();
    if (wordLength != m_nWordLength || !m_mOdd.empty()) {
        for (int i = 0; i < words; ++i)
            if (!Fields::IsDataWord(Word(i), wordLength, i + 1 == words)) return false;
        return true;
    }
    // The complete words have the length: their digits are checked in one
    // run, as IsDataWord checks a word's.
    unsigned char stray = 0;
    const char* digits = m_Store.Data();
    for (std::size_t i = 0; i < m_Store.Size(); ++i) stray |= static_cast<unsigned char>((digits[i] | 1) ^ '1');
    return stray == 0 && (!m_bOpen || Fields::IsDataWord(m_sOpen, wordLength, true));
}

std::string CSectionData::Get(int i) const { return std::string(Word(i)); }

void CSectionData::Set(int i, const std::string& word) {
    if (i < 0 || i >= Count()) throw std::out_of_range(ModelTexts::kDataIndex);
    if (i == m_nStored) {
        m_sOpen = word;
    } else if (word.size() == static_cast<std::size_t>(m_nWordLength)) {
        m_Store.Replace(static_cast<std::size_t>(i) * word.size(), word);
        m_mOdd.erase(i);
    } else {
        m_mOdd[i] = word;
    }
}

int CSectionData::GetCurAddress(int* bits) const {
    if (bits) *bits = m_nBitsUsed;
    return m_nCurWord;
}

}  // namespace ObjectFile
