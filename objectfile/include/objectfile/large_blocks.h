#ifndef OBJECTFILE_LARGE_BLOCKS_H
#define OBJECTFILE_LARGE_BLOCKS_H
// Blocks of memory in the processor's large pages, for the data of programs
// of a million lines: the first touch of such a block faults once where its
// 4 KB pages would fault 512 times.
#include <cstddef>

#include "vesk/marbrel_export.h"

namespace ObjectFile {

// The size of a large page, and so of a block.
constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20;
// From this many bytes on, memory is worth a large page of its own: it holds
// at most four times what is asked, and its first touch faults once where
// its 4 KB pages would fault 128 times or more.
constexpr std::size_t kLargeBlockWorth = kLargeBlockBytes / 4;
// The bytes of the large blocks that hold that many.
constexpr std::size_t LargeBlocksFor(std::size_t bytes) {
    return (bytes + kLargeBlockBytes - 1) / kLargeBlockBytes * kLargeBlockBytes;
}

// A block of bytes (a multiple of kLargeBlockBytes), aligned to a large page
// and asked to be held in large pages; null when memory runs out. It is
// mapped for itself, so FreeLargeBlock with the same size gives it back to
// the system at once.
MARBREL_EXPORT void* AllocateLargeBlock(std::size_t bytes);
MARBREL_EXPORT void FreeLargeBlock(void* block, std::size_t bytes);

}  // namespace ObjectFile

#endif
