#ifndef VESKTOOL_ASM_TOKEN_TAPE_H
#define VESKTOOL_ASM_TOKEN_TAPE_H
// The tokens that the scanner gives the first pass, kept in their order, so
// that the second pass reads the same statements without scanning the source
// again. A token takes a byte or two, a number or a name a few more; the
// second pass gives each chunk back as soon as it has read it, so the tape
// and what the second pass builds do not both grow at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "vesktool/assembler.h"

namespace vesktool {

class CTokenTape {
public:
    // Empty, for a new first pass.
    void Clear();
    void PutToken(int token);
    void PutNumber(int token, AsmNumber number);
    void PutName(int token, const char* name, std::size_t length);

    // Reading starts at the first token put.
    void Rewind();
    // The next token, 0 (the end of the input) once all are read. A number
    // or a name comes with its value, which goes to number or name; a name
    // as a new heap text, which the caller frees.
    int GetToken(AsmNumber* number, char** name);

private:
    // A token is written whole into one chunk; a name longer than a chunk
    // gets one of its own.
    struct Chunk {
        std::unique_ptr<std::uint8_t[]> m_pBytes;
        std::size_t m_nSize;
        std::size_t m_nUsed;
    };

    // A new chunk to write, with room for a token of that many bytes.
    void NewChunk(std::size_t bytes);
    // The chunk after the one read so far, which goes; false at the end.
    bool NextToRead();

    // The tokens put with a value; a token is always put the same way.
    int m_nNumberToken = -1;
    int m_nNameToken = -1;
    std::vector<Chunk> m_vChunks;
    std::uint8_t* m_pWrite = nullptr;  // into the last chunk
    std::uint8_t* m_pWriteEnd = nullptr;
    std::size_t m_nChunk = 0;  // the chunk being read
    const std::uint8_t* m_pRead = nullptr;
    const std::uint8_t* m_pReadEnd = nullptr;
};

}  // namespace vesktool

#endif
