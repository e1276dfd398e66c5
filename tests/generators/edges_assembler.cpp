// The assemblers generated from edges.vesk and nomap.vesk, run on sources at
// the edges of what they read and place. The expected words follow from the
// CODING sections of edges.vesk (16-bit words):
//   tst r<n>        00000000000 0 nnnn         tst r16, tst r17   00000000000 1 0000, 0001
//   add r<d>, r<s>  000011 ddddd sssss         ldi r16..r23, k    1110 uuu 0 kkkkkkkk
//   ld r<d>, X X+ -X Y Z   1001000 ddddd 1100 1101 1110 1000 0000
//   jmp sym         1100 aaaaaaaaaaaa          rjmp sym           1101 oooooooooooo
//   lds sym         1010 aaaaaaaaaaaaaaaa 000000000000 (two words)
//   bit v           0111 vvvvvvv 1010 v (v's high seven bits, then its bit 0)
//   nop             1111111111111111
// where o = target - CURRENT_ADDRESS - 1; the flash holds 0 to 0x1FFF, two
// addresses a word, the RAM of 8-bit words 0x2000 to 0x20FF. nomap.vesk has one 32-bit memory:
//   li u            0000000000000001 uuuuuuuuuuuuuuuu
#include <gtest/gtest.h>

#include "object_dump.h"

