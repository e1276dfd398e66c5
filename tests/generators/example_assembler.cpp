// The assembler generated from the example description through veskc, run
// on a program of its instruction set, and the model the tiny assembler is
// built from checked to be veskc's own. The expected words follow from the
// CODING sections of examples/accumulator.vesk:
//   nop          0000 0000 0000 0000      mov rd, rs   0011 000 ddd sss 000
//   add r        0001 000 000000 rrr      lda r        0100 000000 rrr 000
//   add # s      0001 000 1 ssssssss      sta r        0101 000000 rrr 000
//   sub (same with 0010)                  b c, sym     0110 cccc oooooooo
// where o = target - CURRENT_ADDRESS - 1; the memory map gives 16-bit words
// at every address.
#include <gtest/gtest.h>

#include "object_dump.h"
#include "program.h"

namespace {

TEST(ExampleAssembler, AssemblesTheExampleInstructionSet) {
    ExpectAssembly(EXAMPLE_ASM_PATH, {"program",
                                      "        .text @ 0\n"
                                      "start:  lda r1\n"
                                      "        add r2\n"
                                      "        add # -3\n"
                                      "        sub # 5\n"
                                      "        mov r3, r1\n"
                                      "        sta r4\n"
                                      "loop:   b 0, loop\n"
                                      "        b 1, start\n"
                                      "        nop\n",
                                      0, "", "",
                                      "W16 order 2 absolute\n"
                                      "section .TEXT text @0\n"
                                      "  0100000000001000 0001000000000010 0001000111111101 0010000100000101 "
                                      "0011000011001000 0101000000100000 0110000011111111 0110000111111000 "
                                      "0000000000000000\n"
                                      "  reloc word 6 bits 0-7 size 1 type 3 -> loop\n"
                                      "  reloc word 7 bits 0-7 size 1 type 3 -> start\n"
                                      "  label start\n"
                                      "  line 2 word 0\n"
                                      "  line 3 word 1\n"
                                      "  line 4 word 2\n"
                                      "  line 5 word 3\n"
                                      "  line 6 word 4\n"
                                      "  line 7 word 5\n"
                                      "  label loop\n"
                                      "  line 8 word 6\n"
                                      "  line 9 word 7\n"
                                      "  line 10 word 8\n"
                                      "symbol start defined in .TEXT @0 from prog.s\n"
                                      "symbol loop defined in .TEXT @6 from prog.s\n",
                                      "none"});
}

// A relative field to a symbol that its object file does not define (an
// .extern, or a label of the other file) holds the distance to the start of
// the instruction's section, to which its relocation adds; it must fit whole.
// Here the 8-bit distance at word 127 is -128, the last that fits.
TEST(ExampleAssembler, RelativeFieldToASymbolNotDefinedInItsFile) {
    const std::string space = "        .extern far\n        .text\n        .space 127\n";
    std::string words;
    for (int word = 0; word < 127; ++word) words += " 0000000000000000";
    const std::string fits = "W16 order 2 relocatable\nsection .TEXT text @0\n " + words +
                             " 0110000010000000\n"
                             "  reloc word 127 bits 0-7 size 1 type 3 -> far\n"
                             "  line 3 word 0\n"
                             "  line 4 word 127\n"
                             "symbol far external\n";
    ExpectAssembly(EXAMPLE_ASM_PATH,
                   {"distance_that_fits", (space + "        b 0, far\n").c_str(), 0, "", "", "none", fits.c_str()});
    ExpectAssembly(EXAMPLE_ASM_PATH,
                   {"distance_one_past", (space + "        b 0, far\n        b 0, far\n").c_str(), 1,
                    "Compilation was not succesfull.\n  errors: 1, warnings: 0, messages: 0\n",
                    "prog.s:5: Error: The address of 'far' is not known in this object file, and its relocation adds "
                    "to the distance to the start of the section, -129 words, which does not fit into the 8-bit field, "
                    "which holds -128 to 127\n",
                    "none", "none"});
    ExpectAssembly(EXAMPLE_ASM_PATH, {"labels_of_the_other_file",
                                      "        .text @ 0x10\n"
                                      "        nop\n"
                                      "here:   b 0, there\n"
                                      "        .text\n"
                                      "there:  b 0, here\n",
                                      0, "", "",
                                      "W16 order 2 absolute\n"
                                      "section .TEXT text @16\n"
                                      "  0000000000000000 0110000011111110\n"
                                      "  reloc word 1 bits 0-7 size 1 type 3 -> there\n"
                                      "  line 2 word 0\n"
                                      "  label here\n"
                                      "  line 3 word 1\n"
                                      "symbol here public in .TEXT @1 from prog.s\n"
                                      "symbol there external\n",
                                      "W16 order 2 relocatable\n"
                                      "section .TEXT text @0\n"
                                      "  0110000011111111\n"
                                      "  reloc word 0 bits 0-7 size 1 type 3 -> here\n"
                                      "  label there\n"
                                      "  line 5 word 0\n"
                                      "symbol there public in .TEXT @0 from prog.s\n"
                                      "symbol here external\n"});
}

TEST(TinyModel, IsWhatVeskcWrites) {
    harness::TempDir dir;
    harness::Result r =
        harness::run(VESKC_PATH, {"-i", std::string(TEST_DATA_DIR) + "/tiny.vesk", "-o", "tiny.xml"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(dir.read("tiny.xml"), harness::readFile(std::string(TEST_DATA_DIR) + "/tiny.xml"));
}

}  // namespace
