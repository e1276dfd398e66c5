#ifndef VESKTOOL_ASM_BYTE_TAPE_H
#define VESKTOOL_ASM_BYTE_TAPE_H
// Records of bytes kept in their order, written once and read once: the
// reader gives each chunk back as soon as it has read it, so the tape and
// what the reader builds do not both grow at once. A record lies whole in one
// chunk; one longer than a chunk gets a chunk of its own.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesktool {

class CByteTape {
public:
    // Empty, for a new first record.
    void Clear();
    // Where a record of at most that many bytes is written; Wrote with its end.
    std::uint8_t* Room(std::size_t bytes);
    void Wrote(std::uint8_t* end);

    // Reading starts at the first record written.
    void Rewind();
    // Where the next record begins, or null after the last; Read with its end.
    const std::uint8_t* Record();
    void Read(const std::uint8_t* end) { m_pRead = end; }

private:
    // A chunk owns its bytes: from the heap, or a large block of its own.
    struct Chunk {
        Chunk(std::uint8_t* bytes, std::size_t size) : m_pBytes(bytes), m_nSize(size) {}
        Chunk(Chunk&& source) noexcept : m_pBytes(source.m_pBytes), m_nSize(source.m_nSize), m_nUsed(source.m_nUsed) {
            source.m_pBytes = nullptr;
        }
        Chunk(const Chunk&) = delete;
        Chunk& operator=(const Chunk&) = delete;
        ~Chunk();
        void Free();

        std::uint8_t* m_pBytes;
        std::size_t m_nSize;
        std::size_t m_nUsed = 0;
    };

    std::vector<Chunk> m_vChunks;
    std::uint8_t* m_pWrite = nullptr;  // into the last chunk
    std::uint8_t* m_pWriteEnd = nullptr;
    std::size_t m_nChunk = 0;  // the chunk being read
    const std::uint8_t* m_pRead = nullptr;
    const std::uint8_t* m_pReadEnd = nullptr;
};

}  // namespace vesktool

#endif
