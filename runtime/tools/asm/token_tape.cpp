/*
 * Records the scanner's tokens in heap chunks and replays them in order. Each token is a varint of
 * its number with bit 256 flipped. A number token adds a zigzag varint of its value with the valid
 * flag in the lowest bit, and a name token adds its length and raw bytes. Rewind settles the last
 * chunk's used count before reading, and reading frees each chunk as it moves on to the next.
 */
#include "token_tape.h"

#include <cstdlib>
#include <cstring>

#include "vesk/vesk_assert.h"

namespace vesktool {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr unsigned kVarintBits = 7;
constexpr std::uint8_t kVarintMore = 0x80;
// The most bytes of a 64-bit varint, and of a token with a number.
constexpr std::size_t kVarintBytes = 10;
constexpr std::size_t kTokenBytes = 2 * kVarintBytes;
// Token numbers of bison begin at 256: with that bit flipped they take one
// byte up to the 128th token.
constexpr unsigned kTokenBias = 256;

// Seven bits per byte, lowest first, with the high bit set on every byte but the last: 300 is
// written as 0xAC 0x02.
std::uint8_t* PutVarint(std::uint8_t* out, std::uint64_t value) {
    while (value >= kVarintMore) {
        *out++ = static_cast<std::uint8_t>(value | kVarintMore);
        value >>= kVarintBits;
    }
    *out++ = static_cast<std::uint8_t>(value);
    return out;
}

std::uint64_t GetVarint(const std::uint8_t*& in) {
    std::uint64_t value = *in++;
    if (value < kVarintMore) return value;
    value &= ~static_cast<std::uint64_t>(kVarintMore);
    for (unsigned shift = kVarintBits;; shift += kVarintBits) {
        const std::uint8_t byte = *in++;
        value |= static_cast<std::uint64_t>(byte & ~kVarintMore) << shift;
        if (!(byte & kVarintMore)) return value;
    }
}

// Maps signed to unsigned so that small magnitudes stay small: 0 gives 0, -1 gives 1, 1 gives 2
// and -2 gives 3.
std::uint64_t ZigZag(long long value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

long long UnZigZag(std::uint64_t value) {
    return static_cast<long long>(value >> 1) ^ -static_cast<long long>(value & 1);
}

}  // namespace

void CTokenTape::Clear() {
    m_vChunks.clear();
    m_pWrite = m_pWriteEnd = nullptr;
    m_nChunk = 0;
    m_pRead = m_pReadEnd = nullptr;
}

void CTokenTape::NewChunk(std::size_t bytes) {
    // Saves how far the chunk being left was filled, since reading stops at m_nUsed and not at
    // m_nSize.
    if (!m_vChunks.empty()) m_vChunks.back().m_nUsed = static_cast<std::size_t>(m_pWrite - m_vChunks.back().m_pBytes.get());
    const std::size_t size = bytes > kChunkBytes ? bytes : kChunkBytes;
    m_vChunks.push_back({std::unique_ptr<std::uint8_t[]>(new std::uint8_t[size]), size, 0});
    m_pWrite = m_vChunks.back().m_pBytes.get();
    m_pWriteEnd = m_pWrite + size;
}

void CTokenTape::PutToken(int token) {
    // A chunk with too little room left is closed rather than split, so each token lies whole in
    // one chunk.
    if (static_cast<std::size_t>(m_pWriteEnd - m_pWrite) < kVarintBytes) NewChunk(kVarintBytes);
    m_pWrite = PutVarint(m_pWrite, static_cast<unsigned>(token) ^ kTokenBias);
}

void CTokenTape::PutNumber(int token, AsmNumber number) {
    m_nNumberToken = token;
    if (static_cast<std::size_t>(m_pWriteEnd - m_pWrite) < kTokenBytes) NewChunk(kTokenBytes);
    std::uint8_t* out = PutVarint(m_pWrite, static_cast<unsigned>(token) ^ kTokenBias);
    // The zigzag value is shifted once more to make room for the valid flag: a valid -1 is stored
    // as 1 << 1 | 1 = 3.
    m_pWrite = PutVarint(out, ZigZag(number.m_nValue) << 1 | (number.m_bValid ? 1 : 0));
}

void CTokenTape::PutName(int token, const char* name, std::size_t length) {
    m_nNameToken = token;
    // A name longer than a chunk gets a new chunk of at least the token, length and bytes
    // together.
    if (static_cast<std::size_t>(m_pWriteEnd - m_pWrite) < kTokenBytes + length) NewChunk(kTokenBytes + length);
    std::uint8_t* out = PutVarint(m_pWrite, static_cast<unsigned>(token) ^ kTokenBias);
    out = PutVarint(out, length);
    std::memcpy(out, name, length);
    m_pWrite = out + length;
}

void CTokenTape::Rewind() {
    m_nChunk = 0;
    m_pRead = m_pReadEnd = nullptr;
    if (m_vChunks.empty()) return;
    m_vChunks.back().m_nUsed = static_cast<std::size_t>(m_pWrite - m_vChunks.back().m_pBytes.get());
    m_pRead = m_vChunks.front().m_pBytes.get();
    m_pReadEnd = m_pRead + m_vChunks.front().m_nUsed;
}

bool CTokenTape::NextToRead() {
    // On the last chunk there is nothing more to read; otherwise the chunk just read is freed
    // before moving on.
    if (m_nChunk + 1 >= m_vChunks.size()) return false;
    m_vChunks[m_nChunk++].m_pBytes.reset();
    m_pRead = m_vChunks[m_nChunk].m_pBytes.get();
    m_pReadEnd = m_pRead + m_vChunks[m_nChunk].m_nUsed;
    return true;
}

int CTokenTape::GetToken(AsmNumber* number, char** name) {
    if (m_pRead == m_pReadEnd && !NextToRead()) return 0;
    // Flipping bit 256 back gives bison's number. The token number alone decides whether a value
    // follows, compared with the numbers noted by PutNumber and PutName.
    const int token = static_cast<int>(static_cast<unsigned>(GetVarint(m_pRead)) ^ kTokenBias);
    if (token == m_nNumberToken) {
        const std::uint64_t value = GetVarint(m_pRead);
        *number = AsmNumber{UnZigZag(value >> 1), (value & 1) != 0};
    } else if (token == m_nNameToken) {
        const std::size_t length = GetVarint(m_pRead);
        char* text = static_cast<char*>(std::malloc(length + 1));
        VESK_ASSERT("tokentape", text != NULL);
        std::memcpy(text, m_pRead, length);
        text[length] = '\0';
        m_pRead += length;
        *name = text;
    }
    return token;
}

}  // namespace vesktool
