// The toy assembler's command line, its files when something goes wrong outside
// the source (a usage error, an unreadable source, an unwritable output) and its limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "objectfile/object_file.h"
#include "program.h"

namespace {

const std::string kUsage =
    "General error: Usage: toy_asm [options]\n\tOptions\n\t -i --input file\n\t -o --output file\n\t -h --help "
    "\t\tprint this text\n\n";

TEST(ToyCommandLine, UsageErrors) {
    harness::TempDir dir;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"-h"}, {"-i", "a.s", "-o"}, {"-i", "a.s", "x", "y"}, {"-i", "a.s", "-o", "p", "-x"}}) {
        const harness::Result r = harness::run(TOY_ASM_PATH, args, dir.path(), "", "toy_asm");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, kUsage);
    }
}

TEST(ToyCommandLine, UnreadableSourceIsFatal) {
    harness::TempDir dir;
    const harness::Result r = harness::run(TOY_ASM_PATH, {"-i", "missing.s", "-o", "p"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "missing.s:1: Fatal error: Could not open file 'missing.s'.\n");
    EXPECT_EQ(r.out, "");
}

// Both files or neither: the absolute file goes again when the relocatable one
// cannot be written.
TEST(ToyCommandLine, OutputThatCannotBeWrittenLeavesNothing) {
    harness::TempDir dir;
    dir.write("prog.s", ".text @ 0\n  nop\n.text\n  halt\n");
    std::filesystem::create_directory(dir.file("prog.rel"));
    const harness::Result r = harness::run(TOY_ASM_PATH, {"-i", "prog.s", "-o", "prog"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("prog.s:5: Fatal error: ", 0), 0u) << r.err;
    EXPECT_FALSE(dir.exists("prog.abs"));
    EXPECT_EQ(r.out, "");
}

// One .space takes at most 4096 words.
TEST(ToyLimits, SpaceAtItsBoundary) {
    harness::TempDir dir;
    dir.write("prog.s", ".bss\n  .space 4096\n");
    EXPECT_EQ(harness::run(TOY_ASM_PATH, {"-i", "prog.s", "-o", "prog"}, dir.path()).status, 0);
    ObjectFile::CObjectFile file(0, ObjectFile::boNotSet, false);
    file.LoadFile(dir.file("prog.rel"));
    EXPECT_EQ(file.GetSection(0)->SectionDataCount(), 4096);

    dir.write("prog.s", ".bss\n  .space 4097\n");
    const harness::Result r = harness::run(TOY_ASM_PATH, {"-i", "prog.s", "-o", "more"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "prog.s:2: Error: number out of range\nprog.s:2: Error: number out of range\n");
    EXPECT_FALSE(dir.exists("more.rel"));
}

}  // namespace
