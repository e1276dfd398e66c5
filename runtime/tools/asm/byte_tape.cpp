#include "byte_tape.h"

namespace vesktool {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

}  // namespace

void CByteTape::Clear() {
    m_vChunks.clear();
    m_pWrite = m_pWriteEnd = nullptr;
    m_nChunk = 0;
    m_pRead = m_pReadEnd = nullptr;
}

std::uint8_t* CByteTape::Room(std::size_t bytes) {
    if (static_cast<std::size_t>(m_pWriteEnd - m_pWrite) >= bytes) return m_pWrite;
    if (!m_vChunks.empty()) m_vChunks.back().m_nUsed = static_cast<std::size_t>(m_pWrite - m_vChunks.back().m_pBytes.get());
    const std::size_t size = bytes > kChunkBytes ? bytes : kChunkBytes;
    m_vChunks.push_back({std::unique_ptr<std::uint8_t[]>(new std::uint8_t[size]), size, 0});
    m_pWrite = m_vChunks.back().m_pBytes.get();
    m_pWriteEnd = m_pWrite + size;
    return m_pWrite;
}

void CByteTape::Wrote(std::uint8_t* end) { m_pWrite = end; }

void CByteTape::Rewind() {
    m_nChunk = 0;
    m_pRead = m_pReadEnd = nullptr;
    if (m_vChunks.empty()) return;
    m_vChunks.back().m_nUsed = static_cast<std::size_t>(m_pWrite - m_vChunks.back().m_pBytes.get());
    m_pRead = m_vChunks.front().m_pBytes.get();
    m_pReadEnd = m_pRead + m_vChunks.front().m_nUsed;
}

const std::uint8_t* CByteTape::Record() {
    while (m_pRead == m_pReadEnd) {
        if (m_nChunk + 1 >= m_vChunks.size()) return nullptr;
        m_vChunks[m_nChunk++].m_pBytes.reset();
        m_pRead = m_vChunks[m_nChunk].m_pBytes.get();
        m_pReadEnd = m_pRead + m_vChunks[m_nChunk].m_nUsed;
    }
    return m_pRead;
}

}  // namespace vesktool
