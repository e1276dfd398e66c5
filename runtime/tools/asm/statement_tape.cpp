/*
 * Records each statement as two byte streams: values that repeat wherever the statement's kind
 * recurs, and values of its own. At a statement's end, its kind bytes are looked up among the
 * distinct kinds seen so far, and the tape stores only the kind's index as a varint, followed by
 * the own bytes. Replay reads that index, points the kind reader at the stored kind bytes and
 * reads own values after the index, so values must be read back in the order they were put.
 */
#include "statement_tape.h"

#include <cstdlib>
#include <cstring>

#include "vesk/vesk_assert.h"

namespace vesktool {

namespace {

// A varint carries 7 bits a byte, low bits first, with the high bit set on every byte but the
// last: 300 becomes 0xAC 0x02.
constexpr unsigned kVarintBits = 7;
constexpr std::uint8_t kVarintMore = 0x80;
// The most bytes of a 64-bit number as a varint.
constexpr std::size_t kVarintBytes = 10;
static_assert(kVarintBytes <= CStatementTape::kValueBytes, "a value fits its room");
static_assert(sizeof(std::uintptr_t) <= CStatementTape::kValueBytes, "a pointer fits its room");
// The first room of a statement's values; a longer statement grows it.
constexpr std::size_t kStatementBytes = 1024;
// A null text is kept as this length; a text's length is kept one above its own.
constexpr std::uint64_t kNullText = 0;
// The first room of the kinds' table; it doubles when half full.
constexpr std::size_t kFirstSlots = 64;
// An odd number with its bits spread (the golden ratio's), for the kinds' hash.
constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
// The high half of a product carries the most of its factors: it picks the slot.
constexpr unsigned kHalfBits = 32;

// Multiplying by the odd constant pushes low bits upward; the xor folds the high half back so low
// bits depend on the whole product.
std::uint64_t Mixed(std::uint64_t value) {
    value *= kMix;
    return value ^ (value >> kHalfBits);
}

// A few multiplications a word: the keys are a few dozen bytes, mostly
// small numbers, and the kinds a few dozen.
std::uint64_t KeyHash(const char* key, std::size_t size) {
    // Seeding with the size keeps apart keys that differ only by trailing zero bytes. The last
    // partial word is copied into a zeroed word, and nothing is copied when the size is a multiple
    // of 8.
    std::uint64_t hash = size * kMix;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, key + i, sizeof word);
        hash = Mixed(hash ^ word);
    }
    std::uint64_t rest = 0;
    std::memcpy(&rest, key + i, size - i);
    return Mixed(hash ^ rest);
}

std::uint8_t* PutVarint(std::uint8_t* out, std::uint64_t value) {
    while (value >= kVarintMore) {
        *out++ = static_cast<std::uint8_t>(value | kVarintMore);
        value >>= kVarintBits;
    }
    *out++ = static_cast<std::uint8_t>(value);
    return out;
}

std::uint64_t GetVarint(const std::uint8_t*& in) {
    std::uint64_t value = 0;
    for (unsigned shift = 0;; shift += kVarintBits) {
        const std::uint8_t byte = *in++;
        value |= static_cast<std::uint64_t>(byte & ~kVarintMore) << shift;
        if (!(byte & kVarintMore)) return value;
    }
}

}  // namespace

// Both buffers start at 1024 zero bytes; m_nKind and m_nOwn count the bytes in use, not the
// strings' sizes.
CStatementTape::CStatementTape() : m_sKind(kStatementBytes, '\0'), m_sOwn(kStatementBytes, '\0') {}

// Drops the kind table as well, so kind indices from an earlier tape mean nothing afterwards;
// Rewind keeps them.
void CStatementTape::Clear() {
    m_nKind = m_nOwn = 0;
    m_dKinds.clear();
    m_vKindHashes.clear();
    m_vSlots.clear();
    m_vFollowing.clear();
    m_nLastKind = kNoKind;
    m_tape.Clear();
    m_pKind = m_pKindEnd = m_pRead = nullptr;
}

std::uint8_t* CStatementTape::PutLong(std::uint8_t* out, std::uint64_t value) { return PutVarint(out, value); }

std::uint64_t CStatementTape::GetLong(const std::uint8_t*& in) { return GetVarint(in); }

void CStatementTape::Grow(std::string& buffer, std::size_t bytes) { buffer.resize(2 * bytes); }

// The pointer's raw bytes go into the kind stream, so calls naming the same constant give equal
// kind bytes.
void CStatementTape::CCall::KindPointer(const void* pointer) {
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(pointer);
    std::memcpy(m_pKind, &value, sizeof value);
    m_pKind += sizeof value;
}

// A text is stored as its length plus one, then its bytes with no terminator, so 0 marks null and
// 1 the empty text: "ab" is stored as 3, 'a', 'b'.
void CStatementTape::CCall::OwnText(const char* text) {
    if (!text) {
        OwnValue(kNullText);
        return;
    }
    const std::size_t length = std::strlen(text);
    std::string& own = m_pTape->m_sOwn;
    std::uint8_t* out = PutVarint(Room(own, Used(own, m_pOwn), kVarintBytes + length + kCallBytes), length + 1);
    std::memcpy(out, text, length);
    m_pOwn = out + length;
}

