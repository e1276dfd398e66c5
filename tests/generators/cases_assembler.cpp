// The assemblers of the shapes in tests/cases and of labels.vesk, run on
// sources: where one text is several instructions, the first in the
// description's order whose numbers fit their fields; choices that a later
// token decides; readings however many; words that are numbers; labels named
// like words. The expected words follow from the CODING sections.
#include <gtest/gtest.h>

#include <string>

#include "object_dump.h"
#include "program.h"

namespace {

// The assembler of the shape of that name in tests/cases.
std::string AssemblerOf(const std::string& shape) {
    std::string target = "case_" + shape + "_asm";
    for (char& c : target)
        if (c == '-') c = '_';
    return std::string(CASE_ASM_DIR) + "/" + target;
}

struct CaseScenario {
    const char* shape;
    AssemblyScenario scenario;
};

const CaseScenario kScenarios[] = {
    // cmp of two low registers beside cmp of any two: the low form where both
    // fit 3 bits, else the other; where neither does, the first, cut with the warning.
    {"same-syntax-low-high",
     {"low_and_high",
      "        .text @ 0\n"
      "        cmp r1, r2\n"
      "        cmp r1, r9\n"
      "        cmp r9, r1\n"
      "        cmp r7, r7\n"
      "        cmp r20, r1\n",
      0, "", "prog.s:6: Warning: unsigned number 20 (0x14) does not fit into 3 bits, value was truncated to 4 (0x4).\n",
      "W16 order 2 absolute\n"
      "section .TEXT text @0\n"
      "  0100001010010001 0100010110010001 0100010100011001 0100001010111111 0100001010001100\n"
      "  line 2 word 0\n"
      "  line 3 word 1\n"
      "  line 4 word 2\n"
      "  line 5 word 3\n"
      "  line 6 word 4\n",
      "none"}},
    // Two codings of one syntax: the first, which takes every number the other does.
    {"same-syntax-codings",
     {"codings",
      "        .text @ 0\n"
      "        ld 3\n"
      "        ld 15\n"
      "        ld 16\n",
      0, "", "prog.s:4: Warning: unsigned number 16 (0x10) does not fit into 4 bits, value was truncated to 0 (0x0).\n",
      "W8 order 2 absolute\n"
      "section .TEXT text @0\n"
      "  00000011 00001111 00000000\n"
      "  line 2 word 0\n"
      "  line 3 word 1\n"
      "  line 4 word 2\n",
      "none"}},
    // suba chooses between the groups of its modes only at x or y.
    {"mode-groups",
     {"mode_groups",
      "        .text @ 0\n"
      "        suba 5,x\n"
      "        suba 5,y\n"
      "        cpx 0x7f,x\n",
      0, "", "",
      "W8 order 2 absolute\n"
      "section .TEXT text @0\n"
      "  10100000 00000101 00011000 10100000 00000101 10101100 01111111\n"
      "  line 2 word 0\n"
      "  line 3 word 2\n"
      "  line 4 word 5\n",
      "none"}},
    // cpx has no mode y: the operand that none of its forms takes.
    {"mode-groups",
     {"mode_groups_without_the_mode", "        cpx 1,y\n", 1,
      "Compilation was not succesfull.\n"
      "  errors: 1, warnings: 0, messages: 0\n",
      "prog.s:1: Error: Operand 'y' of 'cpx' matches none of its forms\n", "none", "none"}},
    // A register written inline beside one that is an instance, after the same words.
    {"inline-beside-instance",
     {"inline_beside_instance",
      "        .text @ 0\n"
      "        add r1, r2\n"
      "        add r1, pc\n"
      "        add r7, r0\n",
      0, "", "",
      "W16 order 2 absolute\n"
      "section .TEXT text @0\n"
      "  0000000001010000 0000001001000000 0000000111000000\n"
      "  line 2 word 0\n"
      "  line 3 word 1\n"
      "  line 4 word 2\n",
      "none"}},
    // Three places of 9 readings each in one rule, the words of a SWITCH beside them.
    {"readings3i",
     {"readings",
      "        .text @ 0\n"
      "        add r1, r2, r3\n"
      "        add r7,r0,r5\n"
      "        add r 1, r2, r 3\n"
      "        push r5\n",
      0, "", "",
      "W16 order 2 absolute\n"
      "section .TEXT text @0\n"
      "  0000000001010011 0000000111000101 0000000001010011 1111111111111101\n"
      "  line 2 word 0\n"
      "  line 3 word 1\n"
      "  line 4 word 2\n"
      "  line 5 word 3\n",
      "none"}},
};

class CasesAssembler : public ::testing::TestWithParam<CaseScenario> {};

TEST_P(CasesAssembler, AssemblesIntoObjectFiles) { ExpectAssembly(AssemblerOf(GetParam().shape), GetParam().scenario); }

INSTANTIATE_TEST_SUITE_P(Shapes, CasesAssembler, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<CaseScenario>& param) {
                             return std::string(param.param.scenario.name);
                         });

