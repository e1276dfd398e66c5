// The assembler generated from examples/loadstore.vesk through veskc, run on
// programs of its instruction set. The expected words follow from its CODING
// sections (d, s, t registers, i immediates, o offsets, a addresses):
//   add/sub/and/or/xor/slt/sll/srl d, s, t   0000 fff ddd sss ttt   f = 000 .. 111 in that order
//   addi d, s, #S    0001 ddd sss iiiiii      ld d, #S(s)   0101 ddd sss oooooo
//   andi d, s, #U    0010 ddd sss iiiiii      st d, #S(s)   0110 ddd sss oooooo
//   ori d, s, #U     0011 ddd sss iiiiii      lui d, #X     0100 ddd iiiiiiiii
//   beq/bne/blt s, t, sym   0111/1000/1001 sss ttt oooooo   o = target - CURRENT_ADDRESS - 1
//   jmp/jal sym      1010/1011 aaaaaaaaaaaa   jr s          1100 sss 000000000
//   nop              1111 0000 0000 0000      halt          1111 1111 1111 1111
// Addresses 0 to 4095 are the 16-bit program memory, 8192 to 12287 an 8-bit RAM.
#include <gtest/gtest.h>

#include "object_dump.h"
#include "objectfile/object_file.h"
#include "objectfile/relocation.h"
#include "objectfile/section.h"
#include "objectfile/symbol.h"
#include "program.h"

