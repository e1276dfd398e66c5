// Reading whole files: regular files only, sizes that an int holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "program.h"
#include "sordane/files.h"

namespace {

// Returns the file's text, or an empty string when getFileContent gives null. It frees the buffer
// with free, so the caller owns memory from the allocation functions.
std::string contentOf(const char* path, bool* isNull) {
    char* text = getFileContent(path);
    *isNull = text == nullptr;
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

TEST(FileHelpers, WhatCanAndCannotBeRead) {
    harness::TempDir dir;
    dir.write("plain", "abc\ndef");
    dir.write("empty", "");
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0700), 0);
    struct Case {
        std::string name;
        int size;
        bool readable;
    };
    // Empty files, fifos and directories all report size 0 and give no content; only the regular,
    // non-empty file is read.
    const Case cases[] = {
        {"plain", 7, true}, {"empty", 0, false}, {"missing", 0, false}, {"fifo", 0, false}, {"sub", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.file(c.name);
        EXPECT_EQ(getFileSize(path.c_str()), c.size);
        bool isNull = true;
        std::string text = contentOf(path.c_str(), &isNull);
        EXPECT_EQ(!isNull, c.readable);
        if (c.readable) {
            EXPECT_EQ(text, "abc\ndef");
        }
    }
    // A null path reports size -1, unlike the 0 reported for an unreadable file.
    EXPECT_EQ(getFileSize(nullptr), -1);
    EXPECT_EQ(getFileContent(nullptr), nullptr);
}

TEST(FileHelpers, BytesAfterAZeroAreReadToo) {
    harness::TempDir dir;
    dir.write("zero", std::string("ab\0cd", 5));
    EXPECT_EQ(getFileSize(dir.file("zero").c_str()), 5);
    char* text = getFileContent(dir.file("zero").c_str());
    ASSERT_NE(text, nullptr);
    // All five bytes are read past the inner zero, by size, and a terminator follows them at
    // offset 5.
    EXPECT_EQ(std::string(text, 6), std::string("ab\0cd\0", 6));
    std::free(text);
}

TEST(FileHelpers, SizeBeyondAnIntIsRefused) {
    harness::TempDir dir;
    const std::string path = dir.file("sparse");
    int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // A sparse file one byte past INT_MAX, made without writing data, reports size 0 and gives no
    // content.
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(INT_MAX) + 1), 0);
    close(fd);
    EXPECT_EQ(getFileSize(path.c_str()), 0);
    EXPECT_EQ(getFileContent(path.c_str()), nullptr);
}

}  // namespace
