/*
 * Records are written into a growing list of chunks, and the used length of a chunk is stored only
 * when writing moves past it or reading begins. Reading walks the chunks in order, freeing each
 * one it leaves behind.
 */
#include "byte_tape.h"

#include <new>

#include "objectfile/large_blocks.h"

namespace vesktool {

namespace {

// A short program's statements fit in the first chunk; a long program's lie
// in large pages, which go back to the system as they are read.
constexpr std::size_t kFirstChunkBytes = 64 * 1024;

}  // namespace

CByteTape::Chunk::~Chunk() { Free(); }

void CByteTape::Chunk::Free() {
    // Released by the same size rule that Room allocates by.
    if (m_nSize >= ObjectFile::kLargeBlockBytes)
        ObjectFile::FreeLargeBlock(m_pBytes, m_nSize);
    else
        delete[] m_pBytes;
    m_pBytes = nullptr;
}

void CByteTape::Clear() {
    m_vChunks.clear();
    m_pWrite = m_pWriteEnd = nullptr;
    m_nChunk = 0;
    m_pRead = m_pReadEnd = nullptr;
}

std::uint8_t* CByteTape::Room(std::size_t bytes) {
    if (static_cast<std::size_t>(m_pWriteEnd - m_pWrite) >= bytes) return m_pWrite;
    // The first chunk from the heap, every later one a large block.
    std::size_t size = kFirstChunkBytes;
    if (!m_vChunks.empty()) {
        Chunk& last = m_vChunks.back();
        // Its end is noted before writing moves to a new chunk; the rest of it stays unused.
        last.m_nUsed = static_cast<std::size_t>(m_pWrite - last.m_pBytes);
        size = ObjectFile::kLargeBlockBytes;
    }
    // A record longer than the chunk gets whole large blocks, one more than it fills: with blocks
    // of B bytes, a record of 2B bytes gets 3B.
    if (bytes > size) size = (bytes / ObjectFile::kLargeBlockBytes + 1) * ObjectFile::kLargeBlockBytes;
    std::uint8_t* memory = size >= ObjectFile::kLargeBlockBytes
                               ? static_cast<std::uint8_t*>(ObjectFile::AllocateLargeBlock(size))
                               : new std::uint8_t[size];
    // A null large block becomes the same failure as a failed new.
    if (!memory) throw std::bad_alloc();
    m_vChunks.emplace_back(memory, size);
    m_pWrite = memory;
    m_pWriteEnd = memory + size;
    return m_pWrite;
}

void CByteTape::Wrote(std::uint8_t* end) { m_pWrite = end; }

void CByteTape::Rewind() {
    m_nChunk = 0;
    m_pRead = m_pReadEnd = nullptr;
    if (m_vChunks.empty()) return;
    // The last chunk's length, which Room notes only when it moves on.
    m_vChunks.back().m_nUsed = static_cast<std::size_t>(m_pWrite - m_vChunks.back().m_pBytes);
    m_pRead = m_vChunks.front().m_pBytes;
    m_pReadEnd = m_pRead + m_vChunks.front().m_nUsed;
}

const std::uint8_t* CByteTape::Record() {
    while (m_pRead == m_pReadEnd) {
        if (m_nChunk + 1 >= m_vChunks.size()) return nullptr;
        // Pointers into the chunk just read become invalid here.
        m_vChunks[m_nChunk++].Free();
        m_pRead = m_vChunks[m_nChunk].m_pBytes;
        m_pReadEnd = m_pRead + m_vChunks[m_nChunk].m_nUsed;
    }
    return m_pRead;
}

}  // namespace vesktool
