// The messages of the library's exceptions.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>

#include "objectfile/exceptions.h"

namespace {

// Each exception is held as a std::exception, so what() is called through the base class.
// syntax_error puts "Line N: " before the message, keeping the number as given, even 0 or
// negative. general_error puts "General error: " first. file_error and invalid_format return the
// message unchanged.
TEST(Exceptions, WhatTexts) {
    struct Case {
        std::shared_ptr<std::exception> error;
        std::string what;
    };
    const Case cases[] = {
        {std::make_shared<ObjectFile::file_error>("File does not open"), "File does not open"},
        {std::make_shared<ObjectFile::syntax_error>(12, "Syntax error"), "Line 12: Syntax error"},
        {std::make_shared<ObjectFile::syntax_error>(0, ""), "Line 0: "},
        {std::make_shared<ObjectFile::syntax_error>(-1, "x"), "Line -1: x"},
        {std::make_shared<ObjectFile::general_error>(""), "General error: "},
        {std::make_shared<ObjectFile::general_error>("Internal error"), "General error: Internal error"},
        {std::make_shared<ObjectFile::invalid_format>("Invalid string length"), "Invalid string length"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error->what(), c.what);
}

// The copy is read only after the original is destroyed, so the copy's what() text must not point
// into the original's storage.
TEST(Exceptions, CopyOwnsItsMessage) {
    std::unique_ptr<ObjectFile::syntax_error> original(new ObjectFile::syntax_error(7, "Redefinition symbol"));
    const ObjectFile::syntax_error copy = *original;
    original.reset();
    EXPECT_STREQ(copy.what(), "Line 7: Redefinition symbol");
}

}  // namespace