// The sources beside the descriptions, each line its own words: a word that
// is a number ("5", "#32") is that word only where the syntax takes it, so
// #32768 is "#" and a number.
TEST(CasesAssembler, WordsThatAreNumbers) {
    const std::string word = harness::readFile(std::string(CASES_DIR) + "/number-word.s");
    ExpectAssembly(AssemblerOf("number-word"), {"number_word", word.c_str(), 0, "", "", "none",
                                                "W8 order 2 relocatable\n"
                                                "section .TEXT text @0\n"
                                                "  00000101 00010100 00010101 00010101\n"
                                                "  line 1 word 0\n"
                                                "  line 2 word 1\n"
                                                "  line 3 word 2\n"
                                                "  line 4 word 3\n"});
    const std::string hash = harness::readFile(std::string(CASES_DIR) + "/number-word-hash.s");
    ExpectAssembly(AssemblerOf("number-word-hash"),
                   {"number_word_hash", hash.c_str(), 0, "", "",
                    "W32 order 2 absolute\n"
                    "section .TEXT text @0\n"
                    "  00100000000000000000000000100000 00001000000000000000000000000000 "
                    "00100000000000000000000000000011 00100000000000000000000000100000 "
                    "00100000000000001000000000000000\n"
                    "  line 2 word 0\n"
                    "  line 3 word 1\n"
                    "  line 4 word 2\n"
                    "  line 5 word 3\n"
                    "  line 6 word 4\n",
                    "none"});
}

// Labels that begin with a word of the syntax, where they are defined,
// declared and where a symbol operand stands; loop5 is still loop and 5.
TEST(LabelsAssembler, ANameThatBeginsWithAWordIsALabel) {
    ExpectAssembly(LABELS_ASM_PATH,
                   {"labels",
                    "        .global x1\n"
                    "        .text @ 0\n"
                    "x1:     nop\n"
                    "nop1:   nop\n"
                    "loop1:  loop x2, loop1\n"
                    "        loop5\n"
                    "        jmp nop1\n"
                    "        jmp x1\n"
                    "        jmp loop1\n"
                    "        loop x7, x1\n",
                    0, "", "",
                    "W16 order 2 absolute\n"
                    "section .TEXT text @0\n"
                    "  0000000000000000 0000000000000000 0001010000000010 0011000000000101 0010000000000001 "
                    "0010000000000000 0010000000000010 0001111000000000\n"
                    "  reloc word 2 bits 0-8 size 1 type 2 -> loop1\n"
                    "  reloc word 4 bits 0-11 size 1 type 2 -> nop1\n"
                    "  reloc word 5 bits 0-11 size 1 type 2 -> x1\n"
                    "  reloc word 6 bits 0-11 size 1 type 2 -> loop1\n"
                    "  reloc word 7 bits 0-8 size 1 type 2 -> x1\n"
                    "  label x1\n"
                    "  line 3 word 0\n"
                    "  label nop1\n"
                    "  line 4 word 1\n"
                    "  label loop1\n"
                    "  line 5 word 2\n"
                    "  line 6 word 3\n"
                    "  line 7 word 4\n"
                    "  line 8 word 5\n"
                    "  line 9 word 6\n"
                    "  line 10 word 7\n"
                    "symbol x1 public in .TEXT @0 from prog.s\n"
                    "symbol nop1 defined in .TEXT @1 from prog.s\n"
                    "symbol loop1 defined in .TEXT @2 from prog.s\n",
                    "none"});
}

// A name that is exactly a word of the syntax, a mnemonic (nop, loop) or a
// register's word (x), is a label where a colon follows it at the start of a
// line and where a symbol operand stands. A statement that no reading makes
// right keeps the message of its words as written.
TEST(LabelsAssembler, ANameThatIsAWordIsALabel) {
    ExpectAssembly(LABELS_ASM_PATH,
                   {"words",
                    "        .text @ 0\n"
                    "nop:    nop\n"
                    "loop :  jmp nop\n"
                    "x:      loop x1, loop\n"
                    "        jmp x\n"
                    "        loop x0, nop\n"
                    "        loop 7\n",
                    0, "", "",
                    "W16 order 2 absolute\n"
                    "section .TEXT text @0\n"
                    "  0000000000000000 0010000000000000 0001001000000001 0010000000000010 0001000000000000 "
                    "0011000000000111\n"
                    "  reloc word 1 bits 0-11 size 1 type 2 -> nop\n"
                    "  reloc word 2 bits 0-8 size 1 type 2 -> loop\n"
                    "  reloc word 3 bits 0-11 size 1 type 2 -> x\n"
                    "  reloc word 4 bits 0-8 size 1 type 2 -> nop\n"
                    "  label nop\n"
                    "  line 2 word 0\n"
                    "  label loop\n"
                    "  line 3 word 1\n"
                    "  label x\n"
                    "  line 4 word 2\n"
                    "  line 5 word 3\n"
                    "  line 6 word 4\n"
                    "  line 7 word 5\n"
                    "symbol nop defined in .TEXT @0 from prog.s\n"
                    "symbol loop defined in .TEXT @1 from prog.s\n"
                    "symbol x defined in .TEXT @2 from prog.s\n",
                    "none"});
    ExpectAssembly(LABELS_ASM_PATH, {"wrong_words",
                                     "nop:    nop nop\n"
                                     "        jmp nop nop\n"
                                     "        loop nop\n",
                                     1, "Compilation was not succesfull.\n  errors: 3, warnings: 0, messages: 0\n",
                                     "prog.s:1: Error: syntax error, unexpected \"nop\", expecting end of line\n"
                                     "prog.s:2: Error: Operand 'nop nop' of 'jmp' matches none of its forms\n"
                                     "prog.s:3: Error: Operand 'nop' of 'loop' matches none of its forms\n",
                                     "none", "none"});
}

}  // namespace
