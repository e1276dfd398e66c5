// The family's exception classes.
#include <stdexcept>
#include <type_traits>

#include <gtest/gtest.h>

#include "zantrum/exceptions.h"

namespace {

// Both classes derive from std::exception but not from std::runtime_error, so a handler for
// std::runtime_error lets them pass. Each has a virtual destructor, so deleting one through a base
// pointer is defined.
static_assert(std::is_base_of_v<std::exception, VeskExceptions::general_error>);
static_assert(std::is_base_of_v<std::exception, VeskExceptions::iparam_error>);
static_assert(!std::is_base_of_v<std::runtime_error, VeskExceptions::general_error>);
static_assert(!std::is_base_of_v<std::runtime_error, VeskExceptions::iparam_error>);
static_assert(std::has_virtual_destructor_v<VeskExceptions::general_error>);
static_assert(std::has_virtual_destructor_v<VeskExceptions::iparam_error>);

// A 70000-character message with a newline must come back whole behind its prefix, so what() has
// no fixed-length cut. An empty message leaves the prefix alone, and a copy keeps the text.
TEST(Exceptions, MessagePrefixesAndCatchingAsStdException) {
    const std::string long_text(70000, 'z');
    try {
        throw VeskExceptions::general_error("bad\n" + long_text);
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "General error: bad\n" + long_text);
    }
    try {
        throw VeskExceptions::iparam_error("");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Error in program parameters: ");
    }
    VeskExceptions::general_error original("kept");
    VeskExceptions::general_error copy = original;
    EXPECT_STREQ(copy.what(), "General error: kept");
}

}  // namespace