bool CStatementTape::IsKind(std::uint32_t kind) const {
    const std::string& bytes = m_dKinds[kind];
    return bytes.size() == m_nKind && std::memcmp(bytes.data(), m_sKind.data(), m_nKind) == 0;
}

// The kind that followed the previous kind last time is compared first. Only on a miss does the
// hash table answer, and the link is then pointed at the kind found.
std::uint32_t CStatementTape::KindRecorded() {
    if (m_nLastKind != kNoKind) {
        const std::uint32_t following = m_vFollowing[m_nLastKind];
        if (following != kNoKind && IsKind(following)) return m_nLastKind = following;
    }
    const std::uint32_t kind = KindByHash();
    if (m_nLastKind != kNoKind) m_vFollowing[m_nLastKind] = kind;
    return m_nLastKind = kind;
}

std::uint32_t CStatementTape::KindByHash() {
    const std::uint64_t hash = KeyHash(m_sKind.data(), m_nKind);
    // The table is kept at most half full, and its size is a power of two so the mask wraps
    // probes. With 64 slots, adding a 33rd kind gives 2*33 > 64, so the table doubles to 128 and
    // every kind is reinserted from its stored hash.
    if (2 * (m_dKinds.size() + 1) > m_vSlots.size()) {
        m_vSlots.assign(m_vSlots.empty() ? kFirstSlots : 2 * m_vSlots.size(), 0);
        for (std::uint32_t kind = 0; kind < m_dKinds.size(); ++kind) {
            std::size_t slot = (m_vKindHashes[kind] >> kHalfBits) & (m_vSlots.size() - 1);
            while (m_vSlots[slot] != 0) slot = (slot + 1) & (m_vSlots.size() - 1);
            // A slot holds its kind's index plus one; 0 marks an empty slot.
            m_vSlots[slot] = kind + 1;
        }
    }
    const std::size_t mask = m_vSlots.size() - 1;
    for (std::size_t slot = (hash >> kHalfBits) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = m_vSlots[slot];
        if (entry == 0) {
            m_dKinds.emplace_back(m_sKind, 0, m_nKind);
            m_vKindHashes.push_back(hash);
            m_vFollowing.push_back(kNoKind);
            m_vSlots[slot] = static_cast<std::uint32_t>(m_dKinds.size());
            return static_cast<std::uint32_t>(m_dKinds.size() - 1);
        }
        // The stored full hash is compared first, so the bytes are compared only when the hashes
        // match.
        if (m_vKindHashes[entry - 1] == hash && IsKind(entry - 1)) return entry - 1;
    }
}

// The kind index goes before the own bytes, and room is asked for the longest varint plus those
// bytes.
void CStatementTape::EndStatement() {
    if (m_nKind == 0) return;
    const std::uint32_t kind = KindRecorded();
    std::uint8_t* out = PutVarint(m_tape.Room(kVarintBytes + m_nOwn), kind);
    std::memcpy(out, m_sOwn.data(), m_nOwn);
    m_tape.Wrote(out + m_nOwn);
    m_nKind = m_nOwn = 0;
}

void CStatementTape::Rewind() {
    m_tape.Rewind();
    m_pKind = m_pKindEnd = m_pRead = nullptr;
}

bool CStatementTape::NextStatement() {
    // Tells the tape how far the previous statement was read before moving on; m_pRead is null
    // after Rewind, so the first call skips this.
    if (m_pRead) m_tape.Read(m_pRead);
    m_pRead = m_tape.Record();
    if (!m_pRead) return false;
    const std::uint64_t kind = Get(m_pRead);
    VESK_ASSERT("statementtape", kind < m_dKinds.size());
    const std::string& bytes = m_dKinds[kind];
    m_pKind = reinterpret_cast<const std::uint8_t*>(bytes.data());
    m_pKindEnd = m_pKind + bytes.size();
    return true;
}

const void* CStatementTape::GetKindPointer() {
    std::uintptr_t value = 0;
    std::memcpy(&value, m_pKind, sizeof value);
    m_pKind += sizeof value;
    return reinterpret_cast<const void*>(value);
}

// Returns a malloc'd copy with a terminator, which the caller must free; the own reader moves past
// the text's bytes.
char* CStatementTape::GetOwnText() {
    const std::uint64_t length = GetOwnValue();
    if (length == kNullText) return nullptr;
    const std::size_t size = static_cast<std::size_t>(length - 1);
    char* text = static_cast<char*>(std::malloc(size + 1));
    VESK_ASSERT("statementtape", text != NULL);
    std::memcpy(text, m_pRead, size);
    text[size] = '\0';
    m_pRead += size;
    return text;
}

}  // namespace vesktool