namespace {

const AssemblyScenario kScenarios[] = {
    // Every instruction, in a section placed at 0x100: an absolute field
    // holds its symbol's address, a relative one the distance.
    {"every_instruction_at_an_address",
     "        .text @ 0x100\n"
     "start:  add r1, r2, r3\n"
     "        sub r4, r5, r6\n"
     "        and r7, r0, r1\n"
     "        or r1, r1, r1\n"
     "        xor r2, r3, r4\n"
     "        slt r3, r4, r5\n"
     "        sll r5, r6, r7\n"
     "        srl r6, r7, r0\n"
     "        addi r1, r2, -5\n"
     "        addi r3, r3, 31\n"
     "        andi r4, r5, 63\n"
     "        ori r6, r7, 0\n"
     "        lui r2, 0x1FF\n"
     "        ld r1, 4(r2)\n"
     "        st r1, -4(r2)\n"
     "loop:   beq r1, r2, loop\n"
     "        bne r3, r4, end\n"
     "        blt r5, r6, start\n"
     "        jmp spin\n"
     "        jal start\n"
     "        jr r7\n"
     "spin:   jmp spin\n"
     "end:    nop\n"
     "        halt\n",
     0, "", "",
     "W16 order 2 absolute\n"
     "section .TEXT text @256\n"
     "  0000000001010011 0000001100101110 0000010111000001 0000011001001001 0000100010011100 0000101011100101 "
     "0000110101110111 0000111110111000 0001001010111011 0001011011011111 0010100101111111 0011110111000000 "
     "0100010111111111 0101001010000100 0110001010111100 0111001010111111 1000011100000101 1001101110101110 "
     "1010000100010101 1011000100000000 1100111000000000 1010000100010101 1111000000000000 1111111111111111\n"
     "  reloc word 15 bits 0-5 size 1 type 3 -> loop\n"
     "  reloc word 16 bits 0-5 size 1 type 3 -> end\n"
     "  reloc word 17 bits 0-5 size 1 type 3 -> start\n"
     "  reloc word 18 bits 0-11 size 1 type 2 -> spin\n"
     "  reloc word 19 bits 0-11 size 1 type 2 -> start\n"
     "  reloc word 21 bits 0-11 size 1 type 2 -> spin\n"
     "  label start\n"
     "  line 2 word 0\n"
     "  line 3 word 1\n"
     "  line 4 word 2\n"
     "  line 5 word 3\n"
     "  line 6 word 4\n"
     "  line 7 word 5\n"
     "  line 8 word 6\n"
     "  line 9 word 7\n"
     "  line 10 word 8\n"
     "  line 11 word 9\n"
     "  line 12 word 10\n"
     "  line 13 word 11\n"
     "  line 14 word 12\n"
     "  line 15 word 13\n"
     "  line 16 word 14\n"
     "  label loop\n"
     "  line 17 word 15\n"
     "  line 18 word 16\n"
     "  line 19 word 17\n"
     "  line 20 word 18\n"
     "  line 21 word 19\n"
     "  line 22 word 20\n"
     "  label spin\n"
     "  line 23 word 21\n"
     "  label end\n"
     "  line 24 word 22\n"
     "  line 25 word 23\n"
     "symbol start defined in .TEXT @0 from prog.s\n"
     "symbol loop defined in .TEXT @15 from prog.s\n"
     "symbol end defined in .TEXT @22 from prog.s\n"
     "symbol spin defined in .TEXT @21 from prog.s\n",
     "none"},
    // No section at an address: the relocatable file takes the program
    // memory's words, so a 12-bit field to an external fits one word.
    {"relocatable_without_an_absolute_section",
     "        .extern helper\n"
     "        .global main\n"
     "main:   jal helper\n"
     "        beq r0, r0, main\n"
     "        jmp main\n"
     "        .word 0x1234\n",
     0, "", "", "none",
     "W16 order 2 relocatable\n"
     "section .TEXT text @0\n"
     "  1011000000000000 0111000000111110 1010000000000000 0001001000110100\n"
     "  reloc word 0 bits 0-11 size 1 type 2 -> helper\n"
     "  reloc word 1 bits 0-5 size 1 type 3 -> main\n"
     "  reloc word 2 bits 0-11 size 1 type 2 -> main\n"
     "  label main\n"
     "  line 3 word 0\n"
     "  line 4 word 1\n"
     "  line 5 word 2\n"
     "  line 6 word 3\n"
     "symbol main public in .TEXT @0 from prog.s\n"
     "symbol helper external\n"},
    // Data in the 8-bit RAM takes the file's 16-bit words, with a warning.
    {"data_in_a_memory_of_other_words",
     "        .text @ 0\n"
     "        ld r1, 0(r2)\n"
     "        .data table @ 0x2000\n"
     "        .word 0x7F\n"
     "        .data rom @ 0x200\n"
     "        .word 1\n",
     0, "",
     "prog.s:3: Warning: The section at 0x2000 lies in a memory of 8-bit words; the object file holds 16-bit "
     "words\n",
     "W16 order 2 absolute\n"
     "section .TEXT text @0\n"
     "  0101001010000000\n"
     "  line 2 word 0\n"
     "section .table data @8192\n"
     "  0000000001111111\n"
     "  line 4 word 0\n"
     "section .rom data @512\n"
     "  0000000000000001\n"
     "  line 6 word 0\n",
     "none"},
    // Each diagnostic at its line; no file after errors.
    {"errors",
     "        .text @ 0\n"
     "near:   beq r1, r2, far\n"
     "        mul r1, r2, r3\n"
     "        .space 100\n"
     "far:    bne r1, r2, near\n"
     "        blt r1, r2, far\n"
     "        addi r1, r2, 40\n"
     "        jmp 0x1000\n"
     "x:      foo\n"
     "        beq r1, r2\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 5, warnings: 2, messages: 0\n",
     "prog.s:2: Error: A relative distance of 100 words does not fit into the 6-bit field, which holds -32 to 31\n"
     "prog.s:3: Error: Unknown instruction 'mul'\n"
     "prog.s:5: Error: A relative distance of -102 words does not fit into the 6-bit field, which holds -32 to 31\n"
     "prog.s:7: Warning: signed number 40 (0x28) does not fit into 6 bits, value was truncated to 8 (0x8).\n"
     "prog.s:8: Warning: unsigned number 4096 (0x1000) does not fit into 12 bits, value was truncated to 0 "
     "(0x0).\n"
     "prog.s:9: Error: Unknown instruction 'foo'\n"
     "prog.s:10: Error: syntax error, unexpected end of line, expecting \",\"\n",
     "none", "none"},
    // A statement that ends in a syntax error still reports the registers
    // before the error that do not fit, as a whole statement would.
    {"syntax_errors_after_registers_that_do_not_fit",
     "        .text @ 0\n"
     "        add r9, r1\n"
     "        ld r9, 4(r1\n"
     "        add r12345678901, r1\n"
     "        add r1, r2, r9\n"
     "        beq r1, r9\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 5, warnings: 4, messages: 0\n",
     "prog.s:2: Warning: unsigned number 9 (0x9) does not fit into 3 bits, value was truncated to 1 (0x1).\n"
     "prog.s:2: Error: syntax error, unexpected end of line, expecting \",\"\n"
     "prog.s:3: Warning: unsigned number 9 (0x9) does not fit into 3 bits, value was truncated to 1 (0x1).\n"
     "prog.s:3: Error: syntax error, unexpected end of line, expecting \")\"\n"
     "prog.s:4: Error: The number does not fit into 32 bits\n"
     "prog.s:4: Error: syntax error, unexpected end of line, expecting \",\"\n"
     "prog.s:5: Warning: unsigned number 9 (0x9) does not fit into 3 bits, value was truncated to 1 (0x1).\n"
     "prog.s:6: Warning: unsigned number 9 (0x9) does not fit into 3 bits, value was truncated to 1 (0x1).\n"
     "prog.s:6: Error: syntax error, unexpected end of line, expecting \",\"\n",
     "none", "none"},
    // A register's digits after its word: nine summed as they are scanned,
    // ten and more read as a number, with its range.
    {"register_digits_short_and_long",
     "        .text @ 0\n"
     "        add r000000001, r0000000002, r3\n"
     "        sub r1234567890, r4, r5\n",
     0, "",
     "prog.s:3: Warning: unsigned number 1234567890 (0x499602D2) does not fit into 3 bits, value was truncated to 2 "
     "(0x2).\n",
     "W16 order 2 absolute\n"
     "section .TEXT text @0\n"
     "  0000000001010011 0000001010100101\n"
     "  line 2 word 0\n"
     "  line 3 word 1\n",
     "none"},
    // andi and ori, ld and st, nop and halt are each one shape, whose
    // mnemonics the grammar reads as one token: messages name them as written.
    {"shape_mnemonics",
     "        .text @ 0\n"
     "        ori r1, r2, r9\n"
     "        nop andi\n"
     "        st r1, 5(r2), 1\n"
     "        ld r1, x(r2)\n"
     "        halt r1\n",
     1,
     "Compilation was not succesfull.\n"
     "  errors: 5, warnings: 0, messages: 0\n",
     "prog.s:2: Error: Operand 'r9' of 'ori' matches none of its forms\n"
     "prog.s:3: Error: syntax error, unexpected \"andi\", expecting end of line\n"
     "prog.s:4: Error: syntax error, unexpected \",\", expecting end of line\n"
     "prog.s:5: Error: Operand 'x(r2)' of 'ld' matches none of its forms\n"
     "prog.s:6: Error: syntax error, unexpected \"r\", expecting end of line\n",
     "none", "none"},
};

class LoadStoreAssembler : public ::testing::TestWithParam<AssemblyScenario> {};

TEST_P(LoadStoreAssembler, AssemblesIntoObjectFiles) { ExpectAssembly(LOADSTORE_ASM_PATH, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Programs, LoadStoreAssembler, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<AssemblyScenario>& param) { return param.param.name; });

// A program that applies the relocations of an absolute file writes a symbol's
// value (its section's address plus its word address) into a field without
// the relative bit: the assembler wrote just that. A relative field holds the
// distance from the next instruction.
TEST(LoadStoreAssembler, RelocationsOfAnAbsoluteFileChangeNoWord) {
    harness::TempDir dir;
    dir.write("prog.s",
              "        .text @ 0x100\n"
              "        nop\n"
              "back:   jmp ahead\n"
              "        beq r1, r1, back\n"
              "        .text @ 0x300\n"
              "ahead:  jal back\n"
              "        bne r1, r2, ahead\n");
    harness::Result r = harness::run(LOADSTORE_ASM_PATH, {"-i", "prog.s", "-o", "prog"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ObjectFile::CObjectFile file(0, ObjectFile::boNotSet, true);
    file.LoadFile(dir.file("prog.abs"));
    const struct {
        int section;
        int relocation;
        int value;
    } kFields[] = {{0, 0, 0x300}, {0, 1, -2}, {1, 0, 0x101}, {1, 1, -2}};
    for (const auto& f : kFields) {
        ObjectFile::CSection* section = file.GetSection(f.section);
        ObjectFile::CRelocation* relocation = section->GetRelocation(f.relocation);
        ObjectFile::CSymbol* symbol = relocation->GetSymbol();
        ASSERT_NE(symbol, nullptr);
        int field = section->GetRelocData(relocation);
        if (relocation->GetType() & 1) {
            int width = relocation->GetAddressHighBit() - relocation->GetAddressLowBit() + 1;
            if (field >> (width - 1) & 1) field -= 1 << width;
            EXPECT_EQ(field, symbol->GetMemoryAddress() - relocation->GetMemoryAddress() - 1);
        } else {
            EXPECT_EQ(field, symbol->GetSection()->GetMemoryAddress() + symbol->GetMemoryAddress());
        }
        EXPECT_EQ(field, f.value);
    }
}

// The map counts bytes, so the 4096 16-bit words of prog take its addresses
// 0 to 0x1FFF two each: the 4096th word from 0 is the last that fits.
TEST(LoadStoreAssembler, ProgramMemoryEndsAtItsLastWord) {
    for (const int words : {4096, 4097}) {
        SCOPED_TRACE(words);
        harness::TempDir dir;
        std::string source = "        .text @ 0\n";
        for (int word = 0; word < words; ++word) source += "        nop\n";
        dir.write("prog.s", source);
        harness::Result r = harness::run(LOADSTORE_ASM_PATH, {"-i", "prog.s", "-o", "prog"}, dir.path());
        if (words == 4096) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "prog.s:4098: Error: This line reaches 0x2001, past the end of its memory at 0x1FFF\n");
        }
    }
}

}  // namespace