namespace {

const AssemblyScenario kScenarios[] = {
    // A word that the syntax spells is that word wherever the syntax takes
    // it; where only the pattern fits, it reads as the pattern: tst takes r16
    // and r17 as words and reads r18 as "r" 18, add reads every one as "r" and
    // its number, ldi knows them as words alone.
    {"spelled_words",
     "        .text @ 0\n"
     "        tst r17\n"
     "        tst r16\n"
     "        tst r5\n"
     "        tst r18\n"
     "        add r16, r17\n"
     "        add r1, r23\n"
     "        ldi r23, 200\n"
     "        ld r17, X+\n"
     "        ld r3, -X\n",
     0, "", "prog.s:5: Warning: unsigned number 18 (0x12) does not fit into 4 bits, value was truncated to 2 (0x2).\n",
     "W16 order 2 absolute\n"
     "section .TEXT text @0\n"
     "  0000000000010001 0000000000010000 0000000000000101 0000000000000010 0000111000010001 0000110000110111 "
     "1110111011001000 1001000100011101 1001000000111110\n"
     "  line 2 word 0\n"
     "  line 3 word 1\n"
     "  line 4 word 2\n"
     "  line 5 word 3\n"
     "  line 6 word 4\n"
     "  line 7 word 5\n"
     "  line 8 word 6\n"
     "  line 9 word 7\n"
     "  line 10 word 8\n",
     "none"},
    // A label whose address does not fit into its absolute field is an error
    // at its line; a number written for the symbol keeps the runtime's warning.
    {"label_outside_its_field",
     "        .text @ 0x1380\n"
     "        nop\n"
     "far:    nop\n"
     "        .text @ 0\n"
     "        jmp far\n"
     "        jmp 0x1381\n"
     "        jmp near\n"
     "near:   nop\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 1, warnings: 1, messages: 0\n",
     "prog.s:5: Error: The address 4993 of label 'far' does not fit into the 12-bit field, which holds 0 to 4095\n"
     "prog.s:6: Warning: unsigned number 4993 (0x1381) does not fit into 12 bits, value was truncated to 897 "
     "(0x381).\n",
     "none", "none"},
    // The highest address that fits is the label's.
    {"label_at_the_top_of_its_field",
     "        .text @ 0xFFE\n"
     "        jmp top\n"
     "top:    jmp top\n",
     0, "", "",
     "W16 order 2 absolute\n"
     "section .TEXT text @4094\n"
     "  1100111111111111 1100111111111111\n"
     "  reloc word 0 bits 0-11 size 1 type 2 -> top\n"
     "  reloc word 1 bits 0-11 size 1 type 2 -> top\n"
     "  line 2 word 0\n"
     "  label top\n"
     "  line 3 word 1\n"
     "symbol top defined in .TEXT @1 from prog.s\n",
     "none"},
    // An operand over two fields: each takes its own bits, the low field
    // bit 0 alone; a value too wide is reported once, for the whole operand.
    {"operand_over_a_field_and_a_bit",
     "        .text @ 0\n"
     "        bit 1\n"
     "        bit 0xfe\n"
     "        bit 0x81\n"
     "        bit 0x100\n",
     0, "",
     "prog.s:5: Warning: unsigned number 256 (0x100) does not fit into 8 bits, value was truncated to 0 (0x0).\n",
     "W16 order 2 absolute\n"
     "section .TEXT text @0\n"
     "  0111000000010101 0111111111110100 0111100000010101 0111000000010100\n"
     "  line 2 word 0\n"
     "  line 3 word 1\n"
     "  line 4 word 2\n"
     "  line 5 word 3\n",
     "none"},
    // A declaration counts wherever it stands, after the uses too (each one
    // after a section directive says so, once).
    {"declarations_after_the_uses",
     "        .text @ 0\n"
     "        jmp ext\n"
     "        jmp start\n"
     "start:  nop\n"
     "        .extern ext\n"
     "        .global start\n",
     0,
     "Warning: Declaration inside section\n"
     "Warning: Declaration inside section\n",
     "",
     "W16 order 2 absolute\n"
     "section .TEXT text @0\n"
     "  1100000000000000 1100000000000010 1111111111111111\n"
     "  reloc word 0 bits 0-11 size 1 type 2 -> ext\n"
     "  reloc word 1 bits 0-11 size 1 type 2 -> start\n"
     "  line 2 word 0\n"
     "  line 3 word 1\n"
     "  label start\n"
     "  line 4 word 2\n"
     "symbol ext external\n"
     "symbol start public in .TEXT @2 from prog.s\n",
     "none"},
    // What a declaration cannot change is still reported at its line.
    {"external_declaration_of_a_label",
     "        .text @ 0\n"
     "        jmp here\n"
     "here:   nop\n"
     "        .extern here\n",
     1,
     "Warning: Declaration inside section\n"
     "Compilation was not succesfull.\n"
     "  errors: 1, warnings: 0, messages: 0\n",
     "prog.s:4: Error: Symbol 'here' is LOCAL!\n", "none", "none"},
    // An operand that no form takes where the instruction takes one is named
    // with the instruction, as written; a wrong count or separator keeps the
    // parser's text, as does a statement that begins with no instruction.
    {"operands_that_fit_no_form",
     "        ld r0, W\n"
     "        ldi r8, 5\n"
     "x:      ldi foo, 1\n"
     "        add 5, r1\n"
     "        lds r1\n"
     "        add r1 r2\n"
     "        add r1,\n"
     "        nop r1\n"
     "        ld r0, X, Y\n"
     "        ldi r16 5\n"
     "        , foo\n"
     "        .extern 5\n"
     "        FOO r1\n"
     "        ld r0, r1+2  ; not a pointer\n"
     "        ldi r8 + 1, 5\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 16, warnings: 0, messages: 0\n",
     "prog.s:1: Error: Operand 'W' of 'ld' matches none of its forms\n"
     "prog.s:2: Error: Operand 'r8' of 'ldi' matches none of its forms\n"
     "prog.s:3: Error: Operand 'foo' of 'ldi' matches none of its forms\n"
     "prog.s:4: Error: Operand '5' of 'add' matches none of its forms\n"
     // A name where a symbol stands is a label, one that begins with a word too.
     "prog.s:5: Error: The object file cannot relocate the field of 'r1': a relocated field lies inside one word "
     "(not in its bit 0 alone) or covers whole words\n"
     "prog.s:6: Error: syntax error, unexpected \"r\", expecting \",\"\n"
     "prog.s:7: Error: syntax error, unexpected end of line\n"
     "prog.s:8: Error: syntax error, unexpected \"r\", expecting end of line\n"
     "prog.s:9: Error: syntax error, unexpected \",\", expecting end of line\n"
     "prog.s:10: Error: syntax error, unexpected number, expecting \",\"\n"
     "prog.s:11: Error: syntax error, unexpected \",\"\n"
     "prog.s:12: Error: syntax error, unexpected number, expecting identifier\n"
     "prog.s:13: Error: Unknown instruction 'FOO'\n"
     // The operand as written, up to the comma or the end of the statement.
     "prog.s:14: Error: Operand 'r1+2' of 'ld' matches none of its forms\n"
     "prog.s:15: Error: Operand 'r8 + 1' of 'ldi' matches none of its forms\n"
     "prog.s:5: Error: Reference to undefined symbol 'r1'\n",
     "none", "none"},
    // A section placed outside the map is an error at its directive, and so
    // is the first line of a section that goes past the end of its memory.
    {"memory_map",
     "        .text @ 0x1FFE\n"
     "        nop\n"
     "        nop\n"
     "        nop\n"
     "        nop\n"
     "        .text code @ 0x400000\n"
     "        rjmp here\n"
     "here:   nop\n"
     "        .data table @ 0x20FE\n"
     "        .space 2\n"
     "        .word 1\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 3, warnings: 1, messages: 0\n",
     "prog.s:3: Error: This line reaches 0x2001, past the end of its memory at 0x1FFF\n"
     "prog.s:6: Error: The section at 0x400000 lies outside the memory map, whose ranges are 0x0 to 0x1FFF, 0x2000 "
     "to 0x20FF\n"
     "prog.s:9: Warning: The section at 0x20FE lies in a memory of 8-bit words; the object file holds 16-bit words\n"
     "prog.s:11: Error: This line reaches 0x2100, past the end of its memory at 0x20FF\n",
     "none", "none"},
    // The last word of each memory is still in it: a 16-bit word of the flash
    // takes two addresses, one of the RAM a single one.
    {"last_words_of_the_memories",
     "        .text @ 0x1FFE\n"
     "        nop\n"
     "        .data @ 0x20FF\n"
     "        .word 7\n",
     0, "",
     "prog.s:3: Warning: The section at 0x20FF lies in a memory of 8-bit words; the object file holds 16-bit words\n",
     "W16 order 2 absolute\n"
     "section .TEXT text @8190\n"
     "  1111111111111111\n"
     "  line 2 word 0\n"
     "section .DATA data @8447\n"
     "  0000000000000111\n"
     "  line 4 word 0\n",
     "none"},
    // A symbol field that begins inside one word and ends in the next is no
    // relocation the object file can hold.
    {"field_across_words",
     "        .text @ 0\n"
     "        lds data\n"
     "        lds 0x20\n"
     "data:   nop\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 2, warnings: 0, messages: 0\n",
     "prog.s:2: Error: The object file cannot relocate the field of 'data': a relocated field lies inside one word "
     "(not in its bit 0 alone) or covers whole words\n"
     "prog.s:3: Error: The object file cannot relocate the field of '@00000020': a relocated field lies inside one "
     "word (not in its bit 0 alone) or covers whole words\n",
     "none", "none"},
};

class EdgesAssembler : public ::testing::TestWithParam<AssemblyScenario> {};

TEST_P(EdgesAssembler, AssemblesIntoObjectFiles) { ExpectAssembly(EDGES_ASM_PATH, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sources, EdgesAssembler, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<AssemblyScenario>& param) { return param.param.name; });

// Without a map every address has the program memory's 32-bit words, a
// section placed at one as much as one that is not.
TEST(NoMapAssembler, BothFilesTakeTheProgramMemorysWords) {
    ExpectAssembly(NOMAP_ASM_PATH, {"no_map",
                                    "        .text @ 0\n"
                                    "        li 5\n"
                                    "        .text\n"
                                    "        li 6\n",
                                    0, "", "",
                                    "W32 order 2 absolute\n"
                                    "section .TEXT text @0\n"
                                    "  00000000000000010000000000000101\n"
                                    "  line 2 word 0\n",
                                    "W32 order 2 relocatable\n"
                                    "section .TEXT text @0\n"
                                    "  00000000000000010000000000000110\n"
                                    "  line 4 word 0\n"});
}

// A label at the top of a section placed at the highest address has an
// address past the range of an int, and is named with it.
TEST(NoMapAssembler, ALabelPastTheRangeOfAnIntIsNamedWithItsAddress) {
    ExpectAssembly(NOMAP_ASM_PATH,
                   {"high_label",
                    "        .text @ 0x7FFFFFFF\n"
                    "        li 1\n"
                    "x:      li 2\n"
                    "        j x\n",
                    1,
                    "Compilation was not succesfull.\n"
                    "  errors: 1, warnings: 0, messages: 0\n",
                    "prog.s:4: Error: The address 2147483648 of label 'x' does not fit into the 26-bit field, which "
                    "holds 0 to 67108863\n",
                    "none", "none"});
}

}  // namespace
