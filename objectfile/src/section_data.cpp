#include "objectfile/section_data.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>

#include "format_fields.h"
#include "model_texts.h"
#include "objectfile/exceptions.h"
#include "objectfile/large_blocks.h"
#include "vesk/vesk_assert.h"
#include "vesk_digits.h"

namespace ObjectFile {

namespace {

// The first room of a store.
constexpr std::size_t kFirstStoreBytes = 4096;
// Words of up to this many digits are stored as their bits.
constexpr int kPackedDigits = 16;
constexpr unsigned kByteBits = 8;

bool Packed(int wordLength) { return wordLength >= 1 && wordLength <= kPackedDigits; }

// The digits of every pattern of the word length, most significant first,
// one pattern after the other: made once a process, for each word length.
const char* Patterns(int wordLength) {
    static std::once_flag made[kPackedDigits + 1];
    static std::unique_ptr<char[]> patterns[kPackedDigits + 1];
    std::call_once(made[wordLength], [wordLength] {
        // Pattern p with its highest bit b set is pattern p - 2^b with the
        // digit of b a one: each half of the table copies the one before it.
        const std::size_t w = static_cast<std::size_t>(wordLength);
        const std::size_t count = std::size_t{1} << w;
        patterns[wordLength].reset(new char[count * w]);
        char* digits = patterns[wordLength].get();
        std::memset(digits, '0', w);
        for (std::size_t bit = 0; bit < w; ++bit) {
            const std::size_t half = std::size_t{1} << bit;
            std::memcpy(digits + half * w, digits, half * w);
            for (std::size_t pattern = half; pattern < 2 * half; ++pattern) digits[pattern * w + w - 1 - bit] = '1';
        }
    });
    return patterns[wordLength].get();
}

// The bits of a word of binary digits, the first the most significant, in
// the bytes of the store (the lowest byte first); false for a word with any
// other character, which the store cannot hold. The digits in front of the
// last whole eights one at a time, then eight at a time; whether each is a
// digit is asked once at the end.
inline bool Pack(const char* word, std::size_t length, std::size_t bytes, char* out) {
    unsigned pattern = 0;
    std::uint64_t stray = 0;
    std::size_t j = 0;
    for (; j < length % VeskDigits::kGathered; ++j) {
        stray |= static_cast<unsigned char>((word[j] | 1) ^ '1');
        pattern = pattern << 1 | static_cast<unsigned>(word[j] & 1);
    }
    for (; j < length; j += VeskDigits::kGathered) {
        const std::uint64_t eight = VeskDigits::Bytes(word + j);
        stray |= VeskDigits::Stray(eight);
        pattern = pattern << VeskDigits::kGathered | VeskDigits::Gathered(eight);
    }
    if (stray != 0) return false;
    for (std::size_t b = 0; b < bytes; ++b) out[b] = static_cast<char>(pattern >> (kByteBits * b));
    return true;
}

unsigned Unpack(const char* in, std::size_t bytes) {
    unsigned pattern = 0;
    for (std::size_t b = 0; b < bytes; ++b)
        pattern |= static_cast<unsigned>(static_cast<unsigned char>(in[b])) << (kByteBits * b);
    return pattern;
}

}  // namespace

CSectionData::CStore::CStore(const CStore& source) {
    Reserve(source.m_nSize);
    Append(source.m_pBytes, source.m_nSize);
}

CSectionData::CStore::~CStore() { Free(); }

void CSectionData::CStore::Reserve(std::size_t bytes) {
    if (bytes <= m_nRoom) return;
    char* grown = nullptr;
    if (bytes < kLargeBlockWorth) {
        grown = static_cast<char*>(std::realloc(m_pBytes, bytes));
    } else {
        // A store of megabytes in large pages: its first touch then costs a
        // fault every 2 MB rather than every 4 KB.
        bytes = LargeBlocksFor(bytes);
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
    if (m_nRoom >= kLargeBlockWorth)
        FreeLargeBlock(m_pBytes, m_nRoom);
    else
        std::free(m_pBytes);
}

void CSectionData::CStore::Append(const char* bytes, std::size_t length) {
    if (m_nRoom - m_nSize < length) Grow(length);
    if (length > 0) std::memcpy(m_pBytes + m_nSize, bytes, length);
    m_nSize += length;
}

void CSectionData::CStore::Grow(std::size_t length) {
    Reserve(std::max({m_nSize + length, 2 * m_nRoom, kFirstStoreBytes}));
}

void CSectionData::CStore::Fill(char byte, std::size_t count) {
    if (m_nRoom - m_nSize < count) Grow(count);
    std::memset(m_pBytes + m_nSize, byte, count);
    m_nSize += count;
}

CSectionData::CSectionData(int wordLength)
    : m_nWordLength(wordLength),
      m_nWordBytes(Packed(wordLength) ? (static_cast<std::size_t>(wordLength) + kByteBits - 1) / kByteBits
                                      : static_cast<std::size_t>(std::max(wordLength, 0))),
      m_pPatterns(Packed(wordLength) ? Patterns(wordLength) : nullptr) {}

CSectionData::CSectionData(const CSectionData& source) = default;

CSectionData::~CSectionData() = default;

void CSectionData::Clear() {
    // After Advance the words that the next pass adds again are known in
    // number: their room at once, rather than grown and copied on the way.
    // Only a hint: without the memory the store grows as it goes.
    if (m_bPositionOnly) {
        try {
            m_Store.Reserve(static_cast<std::size_t>(m_nCurWord) * m_nWordBytes);
        } catch (const std::bad_alloc&) {
        }
    }
    m_Store.Clear();
    m_nStored = 0;
    m_mOdd.clear();
    m_bOpen = false;
    m_sOpen.clear();
    m_nCurWord = 0;
    m_nBitsUsed = 0;
    m_bPositionOnly = false;
}

void CSectionData::StoreWord(const char* word) { StoreWords(word, 1); }

void CSectionData::StoreWords(const char* words, std::size_t count) {
    const std::size_t w = static_cast<std::size_t>(m_nWordLength);
    if (!m_pPatterns) {
        m_Store.Append(words, count * w);
    } else {
        // Room for them all at once: a coding is a word or a few.
        char* bits = m_Store.Extend(count * m_nWordBytes);
        for (std::size_t k = 0; k < count; ++k, bits += m_nWordBytes) {
            const char* word = words + k * w;
            if (!Pack(word, w, m_nWordBytes, bits)) KeepOdd(m_nStored + static_cast<int>(k), word, bits);
        }
    }
    m_nStored += static_cast<int>(count);
}

void CSectionData::KeepOdd(int i, const char* word, char* bits) {
    std::memset(bits, 0, m_nWordBytes);
    m_mOdd[i] = std::string(word, static_cast<std::size_t>(m_nWordLength));
}

std::string_view CSectionData::StoredWord(int i) const {
    const std::size_t w = static_cast<std::size_t>(m_nWordLength);
    const char* at = m_Store.Data() + static_cast<std::size_t>(i) * m_nWordBytes;
    if (!m_pPatterns) return std::string_view(at, w);
    return std::string_view(m_pPatterns + Unpack(at, m_nWordBytes) * w, w);
}

void CSectionData::Append(const char* text, std::size_t length) {
    VESK_ASSERT("section", !m_bOpen);
    if (length == static_cast<std::size_t>(m_nWordLength)) {
        StoreWord(text);
    } else {
        m_sOpen.assign(text, length);
        m_bOpen = true;
    }
}

void CSectionData::CloseOpenWord() {
    VESK_ASSERT("section", m_bOpen);
    if (m_sOpen.size() == static_cast<std::size_t>(m_nWordLength)) {
        StoreWord(m_sOpen.data());
    } else {
        // Its text was Set to another length: the store keeps the stride.
        m_Store.Fill(m_pPatterns ? '\0' : '0', m_nWordBytes);
        m_mOdd[m_nStored] = m_sOpen;
        ++m_nStored;
    }
    m_bOpen = false;
    m_sOpen.clear();
}

void CSectionData::Advance(const char* pData) {
    VESK_ASSERT("section", pData != 0);
    const std::size_t n = std::strlen(pData);
    if (n == 0) return;
    if (m_nWordLength <= 0) throw general_error(ModelTexts::kWordLength);
    VESK_ASSERT("section", m_bPositionOnly || Count() == 0);
    m_bPositionOnly = true;
    const std::size_t w = static_cast<std::size_t>(m_nWordLength);
    const std::size_t bits = static_cast<std::size_t>(m_nBitsUsed) + n;
    m_nCurWord += static_cast<int>(bits / w);
    m_nBitsUsed = static_cast<int>(bits % w);
}

void CSectionData::Add(const char* pData) {
    VESK_ASSERT("section", pData != 0);
    VESK_ASSERT("section", !m_bPositionOnly);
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
        StoreWords(p, whole);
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
    if (i < 0 || i >= Count() || m_bPositionOnly) return std::string_view();
    if (i == m_nStored) return m_sOpen;
    if (!m_mOdd.empty()) {
        const auto odd = m_mOdd.find(i);
        if (odd != m_mOdd.end()) return odd->second;
    }
    return StoredWord(i);
}

bool CSectionData::AreDataWords(int wordLength) const {
    const int words = Count();
    if (m_bPositionOnly) return false;
    if (wordLength != m_nWordLength || !m_mOdd.empty()) {
        for (int i = 0; i < words; ++i)
            if (!Fields::IsDataWord(Word(i), wordLength, i + 1 == words)) return false;
        return true;
    }
    // The complete words have the length; words stored as bits are binary
    // digits, and those stored as digits are checked in one run, as
    // IsDataWord checks a word's.
    unsigned char stray = 0;
    if (!m_pPatterns) {
        const char* digits = m_Store.Data();
        for (std::size_t i = 0; i < m_Store.Size(); ++i) stray |= static_cast<unsigned char>((digits[i] | 1) ^ '1');
    }
    return stray == 0 && (!m_bOpen || Fields::IsDataWord(m_sOpen, wordLength, true));
}

std::string CSectionData::Get(int i) const { return std::string(Word(i)); }

void CSectionData::Set(int i, const std::string& word) {
    if (i < 0 || i >= Count() || m_bPositionOnly) throw std::out_of_range(ModelTexts::kDataIndex);
    if (i == m_nStored) {
        m_sOpen = word;
        return;
    }
    char* at = m_Store.Data() + static_cast<std::size_t>(i) * m_nWordBytes;
    const bool whole = word.size() == static_cast<std::size_t>(m_nWordLength);
    if (whole && !m_pPatterns) {
        std::memcpy(at, word.data(), word.size());
        m_mOdd.erase(i);
    } else if (whole && Pack(word.data(), word.size(), m_nWordBytes, at)) {
        m_mOdd.erase(i);
    } else {
        m_mOdd[i] = word;
    }
}

void CSectionData::SetDigits(int i, std::size_t first, std::string_view digits) {
    const std::size_t w = static_cast<std::size_t>(m_nWordLength);
    const bool stored = i >= 0 && i < m_nStored && !m_bPositionOnly && (m_mOdd.empty() || !m_mOdd.count(i));
    if (m_pPatterns && stored && first + digits.size() <= w &&
        Fields::IsDataWord(digits, static_cast<int>(digits.size()), false)) {
        // Its bits, the first digit the highest, changed where the digits go.
        char* at = m_Store.Data() + static_cast<std::size_t>(i) * m_nWordBytes;
        unsigned pattern = Unpack(at, m_nWordBytes);
        for (std::size_t k = 0; k < digits.size(); ++k) {
            const unsigned bit = 1u << (w - 1 - first - k);
            pattern = (digits[k] & 1) ? pattern | bit : pattern & ~bit;
        }
        for (std::size_t b = 0; b < m_nWordBytes; ++b) at[b] = static_cast<char>(pattern >> (kByteBits * b));
        return;
    }
    std::string word = Get(i);
    word.replace(first, digits.size(), digits);
    Set(i, word);
}

int CSectionData::GetCurAddress(int* bits) const {
    if (bits) *bits = m_nBitsUsed;
    return m_nCurWord;
}

}  // namespace ObjectFile
