// How the generated disassembler tells instructions apart: by their fixed
// bits wherever those sit, the coding with more fixed bits first, bits that
// match nothing listed as data as long as the shortest instruction; and the
// codings that no order separates, which drovik refuses.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "object_files.h"
#include "program.h"

namespace {

// A processor of 8-bit words whose instructions are the members of one group;
// operations holds their declarations.
std::string Description(const std::string& operations, const std::string& members) {
    return "RESOURCE { PC REGISTER bit[8] pc; MEMORY bit[8] mem { SIZE(256); FLAGS(R, X); BLOCKSIZE(8, 8); }; }\n" +
           operations + "GROUP instruction = " + members +
           ";\n"
           "OPERATION insn { INSTANCE instruction; CODING { instruction }; ASSEMBLER { instruction }; }\n"
           "OPERATION main { INSTANCE insn; CODINGROOT { insn(mem[pc]); }; }\n"
           "OPERATION reset { BEHAVIOR { pc = 0; }; }\n";
}

// Runs veskc, then the generator, in dir; the generator's result.
harness::Result Generate(const std::string& generator, const std::string& description, const harness::TempDir& dir) {
    dir.write("cpu.vesk", description);
    harness::Result veskc = harness::run(VESKC_PATH, {"-i", "cpu.vesk", "-o", "cpu.xml"}, dir.path());
    EXPECT_EQ(veskc.status, 0) << veskc.out << veskc.err;
    // The leak checker is told that the coding root lives until the end (programs.cpp).
    return harness::run("/usr/bin/env", {"ASAN_OPTIONS=detect_leaks=0", generator, "-i", "cpu.xml"}, dir.path());
}

// q of sixteen operands, each 0 or 11.
std::string SixteenChoices() {
    std::string aliases, operands;
    for (int i = 0; i < 16; ++i) {
        aliases += (i ? ", o" : "o") + std::to_string(i);
        operands += " o" + std::to_string(i);
    }
    return "OPERATION p { SWITCH (v) { CASE 0: { CODING { 0b0 }; ASSEMBLER { \"a\" }; }\n"
           "  CASE 1: { CODING { 0b11 }; ASSEMBLER { \"b\" }; } } }\n"
           "OPERATION q { INSTANCE p ALIAS { " +
           aliases + " }; CODING {" + operands + " }; ASSEMBLER { \"q\"" + operands + " }; }\n";
}

struct SeparationCase {
    const char* rule;
    std::string operations;
    std::string members;
    std::string err;  // of drovik; empty when the codings are told apart
};

const SeparationCase kSeparationCases[] = {
    {"an opcode in the low bits",
     "OPERATION a { CODING { v = 0bx[4] 0b0001 }; ASSEMBLER { \"a\" #U = v }; }\n"
     "OPERATION b { CODING { v = 0bx[4] 0b0010 }; ASSEMBLER { \"b\" #U = v }; }\n",
     "a, b", ""},
    {"a longer coding that begins with a shorter one",
     "OPERATION skip { CODING { 0b0000 }; ASSEMBLER { \"skip\" }; }\n"
     "OPERATION nop { CODING { 0b00000000 }; ASSEMBLER { \"nop\" }; }\n",
     "skip, nop", ""},
    {"a special value of a field",
     "OPERATION ld { CODING { 0b0100 r = 0bx[4] }; ASSEMBLER { \"ld\" #U = r }; }\n"
     "OPERATION halt { CODING { 0b01001111 }; ASSEMBLER { \"halt\" }; }\n",
     "ld, halt", ""},
    {"two codings alike",
     "OPERATION a { CODING { 0b10 v = 0bx[6] }; ASSEMBLER { \"a\" #U = v }; }\n"
     "OPERATION b { CODING { 0b10 v = 0bx[6] }; ASSEMBLER { \"b\" #U = v }; }\n",
     "a, b", "operation 'a': its coding and the coding of 'b' fix the same bits and both accept 10xxxxxx.\n"},
    {"a longer coding whose added bits are all open",
     "OPERATION a { CODING { 0b0000 v = 0bx[4] }; ASSEMBLER { \"a\" #U = v }; }\n"
     "OPERATION b { CODING { 0b0000 }; ASSEMBLER { \"b\" }; }\n",
     "a, b", "operation 'a': its coding and the coding of 'b' fix the same bits and both accept 0000xxxx.\n"},
    {"fixed bits that cross",
     "OPERATION a { CODING { 0b1 v = 0bx[7] }; ASSEMBLER { \"a\" #U = v }; }\n"
     "OPERATION b { CODING { v = 0bx[7] 0b1 }; ASSEMBLER { \"b\" #U = v }; }\n",
     "a, b",
     "operation 'a': its coding and the coding of 'b' both accept 1xxxxxx1, and each fixes bits that the other "
     "leaves open.\n"},
    // An operand choice that codes every value of its bits is open bits of
    // the form that holds it: li is a special value of ld's operand, so it
    // is tried first.
    {"a special value of an operand choice",
     "OPERATION reg { CODING { n = 0bx[3] }; ASSEMBLER { \"r\" #U = n }; }\n"
     "OPERATION src { INSTANCE reg; SWITCH (s) { CASE 0: { CODING { 0b0 reg }; ASSEMBLER { reg }; }\n"
     "  CASE 1: { CODING { 0b1 v = 0bx[3] }; ASSEMBLER { #U = v }; } } }\n"
     "OPERATION ld { INSTANCE src; CODING { 0b0101 src }; ASSEMBLER { \"ld\" src }; }\n"
     "OPERATION li { CODING { 0b01011111 }; ASSEMBLER { \"li\" }; }\n",
     "ld, li", ""},
    // One that leaves values uncoded makes forms: ld's with the constant
    // 0b111 accepts exactly what li does.
    {"through a nested alternative",
     "OPERATION reg { CODING { n = 0bx[3] }; ASSEMBLER { \"r\" #U = n }; }\n"
     "OPERATION src { INSTANCE reg; SWITCH (s) { CASE 0: { CODING { 0b0 reg }; ASSEMBLER { reg }; }\n"
     "  CASE 1: { CODING { 0b1 0b111 }; ASSEMBLER { \"top\" }; } } }\n"
     "OPERATION ld { INSTANCE src; CODING { 0b0101 src }; ASSEMBLER { \"ld\" src }; }\n"
     "OPERATION li { CODING { 0b01011111 }; ASSEMBLER { \"li\" }; }\n",
     "ld, li", "operation 'ld': its coding and the coding of 'li' fix the same bits and both accept 01011111.\n"},
    // The codings of an operand choice are told apart in its own table.
    {"two names of one register",
     "OPERATION reg { SWITCH (n) { CASE 0: { CODING { 0b00 }; ASSEMBLER { \"r0\" }; }\n"
     "  CASE 1: { CODING { 0b00 }; ASSEMBLER { \"zero\" }; } CASE 2: { CODING { 0b01 }; ASSEMBLER { \"r1\" }; }\n"
     "  CASE 3: { CODING { 0b10 }; ASSEMBLER { \"r2\" }; } CASE 4: { CODING { 0b11 }; ASSEMBLER { \"r3\" }; } } }\n"
     "OPERATION mv { INSTANCE reg ALIAS { d, s }; CODING { 0b1010 d s }; ASSEMBLER { \"mv\" d \",\" s }; }\n",
     "mv", "operation 'reg': its alternatives 1 and 2 fix the same bits and both accept 00.\n"},
    // DD and FD, two of the 256 values of a byte, are forms: ED 72 is
    // sbc_hl's alone (Z80).
    {"a prefix that a choice of two values codes",
     "OPERATION index { SWITCH (c) { CASE 0: { CODING { 0b11011101 }; ASSEMBLER { \"ix\" }; }\n"
     "  CASE 1: { CODING { 0b11111101 }; ASSEMBLER { \"iy\" }; } } }\n"
     "OPERATION pair { SWITCH (c) { CASE 0: { CODING { 0b00 }; ASSEMBLER { \"bc\" }; }\n"
     "  CASE 1: { CODING { 0b01 }; ASSEMBLER { \"de\" }; } CASE 2: { CODING { 0b10 }; ASSEMBLER { \"hl\" }; }\n"
     "  CASE 3: { CODING { 0b11 }; ASSEMBLER { \"sp\" }; } } }\n"
     "OPERATION ld_idx { INSTANCE index; CODING { index 0b01110010 d = 0bsx[8] };\n"
     "  ASSEMBLER { \"ld\" \"(\" index \"+\" #S 0 = d \")\" \",\" \"d\" }; }\n"
     "OPERATION sbc_hl { INSTANCE pair; CODING { 0b11101101 0b01 pair 0b0010 }; ASSEMBLER { \"sbc\" \"hl\" \",\" pair "
     "}; }\n",
     "ld_idx, sbc_hl", ""},
    {"two alternatives of one operation",
     "OPERATION op { SWITCH (f) { CASE 0: { CODING { 0b0 v = 0bx[7] }; ASSEMBLER { \"p\" #U = v }; }\n"
     "  CASE 1: { CODING { v = 0bx[7] 0b1 }; ASSEMBLER { \"q\" #U = v }; } } }\n"
     "OPERATION nop { CODING { 0b11111111 }; ASSEMBLER { \"nop\" }; }\n",
     "op, nop",
     "operation 'op': its alternatives 1 and 2 both accept 0xxxxxx1, and each fixes bits that the other leaves "
     "open.\n"},
    // c is tried before a and b and accepts all that both accept.
    {"a crossing pair that a form tried before both covers",
     "OPERATION a { CODING { 0b1 p = 0bx[1] v = 0bx[6] }; ASSEMBLER { \"a\" #U = p \",\" #U = v }; }\n"
     "OPERATION b { CODING { p = 0bx[1] 0b1 v = 0bx[6] }; ASSEMBLER { \"b\" #U = p \",\" #U = v }; }\n"
     "OPERATION c { CODING { 0b11 v = 0bx[6] }; ASSEMBLER { \"c\" #U = v }; }\n",
     "a, b, c", ""},
    // d and e together cover all that a and b both accept but 1110xxxx.
    {"a crossing pair that forms tried before both cover in part",
     "OPERATION a { CODING { 0b1 p = 0bx[1] v = 0bx[6] }; ASSEMBLER { \"a\" #U = p \",\" #U = v }; }\n"
     "OPERATION b { CODING { p = 0bx[1] 0b1 v = 0bx[6] }; ASSEMBLER { \"b\" #U = p \",\" #U = v }; }\n"
     "OPERATION d { CODING { 0b110 v = 0bx[5] }; ASSEMBLER { \"d\" #U = v }; }\n"
     "OPERATION e { CODING { 0b1111 v = 0bx[4] }; ASSEMBLER { \"e\" #U = v }; }\n",
     "a, b, d, e",
     "operation 'a': its coding and the coding of 'b' both accept 11xxxxxx, and each fixes bits that the other "
     "leaves open.\n"},
    // Sixteen choices of 0 and 11, whose ways differ in length: 65536 forms
    // (none begins another), the most the disassembler takes; with z one more.
    {"as many forms as the limit", SixteenChoices(), "q", ""},
    {"more forms than the limit", SixteenChoices() + "OPERATION z { CODING { 0b10 }; ASSEMBLER { \"z\" }; }\n", "q, z",
     "operation 'instruction': its groups, SWITCH and IF structures give its instructions more than 65536 forms, "
     "more than the disassembler tells apart.\n"},
};

// The message without the file and line that every case shares.
std::string Detail(const std::string& message) {
    const std::string place = "Model file 'cpu.xml', line ";
    if (message.compare(0, place.size(), place) != 0) return message;
    return message.substr(message.find(", ", place.size()) + 2);
}

class Separation : public ::testing::TestWithParam<SeparationCase> {};

// Codings that no order separates stop drovik with one line and nothing
// written; quelmar, which tells instructions apart by their syntax, takes them.
TEST_P(Separation, CodingsAreToldApartOrRefused) {
    const SeparationCase& c = GetParam();
    harness::TempDir dir;
    harness::Result drovik = Generate(DROVIK_PATH, Description(c.operations, c.members), dir);
    EXPECT_EQ(Detail(drovik.err), c.err);
    EXPECT_EQ(drovik.status, c.err.empty() ? 0 : 1);
    EXPECT_EQ(dir.names().count("dsmparser.yy"), c.err.empty() ? 1u : 0u);
    if (c.err.find("forms") != std::string::npos) return;
    EXPECT_EQ(Generate(QUELMAR_PATH, Description(c.operations, c.members), dir).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Codings, Separation, ::testing::ValuesIn(kSeparationCases),
                         [](const ::testing::TestParamInfo<SeparationCase>& param) {
                             std::string name;
                             for (const char* c = param.param.rule; *c; ++c) name += isalnum(*c) ? *c : '_';
                             return name;
                         });

struct ListingCase {
    const char* what;
    const char* disassembler;
    const char* digits;
    const char* listing;  // between the framing lines
};

const ListingCase kListingCases[] = {
    // nop first, where it matches; skip and inc where it does not; a field
    // read where halt's fixed bits do not match. 1111 matches nothing and is
    // a word of data, as long as the shortest instruction rounded up to words.
    // mv's operand joins its two fields, the high one shifted past the one
    // bit of the low: 10 and 1 are 5, 11 and 0 are 6. An offset's sign
    // stands in the place of the "+" before it. jp's address comes low byte
    // first: C3 34 12 is jp 0x1234.
    {"prefixes", PREFIX_DSM_PATH,
     "00000011"
     "00000000"
     "01100111"
     "00110000"
     "11110000"
     "10101011"
     "10101110"
     "10110101"
     "10111101"
     "11000011"
     "00110100"
     "00010010",
     "0x0\tskip\n0x0\tinc\n0x1\tnop\n0x2\tld 0x2\n0x2\thalt\n0x3\tinc\n0x3\tskip\n0x4\t.word 0xF0\n"
     "0x5\tmv 0x5\n0x6\tmv 0x6\n0x7\tat (x+5)\n0x8\tat (x-3)\n0x9\tjp 0x1234\n"},
    // Opcodes in the low bits, four 8-bit words to an instruction: bits that
    // match nothing are four words of data, and the next instruction is looked
    // for after them, not inside them (GNU: 68027697 01b2b733 fe0000ff).
    {"rv32i", RV32I_DSM_PATH,
     "01101000000000100111011010010111"
     "11111111111111111111111111111111"
     "00000001101100101011011100110011"
     "11111110000000000000000011111111",
     "0x0\tauipc x13, 0x68027\n0x4\t.word 0xFF\n0x5\t.word 0xFF\n0x6\t.word 0xFF\n0x7\t.word 0xFF\n"
     "0x8\tsltu x14, x5, x27\n0xC\t.word 0xFE\n0xD\t.word 0x0\n0xE\t.word 0x0\n0xF\t.word 0xFF\n"},
    // AVR: dec beside sei (1001010 ddddd 1010 and 1001010001111000), a
    // two-word call whose address is split over two fields, and a register
    // over two fields written as its syntax joins it, "r" and the number
    // (objdump: add r1, r17).
    {"avr", AVR_DSM_PATH,
     "1001010001111010"
     "1001010001111000"
     "1001010111111111"
     "1111111111111111"
     "0000111000010001",
     "0x0\tdec r7\n0x1\tsei\n0x2\tcall 0x3FFFFF\n0x4\tadd r1, r17\n"},
};

TEST(InstructionForms, ListedByTheirFixedBits) {
    for (const ListingCase& c : kListingCases) {
        SCOPED_TRACE(c.what);
        harness::TempDir dir;
        const int wordLength = std::string(c.what) == "avr" ? 16 : 8;
        dsm_test::SaveObject(dir.file("code.obj"), {{ObjectFile::CSection::stText, "t", 0, c.digits}}, wordLength);
        harness::Result r = harness::run(c.disassembler, {"-i", "code.obj", "-o", "stdout"}, dir.path());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "Begin section: t\n" + std::string(c.listing) + "End section: t\n");
    }
}

}  // namespace
