// The room a growing text takes: doubling from its first size, up to a limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "vesk_growth.h"

namespace {

TEST(GrowthRoom, DoublesUpToTheLimit) {
    const struct {
        const char* rule;
        std::size_t room, needed, first, limit;
        bool grows;
        std::size_t grown;
    } cases[] = {
        {"a text with no room starts from the first size", 0, 1, 2, 100, true, 2},
        {"the first size may be more than is needed", 0, 3, 64, 100, true, 64},
        {"the first size doubles as often as it must", 0, 5, 2, 100, true, 8},
        {"a room that is enough stays", 8, 8, 2, 100, true, 8},
        {"a room doubles from itself", 3, 4, 2, 100, true, 6},
        {"the last doubling stops at the limit", 64, 100, 2, 100, true, 100},
        {"a need above the limit cannot be met", 64, 101, 2, 100, false, 0},
        {"no first size starts from one", 0, 3, 0, 100, true, 4},
    };
    for (const auto& c : cases) {
        std::size_t grown = 0;
        EXPECT_EQ(VeskGrowth::GrownRoom(c.room, c.needed, c.first, c.limit, grown), c.grows) << c.rule;
        EXPECT_EQ(grown, c.grown) << c.rule;
    }
}

TEST(GrowthRoom, ResizedKeepsTheTextAndZeroesTheRest) {
    char* buffer = VeskGrowth::Resized(nullptr, 5, 4);  // a new buffer keeps nothing
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(buffer, 4), std::string(4, '\0'));
    std::memcpy(buffer, "abcd", 4);
    buffer = VeskGrowth::Resized(buffer, 2, 8);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(buffer, 8), std::string("ab") + std::string(6, '\0'));
    std::free(buffer);
}

// No bytes asked for still gives a buffer of one zero byte, new or resized;
// the buffer resized is not freed along the way.
TEST(GrowthRoom, ResizedToNothingKeepsOneByte) {
    char* buffer = VeskGrowth::Resized(nullptr, 0, 0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer[0], '\0');
    buffer = VeskGrowth::Resized(buffer, 0, 4);
    ASSERT_NE(buffer, nullptr);
    std::memcpy(buffer, "abc", 4);
    buffer = VeskGrowth::Resized(buffer, 3, 0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer[0], 'a');
    std::free(buffer);
}

}  // namespace
