// An operand bound to two coding fields has the bits of both, the field that
// its name binds on the left holding the high bits, the one it binds on the
// right the low bits: the stores of RV32I (a 12-bit offset around the
// registers) and AVR's port addresses, split registers and 22-bit jump and call
// addresses, assembled by the tools of examples/rv32i.vesk and examples/avr.vesk,
// whose words are those of the GNU assemblers of both targets; and a 16-bit
// address stored low byte first (tests/generators/prefix.vesk's jp, as Z80's
// jp nn). A symbol over two fields is written as final, with no relocation,
// since a relocation describes one field.
#include <gtest/gtest.h>

#include "object_dump.h"

namespace {

const AssemblyScenario kRv32iScenarios[] = {
    // sw x5, 100(x6) is 06532223; the offset's extremes, and -1 in both fields.
    {"store_offsets",
     "        .text @ 0\n"
     "        sw x5, 100(x6)\n"
     "        sb x0, -2048(x31)\n"
     "        sh x31, 2047(x0)\n"
     "        sw x1, -1(x2)\n",
     0, "", "",
     "W8 order 2 absolute\n"
     "section .TEXT text @0\n"
     "  00000110 01010011 00100010 00100011 10000000 00001111 10000000 00100011 01111111 11110000 00011111 10100011 "
     "11111110 00010001 00101111 10100011\n"
     "  line 2 word 0\n"
     "  line 3 word 4\n"
     "  line 4 word 8\n"
     "  line 5 word 12\n",
     "none"},
    // The range is that of the whole 12 bits, reported once.
    {"store_offset_out_of_range",
     "        .text @ 0\n"
     "        sw x5, 2048(x6)\n",
     0, "",
     "prog.s:2: Warning: signed number 2048 (0x800) does not fit into 12 bits, value was truncated to 0 (0x0).\n",
     "W8 order 2 absolute\n"
     "section .TEXT text @0\n"
     "  00000000 01010011 00100000 00100011\n"
     "  line 2 word 0\n",
     "none"},
};

const AssemblyScenario kAvrScenarios[] = {
    {"split_fields",
     "        .text @ 0\n"
     "start:  add r0, r31\n"
     "        mul r31, r16\n"
     "        in r0, 0x3f\n"
     "        out 0x3f, r31\n"
     "        in r31, 0\n"
     "        jmp start\n"
     "        call end\n"
     "        jmp 0x3fffff\n"
     "        call 0x12345\n"
     "end:    nop\n",
     0, "", "",
     "W16 order 2 absolute\n"
     "section .TEXT text @0\n"
     "  0000111000001111 1001111111110000 1011011000001111 1011111111111111 1011000111110000 1001010000001100 "
     "0000000000000000 1001010000001110 0000000000001101 1001010111111101 1111111111111111 1001010000001111 "
     "0010001101000101 0000000000000000\n"
     "  label start\n"
     "  line 2 word 0\n"
     "  line 3 word 1\n"
     "  line 4 word 2\n"
     "  line 5 word 3\n"
     "  line 6 word 4\n"
     "  line 7 word 5\n"
     "  line 8 word 7\n"
     "  line 9 word 9\n"
     "  line 10 word 11\n"
     "  label end\n"
     "  line 11 word 13\n"
     "symbol start defined in .TEXT @0 from prog.s\n"
     "symbol end defined in .TEXT @13 from prog.s\n"
     "symbol @003FFFFF defined in .TEXT @4194303\n"
     "symbol @00012345 defined in .TEXT @74565\n",
     "none"},
    {"port_out_of_range",
     "        .text @ 0\n"
     "        in r0, 64\n",
     0, "", "prog.s:2: Warning: unsigned number 64 (0x40) does not fit into 6 bits, value was truncated to 0 (0x0).\n",
     "W16 order 2 absolute\n"
     "section .TEXT text @0\n"
     "  1011000000000000\n"
     "  line 2 word 0\n",
     "none"},
    // In a section without an address the field holds the word address in the section.
    {"relocatable_jump",
     "        nop\n"
     "back:   jmp back\n",
     0, "", "", "none",
     "W16 order 2 relocatable\n"
     "section .TEXT text @0\n"
     "  0000000000000000 1001010000001100 0000000000000001\n"
     "  line 1 word 0\n"
     "  label back\n"
     "  line 2 word 1\n"
     "symbol back defined in .TEXT @1 from prog.s\n"},
    // Nothing could put the address of a symbol of another file there later.
    {"external_jump",
     "        .extern far\n"
     "        .text @ 0\n"
     "        call far\n",
     1, "Compilation was not succesfull.\n  errors: 1, warnings: 0, messages: 0\n",
     "prog.s:3: Error: The address of 'far' is not known in this object file, and no relocation can carry it into "
     "the fields of one operand\n",
     "none", "none"},
    {"undefined_jump",
     "        .text @ 0\n"
     "        call nowhere\n",
     1, "Compilation was not succesfull.\n  errors: 1, warnings: 0, messages: 0\n",
     "prog.s:2: Error: Reference to undefined symbol 'nowhere'\n", "none", "none"},
};

// jp: 11000011 and the address, its low byte first (C3 34 12 for 0x1234);
// mv: 1010, the value's high two bits, 1, its low bit.
const AssemblyScenario kPrefixScenarios[] = {
    {"low_byte_first",
     "        .text @ 0\n"
     "        jp 0x1234\n"
     "        jp 0xff00\n"
     "here:   jp here\n"
     "        mv 5\n",
     0, "", "",
     "W8 order 2 absolute\n"
     "section .TEXT text @0\n"
     "  11000011 00110100 00010010 11000011 00000000 11111111 11000011 00000110 00000000 10101011\n"
     "  line 2 word 0\n"
     "  line 3 word 3\n"
     "  label here\n"
     "  line 4 word 6\n"
     "  line 5 word 9\n"
     "symbol @00001234 defined in .TEXT @4660\n"
     "symbol @0000FF00 defined in .TEXT @65280\n"
     "symbol here defined in .TEXT @6 from prog.s\n",
     "none"},
};

class Rv32iSplitOperands : public ::testing::TestWithParam<AssemblyScenario> {};
class AvrSplitOperands : public ::testing::TestWithParam<AssemblyScenario> {};

class PrefixSplitOperands : public ::testing::TestWithParam<AssemblyScenario> {};

TEST_P(Rv32iSplitOperands, Assemble) { ExpectAssembly(RV32I_ASM_PATH, GetParam()); }
TEST_P(PrefixSplitOperands, Assemble) { ExpectAssembly(PREFIX_ASM_PATH, GetParam()); }
TEST_P(AvrSplitOperands, Assemble) { ExpectAssembly(AVR_ASM_PATH, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Programs, Rv32iSplitOperands, ::testing::ValuesIn(kRv32iScenarios),
                         [](const ::testing::TestParamInfo<AssemblyScenario>& param) { return param.param.name; });
INSTANTIATE_TEST_SUITE_P(Programs, PrefixSplitOperands, ::testing::ValuesIn(kPrefixScenarios),
                         [](const ::testing::TestParamInfo<AssemblyScenario>& param) { return param.param.name; });
INSTANTIATE_TEST_SUITE_P(Programs, AvrSplitOperands, ::testing::ValuesIn(kAvrScenarios),
                         [](const ::testing::TestParamInfo<AssemblyScenario>& param) { return param.param.name; });

}  // namespace
