// The assembler generated from tiny.xml, run on sources of its instruction
// set: what it prints, its exit status, and both object files reloaded field
// by field. The expected words follow from the CODING sections of tiny.vesk:
//   NOP             0000 0000 0000 0000        LDI Rd, #X    0010 dd 00 xxxxxxxx
//   ADD Rd, Rs, #S  0001 dd ss ssssssss        JMP sym       0011 0000 aaaaaaaa
//   MOV Rd, Rs      0101 dd ss 0000 0000       BR sym        0100 0000 oooooooo
//   MOV Rd, #U      0110 dd 00 uuuuuuuu
// where a is the symbol's address (its section's address plus its word
// address), o = target - CURRENT_ADDRESS - 1,
// and addresses 0 to 255 lie in the 16-bit program memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "object_dump.h"
#include "program.h"

namespace {

const std::string kAssembler = TINY_ASM_PATH;

using Scenario = AssemblyScenario;

const Scenario kScenarios[] = {
    {"sections_labels_declarations",
     "; labels, a section at an address and two without, declarations, a forward\n"
     "        .global start\n"
     "        .extern ext\n"
     "        .text code @ 0x10\n"
     "start:  LDI R1, 0x2A\n"
     "        ADD R2, R1, -3\n"
     "loop:   BR loop\n"
     "        JMP fwd\n"
     "        MOV R3, R2\n"
     "        MOV R0, 7\n"
     "fwd:    NOP\n"
     "        .data table\n"
     "        .word 5\n"
     "        .space 2\n"
     "        .text\n"
     "        JMP start       ; the other file's label\n"
     "        JMP ext\n",
     0, "", "",
     "W16 order 2 absolute\n"
     "section .code text @16\n"
     "  0010010000101010 0001100111111101 0100000011111111 0011000000010110 0101111000000000 0110000000000111 "
     "0000000000000000\n"
     "  reloc word 2 bits 0-7 size 1 type 3 -> loop\n"
     "  reloc word 3 bits 0-7 size 1 type 2 -> fwd\n"
     "  label start\n"
     "  line 5 word 0\n"
     "  line 6 word 1\n"
     "  label loop\n"
     "  line 7 word 2\n"
     "  line 8 word 3\n"
     "  line 9 word 4\n"
     "  line 10 word 5\n"
     "  label fwd\n"
     "  line 11 word 6\n"
     "symbol start public in .code @0 from prog.s\n"
     "symbol loop defined in .code @2 from prog.s\n"
     "symbol fwd defined in .code @6 from prog.s\n",
     // The relocatable file takes the description of the absolute text section before it.
     "W16 order 2 relocatable\n"
     "section .table data @0\n"
     "  0000000000000101 0000000000000000 0000000000000000\n"
     "  line 13 word 0\n"
     "  line 14 word 1\n"
     "section .TEXT text @0\n"
     "  0011000000000000 0011000000000000\n"
     "  reloc word 0 bits 0-7 size 1 type 2 -> start\n"
     "  reloc word 1 bits 0-7 size 1 type 2 -> ext\n"
     "  line 16 word 0\n"
     "  line 17 word 1\n"
     "symbol start external\n"
     "symbol ext external\n"},
    // Without any section at an address the relocatable file still takes
    // the program memory's 16-bit words.
    {"scanner_and_implicit_section",
     "        NOP\n"
     "here:   JMP 0x20        ; a number for a symbol operand\n"
     "        LDI R 3, 0b101\n"
     "        .word -1\n"
     "        .word 0x7F\n"
     "        BR here\n"
     "        MOV R1,R2\n"
     "        ADD R0, R0, 127",
     0, "", "", "none",
     "W16 order 2 relocatable\n"
     "section .TEXT text @0\n"
     "  0000000000000000 0011000000100000 0010110000000101 1111111111111111 0000000001111111 0100000011111011 "
     "0101011000000000 0001000001111111\n"
     "  reloc word 1 bits 0-7 size 1 type 2 -> @00000020\n"
     "  reloc word 5 bits 0-7 size 1 type 3 -> here\n"
     "  line 1 word 0\n"
     "  label here\n"
     "  line 2 word 1\n"
     "  line 3 word 2\n"
     "  line 4 word 3\n"
     "  line 5 word 4\n"
     "  line 6 word 5\n"
     "  line 7 word 6\n"
     "  line 8 word 7\n"
     "symbol here defined in .TEXT @1 from prog.s\n"
     "symbol @00000020 defined in .TEXT @32\n"},
    // Each diagnostic once, from the second pass; no file after errors.
    {"errors",
     "        .text @ 0\n"
     "        LDI R1, -5\n"
     "        FOO R1\n"
     "        JMP nowhere\n"
     "        ADD R1, R1, 200\n"
     "        .space 65537\n"
     "        LDI R1, 0x100000000\n"
     "        LDI , 3\n"
     "        .data @ -4\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 7, warnings: 1, messages: 0\n",
     "prog.s:2: Error: A negative number where an unsigned one is expected\n"
     "prog.s:3: Error: Unknown instruction 'FOO'\n"
     "prog.s:4: Error: Reference to undefined symbol 'nowhere'\n"
     "prog.s:5: Warning: signed number 200 (0xC8) does not fit into 8 bits, value was truncated to 72 (0x48).\n"
     "prog.s:6: Error: A space of 65537 words; a space has 0 to 65536 words\n"
     "prog.s:7: Error: The number does not fit into 32 bits\n"
     "prog.s:8: Error: syntax error, unexpected \",\", expecting \"R\"\n"
     "prog.s:9: Error: A section address is 0 to 0x7FFFFFFF\n",
     "none", "none"},
    // Bytes above 0x7F: a comment of UTF-8 is a comment, a byte of it
    // elsewhere an invalid character of its own line.
    {"bytes_above_ascii",
     "        NOP ; caf\xC3\xA9\n"
     "        NOP \xE9\n"
     "; \xFF\x80\n"
     "        NOP\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 1, warnings: 0, messages: 0\n",
     "prog.s:2: Error: syntax error, unexpected invalid character, expecting end of line\n", "none", "none"},
};

class TinyAssembler : public ::testing::TestWithParam<Scenario> {};

TEST_P(TinyAssembler, AssemblesIntoObjectFiles) { ExpectAssembly(kAssembler, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sources, TinyAssembler, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& param) { return param.param.name; });

TEST(TinyAssemblerCommandLine, FilesAndUsage) {
    harness::TempDir dir;
    harness::Result missing = harness::run(kAssembler, {"-i", "none.s", "-o", "out"}, dir.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "none.s:1: Fatal error: Could not open file 'none.s'.\n");
    harness::Result noOutput = harness::run(kAssembler, {"-i", "prog.s", "out", "x"}, dir.path());
    EXPECT_EQ(noOutput.status, 1);
    EXPECT_EQ(noOutput.err, "No output file given (option -o).\n");
    harness::Result usage = harness::run(kAssembler, {"-h"}, dir.path());
    EXPECT_EQ(usage.status, 1);
    EXPECT_EQ(usage.out.rfind("General error: Usage: ", 0), 0u) << usage.out;
}

// Both object files or neither: when one of them cannot be written whole or
// cannot take its name, the run fails and leaves neither (a directory in the
// place of one stays as it was). One section at an address and one without
// give both files; the longer section makes its file longer than the limit.
TEST(TinyAssemblerCommandLine, ObjectFilesThatCannotBeWritten) {
    auto source = [](int absoluteWords, int relocatableWords) {
        std::string text = "        .text code @ 0x10\n";
        for (int i = 0; i < absoluteWords; ++i) text += "        NOP\n";
        text += "        .text second\n";
        for (int i = 0; i < relocatableWords; ++i) text += "        NOP\n";
        return text;
    };
    struct Case {
        const char* what;
        std::string source;
        bool fileLimit;
        const char* directory;  // made in the place of an object file, or null
        std::string err;
    };
    const Case cases[] = {
        {"absolute file over the limit", source(200, 1), true, nullptr, "prog.s:204: Fatal error: File write error\n"},
        {"relocatable file over the limit", source(1, 200), true, nullptr,
         "prog.s:204: Fatal error: File write error\n"},
        {"directory in the place of the absolute file", source(1, 1), false, "prog.abs",
         "prog.s:5: Fatal error: File does not open\n"},
        {"directory in the place of the relocatable file", source(1, 1), false, "prog.rel",
         "prog.s:5: Fatal error: File does not open\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::TempDir dir;
        dir.write("prog.s", c.source);
        if (c.directory) {
            ASSERT_EQ(mkdir(dir.file(c.directory).c_str(), 0755), 0);
        }
        const std::set<std::string> before = dir.names();
        const std::vector<std::string> args = {"-i", "prog.s", "-o", "prog"};
        harness::Result r = c.fileLimit ? harness::runWithFileLimit(kAssembler, args, dir.path())
                                        : harness::run(kAssembler, args, dir.path());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(dir.names(), before);
        if (c.directory) {
            EXPECT_TRUE(std::filesystem::is_directory(dir.file(c.directory)));
        }
    }
    // Unlimited, the longer sources give both files.
    harness::TempDir dir;
    dir.write("prog.s", source(200, 200));
    EXPECT_EQ(harness::run(kAssembler, {"-i", "prog.s", "-o", "prog"}, dir.path()).status, 0);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"prog.abs", "prog.rel", "prog.s"}));
}

}  // namespace
