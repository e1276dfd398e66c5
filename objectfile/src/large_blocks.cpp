#include "objectfile/large_blocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace ObjectFile {

void* AllocateLargeBlock(std::size_t bytes) {
    // A large page more than asked for, so that an aligned block lies inside.
    const std::size_t mapped = bytes + kLargeBlockBytes;
    void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t block = (start + kLargeBlockBytes - 1) & ~(std::uintptr_t{kLargeBlockBytes} - 1);
    if (block > start) munmap(memory, block - start);
    const std::size_t after = mapped - (block - start) - bytes;
    if (after > 0) munmap(reinterpret_cast<void*>(block + bytes), after);
    // Only a hint: where the system keeps no large pages, the block is plain memory.
    madvise(reinterpret_cast<void*>(block), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(block);
}

void FreeLargeBlock(void* block, std::size_t bytes) {
    if (block) munmap(block, bytes);
}

}  // namespace ObjectFile
