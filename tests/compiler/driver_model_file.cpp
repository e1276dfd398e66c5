// The model file: write errors are detected when it is closed, and only the
// regular file that the run opened is ever removed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "full_device.h"
#include "model_file.h"
#include "program.h"

namespace {

// True only when stat succeeds and the mode is a character device, so a path that was unlinked, or
// replaced by a regular file, fails it.
bool is_char_device(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISCHR(st.st_mode);
}

// Each case expects the write to fail at close_model rather than at fputs: on the full device
// close_model gives -1, and on the regular file it gives 0.
TEST(ModelFile, WriteErrorIsDetectedWhenClosing) {
    const struct {
        bool to_full_disk;
        int expected;
    } cases[] = {{false, 0}, {true, -1}};
    for (const auto& c : cases) {
        harness::TempDir dir;
        const std::string full = harness::FullDevice(dir);
        std::string path = c.to_full_disk ? full : dir.file("out.xml");
        FILE* model = open_model(path.c_str());
        ASSERT_NE(model, nullptr);
        std::fputs("<CODE>\n</CODE>\n", model);
        EXPECT_EQ(close_model(), c.expected) << path;
        EXPECT_EQ(close_model(), 0);  // nothing is open any more
        remove_model();
        // Checked on every pass: removing the model must leave the full device itself in place.
        EXPECT_TRUE(harness::IsFullDevice(full));
    }
}

TEST(ModelFile, RemovesOnlyTheRegularFileItOpened) {
    harness::TempDir dir;
    const std::string path = dir.file("out.xml");
    ASSERT_NE(open_model(path.c_str()), nullptr);
    close_model();
    remove_model();
    EXPECT_FALSE(dir.exists("out.xml"));

    // Replaced by another file meanwhile: that one stays.
    ASSERT_NE(open_model(path.c_str()), nullptr);
    close_model();
    // Renaming over the path gives it a new file with other content; remove_model must tell it
    // apart from the file it opened and leave it.
    dir.write("replacement", "someone else's");
    ASSERT_EQ(std::rename(dir.file("replacement").c_str(), path.c_str()), 0);
    remove_model();
    EXPECT_EQ(dir.read("out.xml"), "someone else's");

    // A character device is not a regular file, so removal must skip it even though the run opened
    // it.
    ASSERT_NE(open_model("/dev/null"), nullptr);
    close_model();
    remove_model();
    EXPECT_TRUE(is_char_device("/dev/null"));
}

// is_input_file gives 1 for a path that reaches the open input, even through a "/./" detour, and 0
// for another file with identical bytes or a path that does not exist.
TEST(ModelFile, RecognisesTheInputUnderAnotherName) {
    harness::TempDir dir;
    dir.write("in.vesk", "x");
    dir.write("other.vesk", "x");
    FILE* input = std::fopen(dir.file("in.vesk").c_str(), "r");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(is_input_file(input, dir.file("in.vesk").c_str()), 1);
    EXPECT_EQ(is_input_file(input, (dir.path() + "/./in.vesk").c_str()), 1);
    EXPECT_EQ(is_input_file(input, dir.file("other.vesk").c_str()), 0);
    EXPECT_EQ(is_input_file(input, dir.file("new.xml").c_str()), 0);
    std::fclose(input);
}

}  // namespace
