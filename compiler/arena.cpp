// Bump allocation from large blocks.
#include "arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define VESKC_ARENA_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESKC_ARENA_POISONS 1
#endif
#endif

#ifdef VESKC_ARENA_POISONS
#include <sanitizer/asan_interface.h>
#endif

struct arena_block {
    arena_block* older;
};

namespace {

// Block sizes, header included: the first, and the largest, which costs one
// heap call per some ten thousand pieces and is a huge page (large_alloc).
// A piece larger than a quarter of a block gets a block of its own.
constexpr size_t ARENA_FIRST_BLOCK = size_t(1) << 12;
constexpr size_t ARENA_HUGE_PAGE = size_t(1) << 21;
constexpr size_t ARENA_BLOCK_SIZE = ARENA_HUGE_PAGE;
constexpr size_t ARENA_LARGE_PIECE = ARENA_BLOCK_SIZE / 4;
#ifdef VESKC_ARENA_POISONS
// The poisoned gap after every piece; pieces start on the sanitizer's
// 8-byte granules, so that each is poisoned and unpoisoned exactly.
constexpr size_t ARENA_REDZONE = 16;
constexpr size_t ARENA_MIN_ALIGN = 8;
#else
constexpr size_t ARENA_REDZONE = 0;
constexpr size_t ARENA_MIN_ALIGN = 1;
#endif

void poison(void* at, size_t size) {
#ifdef VESKC_ARENA_POISONS
    ASAN_POISON_MEMORY_REGION(at, size);
#else
    (void)at;
    (void)size;
#endif
}

void unpoison(void* at, size_t size) {
#ifdef VESKC_ARENA_POISONS
    ASAN_UNPOISON_MEMORY_REGION(at, size);
#else
    (void)at;
    (void)size;
#endif
}

char* align_up(char* p, size_t align) {
    uintptr_t v = reinterpret_cast<uintptr_t>(p);
    return reinterpret_cast<char*>((v + align - 1) & ~(uintptr_t(align) - 1));
}

// A new block of size bytes (header included), linked in front.
arena_block* add_block(arena& a, size_t size) {
    arena_block* b = static_cast<arena_block*>(large_alloc(size));
    if (!b) return nullptr;
    b->older = a.blocks;
    a.blocks = b;
    poison(b + 1, size - sizeof(arena_block));
    return b;
}

}  // namespace

void* large_alloc(size_t size) {
    if (size < ARENA_HUGE_PAGE) return std::malloc(size);
    size_t whole = (size + ARENA_HUGE_PAGE - 1) & ~(ARENA_HUGE_PAGE - 1);
    void* at = std::aligned_alloc(ARENA_HUGE_PAGE, whole);
    if (at) madvise(at, whole, MADV_HUGEPAGE);
    return at;
}

void* arena_alloc(arena& a, size_t size, size_t align) {
    if (align < ARENA_MIN_ALIGN) align = ARENA_MIN_ALIGN;
    char* at = a.next ? align_up(a.next, align) : nullptr;
    // An alignment may step past the end of the block's free room.
    if (!at || at > a.end || size + ARENA_REDZONE > static_cast<size_t>(a.end - at)) {
        size_t needed = sizeof(arena_block) + size + align + ARENA_REDZONE;
        if (size > ARENA_LARGE_PIECE) {
            // Behind the newest block, whose free room stays in use.
            arena_block* b = add_block(a, needed);
            if (!b) return nullptr;
            if (b->older) {
                a.blocks = b->older;
                b->older = a.blocks->older;
                a.blocks->older = b;
            }
            at = align_up(reinterpret_cast<char*>(b + 1), align);
            unpoison(at, size);
            return at;
        }
        size_t block = a.block_size == 0 ? ARENA_FIRST_BLOCK : std::min(2 * a.block_size, ARENA_BLOCK_SIZE);
        while (block < needed) block *= 2;
        arena_block* b = add_block(a, block);
        if (!b) return nullptr;
        a.block_size = block;
        a.next = reinterpret_cast<char*>(b + 1);
        a.end = reinterpret_cast<char*>(b) + block;
        at = align_up(a.next, align);
    }
    a.next = at + size + ARENA_REDZONE;
    unpoison(at, size);
    return at;
}

char* arena_copy(arena& a, const char* bytes, size_t n) {
    char* copy = static_cast<char*>(arena_alloc(a, n + 1, 1));
    if (!copy) return nullptr;
    std::memcpy(copy, bytes, n);
    copy[n] = '\0';
    return copy;
}

void arena_forget(void* piece, size_t size) { poison(piece, size); }

void arena_release(arena& a) {
    for (arena_block* b = a.blocks; b;) {
        arena_block* older = b->older;
        std::free(b);
        b = older;
    }
    a = {nullptr, nullptr, nullptr, 0};
}
