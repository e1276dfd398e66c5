// The toy assembler run on sources that exercise the code generator: what it
// prints, its exit status, and both object files reloaded field by field.
#include <gtest/gtest.h>

#include "object_dump.h"

namespace {

using Scenario = AssemblyScenario;

// Addresses from 0x10000 on take other memory descriptions (toy.h): 0x1xxxx
// byte-order flag 1, 0x2xxxx relocation flag clear, 0x3xxxx word length 16.
const Scenario kScenarios[] = {
    {"relocatable_only",
     ".text\n"
     "start: ldi r2, 5\n"
     "  addi r1, -3\n"
     "loop: br loop\n"
     "  jmp start\n"
     "  halt\n",
     0, "", "", "none",
     "W8 order 2 relocatable\n"
     "section .TEXT text @0\n"
     "  00010010 00000101 00100001 11111101 01000000 11111110 00110000 00000000 11111111\n"
     "  reloc word 5 bits 0-7 size 1 type 3 -> loop\n"
     "  reloc word 7 bits 0-7 size 1 type 2 -> start\n"
     "  label start\n"
     "  line 2 word 0\n"
     "  line 3 word 2\n"
     "  label loop\n"
     "  line 4 word 4\n"
     "  line 5 word 6\n"
     "  line 6 word 8\n"
     "symbol start defined in .TEXT @0 from prog.s\n"
     "symbol loop defined in .TEXT @4 from prog.s\n"},
    {"absolute_default_description",
     ".text @ 0x100\n"
     "start: ldi r3, 0xff\n"
     "  jmp 0x20\n"
     "  jmp start\n"
     "  halt\n",
     0, "", "",
     "W8 order 2 absolute\n"
     "section .TEXT text @256\n"
     "  00010011 11111111 00110000 00100000 00110000 00000000 11111111\n"
     "  reloc word 3 bits 0-7 size 1 type 2 -> @00000020\n"
     "  reloc word 5 bits 0-7 size 1 type 2 -> start\n"
     "  label start\n"
     "  line 2 word 0\n"
     "  line 3 word 2\n"
     "  line 4 word 4\n"
     "  line 5 word 6\n"
     "symbol start defined in .TEXT @0 from prog.s\n"
     "symbol @00000020 defined in .TEXT @32\n",
     "none"},
    {"byte_order_flag",
     ".text @ 0x10000\n"
     "  nop\n",
     0, "", "",
     "W8 order 1 absolute\n"
     "section .TEXT text @65536\n"
     "  00000000\n"
     "  line 2 word 0\n",
     "none"},
    {"labels_across_files",
     ".text\n"
     "  jmp later\n"
     "  br later\n"
     ".text @ 0x40\n"
     "later: jmp early\n"
     "early: nop\n",
     0, "", "",
     "W8 order 2 absolute\n"
     "section .TEXT text @64\n"
     "  00110000 00000010 00000000\n"
     "  reloc word 1 bits 0-7 size 1 type 2 -> early\n"
     "  label later\n"
     "  line 5 word 0\n"
     "  label early\n"
     "  line 6 word 2\n"
     "symbol later public in .TEXT @0 from prog.s\n"
     "symbol early defined in .TEXT @2 from prog.s\n",
     "W8 order 2 relocatable\n"
     "section .TEXT text @0\n"
     "  00110000 00000000 01000000 11111100\n"
     "  reloc word 1 bits 0-7 size 1 type 2 -> later\n"
     "  reloc word 3 bits 0-7 size 1 type 3 -> later\n"
     "  line 2 word 0\n"
     "  line 3 word 2\n"
     "symbol later external\n"},
    {"label_redefined",
     ".text\n"
     "L: nop\n"
     "L: halt\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 1, warnings: 0, messages: 0\n",
     "prog.s:3: Error: Label redefinition\n", "none", "none"},
    {"label_redefined_in_other_file",
     ".text @ 0\n"
     "L: nop\n"
     ".text\n"
     "L: halt\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 1, warnings: 0, messages: 0\n",
     "prog.s:4: Error: Label redefinition\n", "none", "none"},
    {"declarations_before_sections",
     ".extern ext\n"
     ".global start\n"
     ".local start\n"
     ".global start\n"
     ".text\n"
     "start: jmp ext\n",
     0, "", "", "none",
     "W8 order 2 relocatable\n"
     "section .TEXT text @0\n"
     "  00110000 00000000\n"
     "  reloc word 1 bits 0-7 size 1 type 2 -> ext\n"
     "  label start\n"
     "  line 6 word 0\n"
     "symbol start public in .TEXT @0 from prog.s\n"
     "symbol ext external\n"},
    {"declaration_inside_section",
     ".text\n"
     ".global start\n"
     "start: nop\n",
     0,
     "Warning: Declaration inside section\n"
     "Warning: Declaration inside section\n",
     "", "none",
     "W8 order 2 relocatable\n"
     "section .TEXT text @0\n"
     "  00000000\n"
     "  label start\n"
     "  line 3 word 0\n"
     "symbol start public in .TEXT @0 from prog.s\n"},
    {"public_unknown_name",
     ".global nothere\n"
     ".text\n"
     "  nop\n",
     0, "", "prog.s:1: Warning: Symbol 'nothere' is not defined\n", "none",
     "W8 order 2 relocatable\n"
     "section .TEXT text @0\n"
     "  00000000\n"
     "  line 3 word 0\n"},
    {"external_of_defined_name",
     ".text\n"
     "L: nop\n"
     ".extern L\n",
     1,
     "Warning: Declaration inside section\n"
     "Warning: Declaration inside section\n"
     "Compilation was not succesfull.\n"
     "  errors: 1, warnings: 0, messages: 0\n",
     "prog.s:3: Error: Symbol 'L' is LOCAL!\n", "none", "none"},
    {"public_of_external_name",
     ".extern X\n"
     ".global X\n"
     ".text\n"
     "  jmp X\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 1, warnings: 0, messages: 0\n",
     "prog.s:2: Error: Symbol 'X' is EXTERN!\n", "none", "none"},
    {"undefined_references",
     ".text\n"
     "  nop\n"
     "  jmp nowhere\n"
     "  br nowhere\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 2, warnings: 0, messages: 0\n",
     "prog.s:3: Error: Reference to undefined symbol 'nowhere'\n"
     "prog.s:4: Error: Reference to undefined symbol 'nowhere'\n",
     "none", "none"},
    {"external_after_use",
     ".text\n"
     "  jmp X\n"
     ".extern X\n"
     "  jmp X\n",
     1,
     "Warning: Declaration inside section\n"
     "Warning: Declaration inside section\n"
     "Compilation was not succesfull.\n"
     "  errors: 1, warnings: 0, messages: 0\n",
     "prog.s:2: Error: Reference to undefined symbol 'X'\n", "none", "none"},
    {"local_of_undefined_name",
     ".local X\n"
     ".text\n"
     "  jmp X\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 1, warnings: 0, messages: 0\n",
     "prog.s:1: Error: Reference to undefined symbol 'X'\n", "none", "none"},
    {"local_of_external_name",
     ".text\n"
     "  jmp L\n"
     ".text @ 0x100\n"
     "L: nop\n"
     ".local L\n",
     1,
     "Warning: Declaration inside section\n"
     "Warning: Declaration inside section\n"
     "Compilation was not succesfull.\n"
     "  errors: 1, warnings: 0, messages: 0\n",
     "prog.s:5: Error: Reference to undefined symbol 'L'\n", "none", "none"},
    {"descriptions_differ",
     ".text @ 0x100\n"
     "  nop\n"
     ".text @ 0x20000\n"
     "  nop\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 1, warnings: 0, messages: 0\n",
     "prog.s:3: Error: One or more sections are different from each other.\n", "none", "none"},
    {"descriptions_agree",
     ".text @ 0x100\n"
     "  nop\n"
     ".text code @ 0x200\n"
     "  halt\n",
     0, "", "",
     "W8 order 2 absolute\n"
     "section .TEXT text @256\n"
     "  00000000\n"
     "  line 2 word 0\n"
     "section .code text @512\n"
     "  11111111\n"
     "  line 4 word 0\n",
     "none"},
    {"absolute_data_before_text",
     ".data @ 0x10\n"
     "  .word 5\n"
     ".text @ 0x100\n"
     "  nop\n",
     0, "", "",
     "W8 order 2 absolute\n"
     "section .DATA data @16\n"
     "  00000101\n"
     "  line 2 word 0\n"
     "section .TEXT text @256\n"
     "  00000000\n"
     "  line 4 word 0\n",
     "none"},
    {"absolute_data_of_other_word_length",
     ".data @ 0x10\n"
     "  .word 5\n"
     ".text @ 0x30000\n"
     "  nop\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 1, warnings: 0, messages: 0\n",
     "prog.s:3: Error: One or more sections are different from each other.\n", "none", "none"},
    {"empty_absolute_data_before_wider_text",
     ".data @ 0x10\n"
     ".text @ 0x30000\n"
     "  nop\n",
     0, "", "",
     "W16 order 2 absolute\n"
     "section .DATA data @16\n"
     "section .TEXT text @196608\n"
     "  00000000\n"
     "  line 3 word 0\n",
     "none"},
    {"relocation_flag_clear",
     ".text @ 0x20000\n"
     "  br L\n"
     "L: jmp L\n",
     0, "", "",
     "W8 order 2 absolute\n"
     "section .TEXT text @131072\n"
     "  01000000 00000000 00110000 00000010\n"
     "  reloc word 1 bits 0-7 size 1 type 1 -> L\n"
     "  reloc word 3 bits 0-7 size 1 type 0 -> L\n"
     "  line 2 word 0\n"
     "  label L\n"
     "  line 3 word 2\n"
     "symbol L defined in .TEXT @2 from prog.s\n",
     "none"},
    {"word_length_16",
     ".text @ 0x30000\n"
     "  ldi r0, 1\n"
     "  jmp L\n"
     "  br L\n"
     "L: .word 7\n"
     "  nop\n",
     0, "", "",
     "W16 order 2 absolute\n"
     "section .TEXT text @196608\n"
     "  0001000000000001 0011000000000011 0100000000000000 0000000000000111 00000000\n"
     "  reloc word 1 bits 0-7 size 1 type 2 -> L\n"
     "  reloc word 2 bits 0-7 size 1 type 3 -> L\n"
     "  line 2 word 0\n"
     "  line 3 word 1\n"
     "  line 4 word 2\n"
     "  label L\n"
     "  line 5 word 3\n"
     "  line 6 word 4\n"
     "symbol L defined in .TEXT @3 from prog.s\n",
     "none"},
    {"relocatable_after_absolute_text",
     ".text @ 0x30000\n"
     "  nop\n"
     ".data\n"
     "  .word 1\n",
     0, "", "",
     "W16 order 2 absolute\n"
     "section .TEXT text @196608\n"
     "  00000000\n"
     "  line 2 word 0\n",
     "W16 order 2 relocatable\n"
     "section .DATA data @0\n"
     "  0000000000000001\n"
     "  line 4 word 0\n"},
    {"data_and_bss",
     ".data vars\n"
     "  .word -1\n"
     "  .word 0b101\n"
     ".bss\n"
     "  .space 3\n",
     0, "", "", "none",
     "W8 order 2 relocatable\n"
     "section .vars data @0\n"
     "  11111111 00000101\n"
     "  line 2 word 0\n"
     "  line 3 word 1\n"
     "section .BSS bss @0\n"
     "  00000000 00000000 00000000\n"
     "  line 5 word 0\n"},
    {"label_before_any_section", "L: nop\n", 1, "", "prog.s:1: Fatal error: Section does not create!\n", "none",
     "none"},
    {"fatal_error_after_errors",
     "bogus\n"
     "  nop\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 1, warnings: 0, messages: 0\n",
     "prog.s:1: Error: syntax error\n"
     "prog.s:2: Fatal error: Section does not create!\n",
     "none", "none"},
    {"operands_truncated",
     ".text\n"
     "  ldi r0, 300\n"
     "  addi r1, 200\n",
     0, "",
     "prog.s:2: Warning: unsigned number 300 (0x12C) does not fit into 8 bits, value was truncated to 44 (0x2C).\n"
     "prog.s:3: Warning: signed number 200 (0xC8) does not fit into 8 bits, value was truncated to 72 (0x48).\n"
     "prog.s:2: Warning: unsigned number 300 (0x12C) does not fit into 8 bits, value was truncated to 44 (0x2C).\n"
     "prog.s:3: Warning: signed number 200 (0xC8) does not fit into 8 bits, value was truncated to 72 (0x48).\n",
     "none",
     "W8 order 2 relocatable\n"
     "section .TEXT text @0\n"
     "  00010000 00101100 00100001 01001000\n"
     "  line 2 word 0\n"
     "  line 3 word 2\n"},
    {"syntax_errors",
     ".text\n"
     "  ldi r4, 1\n"
     "  foo\n"
     "  nop extra\n"
     "  ldi r0, -1\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 8, warnings: 0, messages: 0\n",
     "prog.s:2: Error: syntax error\n"
     "prog.s:3: Error: syntax error\n"
     "prog.s:4: Error: syntax error\n"
     "prog.s:5: Error: syntax error\n"
     "prog.s:2: Error: syntax error\n"
     "prog.s:3: Error: syntax error\n"
     "prog.s:4: Error: syntax error\n"
     "prog.s:5: Error: syntax error\n",
     "none", "none"},
    {"numbers_out_of_range",
     ".text\n"
     "  ldi r0, 0x100000000\n"
     ".text @ 0x80000000\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 4, warnings: 0, messages: 0\n",
     "prog.s:2: Error: number out of range\n"
     "prog.s:3: Error: number out of range\n"
     "prog.s:2: Error: number out of range\n"
     "prog.s:3: Error: number out of range\n",
     "none", "none"},
};

// Each row gives the name, the source, the expected exit status, stdout and stderr, then dumps of
// the absolute and the relocatable object file, where "none" means that file must not be written.
// Diagnostics of a line appear twice in the expected stderr, and the error counts include both
// copies (8 for the four bad lines of syntax_errors).
class ToyScenario : public testing::TestWithParam<Scenario> {};

// Worked row relocatable_only: "ldi r2, 5" gives 00010010 00000101, "addi r1, -3" gives 00100001
// 11111101, "br loop" at word 4 writes 11111110 with a type 3 relocation at word 5, and "jmp
// start" writes 00000000 with a type 2 relocation at word 7.
TEST_P(ToyScenario, AssemblesAndReloads) { ExpectAssembly(TOY_ASM_PATH, GetParam()); }

// Test names come from the row names, so each must be unique and use only letters, digits and
// underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Rows, ToyScenario, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& row) { return row.param.name; });

}  // namespace
