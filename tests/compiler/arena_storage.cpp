// The compile session's storage: pieces of any size and alignment, each its
// own, until the arena is released at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "arena.h"

namespace {

TEST(ArenaStorage, PiecesAreAlignedAndKeepTheirBytes) {
    arena a{};
    struct piece {
        unsigned char* at;
        size_t size;
        unsigned char fill;
    };
    std::vector<piece> pieces;
    // Small pieces across many blocks, pieces larger than a block, and
    // empty ones, in every alignment the compiler's records ask for.
    const size_t sizes[] = {0, 1, 3, 8, 32, 100, 5000, 300 * 1024, 3 * 1024 * 1024};
    const size_t aligns[] = {1, 2, 8, 16};
    for (int round = 0; round < 400; ++round) {
        size_t size = sizes[round % 9];
        size_t align = aligns[round % 4];
        auto* at = static_cast<unsigned char*>(arena_alloc(a, size, align));
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(at) % align, 0u) << size << " " << align;
        unsigned char fill = static_cast<unsigned char>(round);
        std::memset(at, fill, size);
        pieces.push_back({at, size, fill});
    }
    for (const piece& p : pieces)
        for (size_t i = 0; i < p.size; ++i) ASSERT_EQ(p.at[i], p.fill) << "piece of " << p.size;

    char* copy = arena_copy(a, "name", 4);
    EXPECT_STREQ(copy, "name");
    arena_release(a);
    EXPECT_EQ(a.blocks, nullptr);
    // An arena is usable again after its release.
    EXPECT_STREQ(arena_copy(a, "again", 5), "again");
    arena_release(a);
}

}  // namespace
