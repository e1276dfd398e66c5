// The tools of the RV32I, AVR and Z80 examples against GNU binutils: every
// instruction of each subset at the edges of its operands, and a small program
// of each beside this file, assembled by GNU as and listed by objdump -d; the
// generated disassembler lists GNU's code, put into an object file of our own,
// line for line as objdump does; the generated assembler makes GNU's code of
// the same program text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gnu_listing.h"
#include "object_files.h"
#include "objectfile/object_file.h"
#include "objectfile/section.h"
#include "objectfile/section_data.h"
#include "program.h"

namespace {

using reference::Line;
using reference::Target;

using Values = std::vector<std::string>;

// One instruction at the edges of its operands: {i} in the form stands for
// operand i, which takes each value of its list in turn, so that as many rows
// are made as the longest list has values.
struct EdgeRows {
    const char* form;
    std::vector<const Values*> operands;
};

std::string Rows(const std::vector<EdgeRows>& table) {
    std::string program;
    for (const EdgeRows& rows : table) {
        std::size_t count = 1;
        for (const Values* values : rows.operands) count = std::max(count, values->size());
        for (std::size_t k = 0; k < count; ++k) {
            std::string row = rows.form;
            for (std::size_t i = 0; i < rows.operands.size(); ++i) {
                const Values& values = *rows.operands[i];
                const std::string mark = "{" + std::to_string(i) + "}";
                row.replace(row.find(mark), mark.size(), values[(k + i) % values.size()]);
            }
            program += "        " + row + "\n";
        }
    }
    return program;
}

const Values kX = {"x0", "x31", "x1", "x16"};
const Values kImm12 = {"-2048", "2047", "0", "-1", "1"};
const Values kShift = {"0", "31", "1", "16"};
const Values kUpper = {"0x0", "0xfffff", "0x1", "0x80000"};
const Values kFenceSets = {"w", "r", "rw", "o", "ow", "or", "orw", "i", "iw", "ir", "irw", "io", "iow", "ior", "iorw"};

const std::vector<EdgeRows> kRv32iRows = {
    {"add {0}, {1}, {2}", {&kX, &kX, &kX}},
    {"sub {0}, {1}, {2}", {&kX, &kX, &kX}},
    {"sll {0}, {1}, {2}", {&kX, &kX, &kX}},
    {"slt {0}, {1}, {2}", {&kX, &kX, &kX}},
    {"sltu {0}, {1}, {2}", {&kX, &kX, &kX}},
    {"xor {0}, {1}, {2}", {&kX, &kX, &kX}},
    {"srl {0}, {1}, {2}", {&kX, &kX, &kX}},
    {"sra {0}, {1}, {2}", {&kX, &kX, &kX}},
    {"or {0}, {1}, {2}", {&kX, &kX, &kX}},
    {"and {0}, {1}, {2}", {&kX, &kX, &kX}},
    {"addi {0}, {1}, {2}", {&kX, &kX, &kImm12}},
    {"slti {0}, {1}, {2}", {&kX, &kX, &kImm12}},
    {"sltiu {0}, {1}, {2}", {&kX, &kX, &kImm12}},
    {"xori {0}, {1}, {2}", {&kX, &kX, &kImm12}},
    {"ori {0}, {1}, {2}", {&kX, &kX, &kImm12}},
    {"andi {0}, {1}, {2}", {&kX, &kX, &kImm12}},
    {"slli {0}, {1}, {2}", {&kX, &kX, &kShift}},
    {"srli {0}, {1}, {2}", {&kX, &kX, &kShift}},
    {"srai {0}, {1}, {2}", {&kX, &kX, &kShift}},
    {"lb {0}, {1}({2})", {&kX, &kImm12, &kX}},
    {"lh {0}, {1}({2})", {&kX, &kImm12, &kX}},
    {"lw {0}, {1}({2})", {&kX, &kImm12, &kX}},
    {"lbu {0}, {1}({2})", {&kX, &kImm12, &kX}},
    {"lhu {0}, {1}({2})", {&kX, &kImm12, &kX}},
    {"sb {0}, {1}({2})", {&kX, &kImm12, &kX}},
    {"sh {0}, {1}({2})", {&kX, &kImm12, &kX}},
    {"sw {0}, {1}({2})", {&kX, &kImm12, &kX}},
    {"jalr {0}, {1}({2})", {&kX, &kImm12, &kX}},
    {"lui {0}, {1}", {&kX, &kUpper}},
    {"auipc {0}, {1}", {&kX, &kUpper}},
    {"fence {0}, {1}", {&kFenceSets, &kFenceSets}},
    {"ecall", {}},
    {"ebreak", {}},
};

// Registers other than zero, which the compressed forms leave to hints, by
// their ABI names; immediates inside 6 signed bits and just outside them.
// Beside a1 as the source, which none of them is, and an immediate other
// than 0, GNU as has no compressed form of addi and add.
const Values kCompressedX = {"a0", "t6", "ra", "s1"};
const Values kSixBits = {"31", "32", "-32", "-33", "0", "1", "-1", "2047", "-2048"};
const Values kNonZero = {"31", "32", "-32", "-33", "1", "-1", "2047", "-2048"};

const Values kR = {"r0", "r31", "r1", "r16", "r15"};
// Registers beside the pointers: X, Y and Z are r26 to r31.
const Values kPointerR = {"r0", "r25", "r1", "r16"};
const Values kHigh = {"r16", "r31", "r17", "r24"};
const Values kPairs = {"r0", "r30", "r2", "r16"};
const Values kWordPairs = {"r24", "r26", "r28", "r30"};
const Values kByte = {"0", "255", "0x80", "0x7f", "1"};
const Values kSix = {"0", "63", "1", "32"};
const Values kPort5 = {"0", "31", "1", "16"};
const Values kBit = {"0", "7", "1", "4"};
const Values kData = {"0", "0xffff", "0x100", "0x8000"};

// The instructions whose operands are numbers and registers r0 .. r31.
const std::vector<EdgeRows> kAvrRows = {
    {"cpc {0}, {1}", {&kR, &kR}},
    {"sbc {0}, {1}", {&kR, &kR}},
    {"add {0}, {1}", {&kR, &kR}},
    {"cpse {0}, {1}", {&kR, &kR}},
    {"cp {0}, {1}", {&kR, &kR}},
    {"sub {0}, {1}", {&kR, &kR}},
    {"adc {0}, {1}", {&kR, &kR}},
    {"and {0}, {1}", {&kR, &kR}},
    {"eor {0}, {1}", {&kR, &kR}},
    {"or {0}, {1}", {&kR, &kR}},
    {"mov {0}, {1}", {&kR, &kR}},
    {"mul {0}, {1}", {&kR, &kR}},
    {"com {0}", {&kR}},
    {"neg {0}", {&kR}},
    {"swap {0}", {&kR}},
    {"inc {0}", {&kR}},
    {"asr {0}", {&kR}},
    {"lsr {0}", {&kR}},
    {"ror {0}", {&kR}},
    {"dec {0}", {&kR}},
    {"push {0}", {&kR}},
    {"pop {0}", {&kR}},
    {"bld {0}, {1}", {&kR, &kBit}},
    {"bst {0}, {1}", {&kR, &kBit}},
    {"sbrc {0}, {1}", {&kR, &kBit}},
    {"sbrs {0}, {1}", {&kR, &kBit}},
    {"in {0}, {1}", {&kR, &kSix}},
    {"out {0}, {1}", {&kSix, &kR}},
    {"cbi {0}, {1}", {&kPort5, &kBit}},
    {"sbic {0}, {1}", {&kPort5, &kBit}},
    {"sbi {0}, {1}", {&kPort5, &kBit}},
    {"sbis {0}, {1}", {&kPort5, &kBit}},
    {"lds {0}, {1}", {&kR, &kData}},
    {"sts {0}, {1}", {&kData, &kR}},
    {"ld {0}, X", {&kPointerR}},
    {"ld {0}, X+", {&kPointerR}},
    {"ld {0}, -X", {&kPointerR}},
    {"ld {0}, Y", {&kPointerR}},
    {"ld {0}, Y+", {&kPointerR}},
    {"ld {0}, -Y", {&kPointerR}},
    {"ld {0}, Z", {&kPointerR}},
    {"ld {0}, Z+", {&kPointerR}},
    {"ld {0}, -Z", {&kPointerR}},
    {"st X, {0}", {&kPointerR}},
    {"st X+, {0}", {&kPointerR}},
    {"st -X, {0}", {&kPointerR}},
    {"st Y, {0}", {&kPointerR}},
    {"st Y+, {0}", {&kPointerR}},
    {"st -Y, {0}", {&kPointerR}},
    {"st Z, {0}", {&kPointerR}},
    {"st Z+, {0}", {&kPointerR}},
    {"st -Z, {0}", {&kPointerR}},
    {"lpm {0}, Z", {&kPointerR}},
    {"lpm {0}, Z+", {&kPointerR}},
    {"sec", {}},
    {"sez", {}},
    {"sen", {}},
    {"sev", {}},
    {"ses", {}},
    {"seh", {}},
    {"set", {}},
    {"sei", {}},
    {"clc", {}},
    {"clz", {}},
    {"cln", {}},
    {"clv", {}},
    {"cls", {}},
    {"clh", {}},
    {"clt", {}},
    {"cli", {}},
    {"nop", {}},
    {"ijmp", {}},
    {"icall", {}},
    {"ret", {}},
    {"reti", {}},
    {"sleep", {}},
    {"break", {}},
    {"wdr", {}},
    {"lpm", {}},
    {"spm", {}},
};

// The instructions whose registers are the names of a field of their own
// (r16 .. r31, the pairs): the generated assembler reads such a name as "r"
// and a number, which these fields do not take, so only the disassembler is
// compared on them until the assembler reads the spelt-out word.
const std::vector<EdgeRows> kAvrRegisterNameRows = {
    {"cpi {0}, {1}", {&kHigh, &kByte}},      {"sbci {0}, {1}", {&kHigh, &kByte}},
    {"subi {0}, {1}", {&kHigh, &kByte}},     {"ori {0}, {1}", {&kHigh, &kByte}},
    {"andi {0}, {1}", {&kHigh, &kByte}},     {"ldi {0}, {1}", {&kHigh, &kByte}},
    {"movw {0}, {1}", {&kPairs, &kPairs}},   {"muls {0}, {1}", {&kHigh, &kHigh}},
    {"adiw {0}, {1}", {&kWordPairs, &kSix}}, {"sbiw {0}, {1}", {&kWordPairs, &kSix}},
};

// RV32I's add and addi with the ABI register names, each name in each place.
const Values kAbiNames = {"zero", "ra", "sp", "gp", "tp",  "t0",  "t1", "t2", "s0", "s1", "a0",
                          "a1",   "a2", "a3", "a4", "a5",  "a6",  "a7", "s2", "s3", "s4", "s5",
                          "s6",   "s7", "s8", "s9", "s10", "s11", "t3", "t4", "t5", "t6"};
const Values kAbiNamesAfter = {"t6", "zero", "ra", "sp", "gp", "tp",  "t0",  "t1", "t2", "s0", "s1",
                               "a0", "a1",   "a2", "a3", "a4", "a5",  "a6",  "a7", "s2", "s3", "s4",
                               "s5", "s6",   "s7", "s8", "s9", "s10", "s11", "t3", "t4", "t5"};
const std::vector<EdgeRows> kAbiNameAddRows = {{"add {0}, {1}, {2}", {&kAbiNames, &kAbiNamesAfter, &kAbiNames}}};
const std::vector<EdgeRows> kAbiNameAddiRows = {{"addi {0}, {1}, {2}", {&kAbiNames, &kAbiNamesAfter, &kImm12}}};

// The AVR subset whose immediate instructions take r16 .. r31 as a group of
// operations, each register in each place, beside instructions of r0 .. r31.
const Values kEveryHigh = {"r16", "r17", "r18", "r19", "r20", "r21", "r22", "r23",
                           "r24", "r25", "r26", "r27", "r28", "r29", "r30", "r31"};
const Values kEveryHighAfter = {"r31", "r16", "r17", "r18", "r19", "r20", "r21", "r22",
                                "r23", "r24", "r25", "r26", "r27", "r28", "r29", "r30"};
const std::vector<EdgeRows> kAvrGroupRows = {
    {"cpi {0}, {1}", {&kEveryHigh, &kByte}},
    {"sbci {0}, {1}", {&kEveryHigh, &kByte}},
    {"subi {0}, {1}", {&kEveryHigh, &kByte}},
    {"ori {0}, {1}", {&kEveryHigh, &kByte}},
    {"andi {0}, {1}", {&kEveryHigh, &kByte}},
    {"ldi {0}, {1}", {&kEveryHigh, &kByte}},
    {"muls {0}, {1}", {&kEveryHigh, &kEveryHighAfter}},
    {"add {0}, {1}", {&kR, &kR}},
    {"mul {0}, {1}", {&kR, &kR}},
    {"swap {0}", {&kR}},
    {"bst {0}, {1}", {&kR, &kBit}},
    {"sei", {}},
};

const Values kZ80R = {"b", "c", "d", "e", "h", "l", "a"};
const Values kZ80Pairs = {"bc", "de", "hl", "sp"};
const Values kZ80StackPairs = {"bc", "de", "hl", "af"};
const Values kZ80IxPairs = {"bc", "de", "ix", "sp"};
const Values kZ80IyPairs = {"bc", "de", "iy", "sp"};
const Values kZ80Index = {"ix", "iy"};
const Values kZ80Byte = {"0", "0xff", "0x80", "0x7f", "1"};
// With their signs, as (ix+d) is written: (ix+0), (ix-128).
const Values kZ80Displacement = {"+0", "+127", "-128", "+1", "-1", "+64"};
const Values kZ80Word = {"0x0000", "0xffff", "0x1234", "0x8000", "0x00ff"};
const Values kZ80Bit = {"0", "7", "1", "4", "2"};
const Values kZ80Conditions = {"nz", "z", "nc", "c", "po", "pe", "p", "m"};
const Values kZ80Alu = {"add a,", "adc a,", "sub", "sbc a,", "and", "xor", "or", "cp"};
const Values kZ80Shifts = {"rlc", "rrc", "rl", "rr", "sla", "sra", "srl"};
const Values kZ80BitOps = {"bit", "res", "set"};
const Values kZ80InterruptModes = {"0", "1", "2"};
const Values kZ80Restarts = {"0x00", "0x08", "0x10", "0x18", "0x20", "0x28", "0x30", "0x38"};

// Every form of the Z80 subset, the prefixed ones with both index registers.
const std::vector<EdgeRows> kZ80Rows = {
    {"ld {0}, {1}", {&kZ80R, &kZ80R}},
    {"ld {0}, {1}", {&kZ80R, &kZ80Byte}},
    {"ld {0}, (hl)", {&kZ80R}},
    {"ld {0}, ({1}{2})", {&kZ80R, &kZ80Index, &kZ80Displacement}},
    {"ld (hl), {0}", {&kZ80R}},
    {"ld ({0}{1}), {2}", {&kZ80Index, &kZ80Displacement, &kZ80R}},
    {"ld (hl), {0}", {&kZ80Byte}},
    {"ld ({0}{1}), {2}", {&kZ80Index, &kZ80Displacement, &kZ80Byte}},
    {"ld a, ({0})", {&kZ80Word}},
    {"ld ({0}), a", {&kZ80Word}},
    {"ld a, (bc)", {}},
    {"ld a, (de)", {}},
    {"ld (bc), a", {}},
    {"ld (de), a", {}},
    {"ld a, i", {}},
    {"ld a, r", {}},
    {"ld i, a", {}},
    {"ld r, a", {}},
    {"ld {0}, {1}", {&kZ80Pairs, &kZ80Word}},
    {"ld {0}, {1}", {&kZ80Index, &kZ80Word}},
    {"ld {0}, ({1})", {&kZ80Pairs, &kZ80Word}},
    {"ld {0}, ({1})", {&kZ80Index, &kZ80Word}},
    {"ld ({0}), {1}", {&kZ80Word, &kZ80Pairs}},
    {"ld ({0}), {1}", {&kZ80Word, &kZ80Index}},
    {"ld sp, hl", {}},
    {"ld sp, {0}", {&kZ80Index}},
    {"push {0}", {&kZ80StackPairs}},
    {"push {0}", {&kZ80Index}},
    {"pop {0}", {&kZ80StackPairs}},
    {"pop {0}", {&kZ80Index}},
    {"ex de, hl", {}},
    {"ex af, af'", {}},
    {"exx", {}},
    {"ex (sp), hl", {}},
    {"ex (sp), {0}", {&kZ80Index}},
    {"ldi", {}},
    {"ldir", {}},
    {"ldd", {}},
    {"lddr", {}},
    {"cpi", {}},
    {"cpir", {}},
    {"cpd", {}},
    {"cpdr", {}},
    {"{0} {1}", {&kZ80Alu, &kZ80R}},
    {"{0} {1}", {&kZ80Alu, &kZ80Byte}},
    {"{0} (hl)", {&kZ80Alu}},
    {"{0} ({1}{2})", {&kZ80Alu, &kZ80Index, &kZ80Displacement}},
    {"inc {0}", {&kZ80R}},
    {"inc (hl)", {}},
    {"inc ({0}{1})", {&kZ80Index, &kZ80Displacement}},
    {"dec {0}", {&kZ80R}},
    {"dec (hl)", {}},
    {"dec ({0}{1})", {&kZ80Index, &kZ80Displacement}},
    {"daa", {}},
    {"cpl", {}},
    {"neg", {}},
    {"ccf", {}},
    {"scf", {}},
    {"nop", {}},
    {"halt", {}},
    {"di", {}},
    {"ei", {}},
    {"im {0}", {&kZ80InterruptModes}},
    {"add hl, {0}", {&kZ80Pairs}},
    {"adc hl, {0}", {&kZ80Pairs}},
    {"sbc hl, {0}", {&kZ80Pairs}},
    {"add ix, {0}", {&kZ80IxPairs}},
    {"add iy, {0}", {&kZ80IyPairs}},
    {"inc {0}", {&kZ80Pairs}},
    {"inc {0}", {&kZ80Index}},
    {"dec {0}", {&kZ80Pairs}},
    {"dec {0}", {&kZ80Index}},
    {"rlca", {}},
    {"rla", {}},
    {"rrca", {}},
    {"rra", {}},
    {"{0} {1}", {&kZ80Shifts, &kZ80R}},
    {"{0} (hl)", {&kZ80Shifts}},
    {"{0} ({1}{2})", {&kZ80Shifts, &kZ80Index, &kZ80Displacement}},
    {"rld", {}},
    {"rrd", {}},
    {"{0} {1}, {2}", {&kZ80BitOps, &kZ80Bit, &kZ80R}},
    {"{0} {1}, (hl)", {&kZ80BitOps, &kZ80Bit}},
    {"{0} {1}, ({2}{3})", {&kZ80BitOps, &kZ80Bit, &kZ80Index, &kZ80Displacement}},
    {"jp {0}", {&kZ80Word}},
    {"jp {0}, {1}", {&kZ80Conditions, &kZ80Word}},
    {"call {0}", {&kZ80Word}},
    {"call {0}, {1}", {&kZ80Conditions, &kZ80Word}},
    {"jp (hl)", {}},
    {"jp ({0})", {&kZ80Index}},
    {"ret", {}},
    {"ret {0}", {&kZ80Conditions}},
    {"reti", {}},
    {"retn", {}},
    {"rst {0}", {&kZ80Restarts}},
    {"in a, ({0})", {&kZ80Byte}},
    {"in {0}, (c)", {&kZ80R}},
    {"out ({0}), a", {&kZ80Byte}},
    {"out (c), {0}", {&kZ80R}},
    {"ini", {}},
    {"inir", {}},
    {"ind", {}},
    {"indr", {}},
    {"outi", {}},
    {"otir", {}},
    {"outd", {}},
    {"otdr", {}},
};

struct Reference {
    const char* name;
    Target target;
    int wordLength;
    const char* assembler;
    const char* disassembler;  // null: the assembler alone is compared
    std::string program;
    // How objdump lists RISC-V code: registers by number and no other names
    // of instructions, as the RV32I example writes them, by default.
    std::vector<std::string> riscvOptions = {"-M", "numeric,no-aliases"};
    // The RISC-V extensions that GNU as assembles for.
    const char* march = "rv32i";
};

bool GnuInstalled(Target target) {
    if (target == Target::kRv32i) return RISCV_AS[0] && RISCV_OBJDUMP[0];
    if (target == Target::kZ80) return Z80_AS[0] && Z80_OBJDUMP[0];
    return AVR_AS[0] && AVR_LD[0] && AVR_OBJDUMP[0];
}

// GNU's listing of the program: assembled without relaxation (RISC-V) and, for
// AVR, linked at 0 so that jumps and calls hold their targets.
std::string GnuListing(const Reference& r, const harness::TempDir& dir) {
    auto run = [&](const char* tool, const std::vector<std::string>& args) {
        harness::Result result = harness::run(tool, args, dir.path());
        EXPECT_EQ(result.status, 0) << tool << "\n" << result.err;
        return result.out;
    };
    if (r.target == Target::kRv32i) {
        run(RISCV_AS, {std::string("-march=") + r.march, "-mno-relax", "prog.s", "-o", "prog.o"});
        std::vector<std::string> options = {"-d"};
        options.insert(options.end(), r.riscvOptions.begin(), r.riscvOptions.end());
        options.push_back("prog.o");
        return run(RISCV_OBJDUMP, options);
    }
    if (r.target == Target::kZ80) {
        run(Z80_AS, {"prog.s", "-o", "prog.o"});
        return run(Z80_OBJDUMP, {"-d", "prog.o"});
    }
    run(AVR_AS, {"-mmcu=atmega2560", "prog.s", "-o", "prog.o"});
    run(AVR_LD, {"-mavr6", "-Ttext=0", "prog.o", "-o", "prog.elf"});
    return run(AVR_OBJDUMP, {"-d", "prog.elf"});
}

std::string Code(const std::vector<Line>& lines) {
    std::string digits;
    for (const Line& line : lines) digits += line.m_sWords;
    return digits;
}

// The words of the first text section of an object file, as one string of digits.
std::string CodeOf(const std::string& path) {
    ObjectFile::CObjectFile file(0, ObjectFile::boNotSet, true);
    file.LoadFile(path);
    std::string digits;
    for (int i = 0; i < file.SectionsCount(); ++i) {
        ObjectFile::CSection* section = file.GetSection(i);
        if (section->GetType() != ObjectFile::CSection::stText) continue;
        const ObjectFile::CSectionData* data = section->GetSectionData();
        for (int w = 0; data && w < data->Count(); ++w) digits += data->Word(w);
        break;
    }
    return digits;
}

class GnuReference : public ::testing::TestWithParam<Reference> {};

TEST_P(GnuReference, ListsAndAssemblesAsGnuDoes) {
    const Reference& r = GetParam();
    if (!GnuInstalled(r.target)) GTEST_SKIP() << "GNU binutils of the target are not installed (scripts/deps)";
    harness::TempDir dir;
    dir.write("prog.s", r.program);
    const std::vector<Line> gnu = reference::ReadGnuListing(GnuListing(r, dir), r.target);
    ASSERT_FALSE(gnu.empty());

    // The disassembler on GNU's code.
    if (r.disassembler) {
        dsm_test::SaveObject(dir.file("gnu.obj"), {{ObjectFile::CSection::stText, "t", 0, Code(gnu).c_str()}},
                             r.wordLength);
        harness::Result listed = harness::run(r.disassembler, {"-i", "gnu.obj", "-o", "stdout"}, dir.path());
        ASSERT_EQ(listed.status, 0) << listed.err;
        const std::vector<Line> ours = reference::ReadOurListing(listed.out);
        EXPECT_EQ(ours.size(), gnu.size());
        for (std::size_t i = 0; i < std::min(ours.size(), gnu.size()); ++i) {
            SCOPED_TRACE("GNU: " + gnu[i].m_sText);
            EXPECT_EQ(ours[i].m_nAddress, gnu[i].m_nAddress);
            EXPECT_EQ(ours[i].m_sText, gnu[i].m_sText);
        }
    }

    // The assembler on the same program text, instruction by instruction.
    harness::Result assembled = harness::run(r.assembler, {"-i", "prog.s", "-o", "prog"}, dir.path());
    ASSERT_EQ(assembled.status, 0) << assembled.err;
    const std::string code = CodeOf(dir.file("prog.rel"));
    EXPECT_EQ(code.size(), Code(gnu).size());
    std::size_t at = 0;
    for (const Line& line : gnu) {
        EXPECT_EQ(code.substr(at, line.m_sWords.size()), line.m_sWords) << "GNU: " << line.m_sText;
        at += line.m_sWords.size();
    }
}

std::string ProgramFile(const char* name) { return harness::readFile(std::string(TEST_DATA_DIR) + "/" + name); }

const Reference kReferences[] = {
    {"rv32i_edges", Target::kRv32i, 8, RV32I_ASM_PATH, RV32I_DSM_PATH, "        .text\n" + Rows(kRv32iRows)},
    {"rv32i_program", Target::kRv32i, 8, RV32I_ASM_PATH, RV32I_DSM_PATH, ProgramFile("rv32i.s")},
    {"avr_edges", Target::kAvr, 16, AVR_ASM_PATH, AVR_DSM_PATH, "        .text\n" + Rows(kAvrRows)},
    {"avr_register_names", Target::kAvr, 16, AVR_ASM_PATH, AVR_DSM_PATH,
     "        .text\n" + Rows(kAvrRegisterNameRows)},
    {"avr_program", Target::kAvr, 16, AVR_ASM_PATH, AVR_DSM_PATH, ProgramFile("avr.s")},
    // The ABI names, as objdump lists them by default; objdump's default
    // names addi by other instructions (add with a number, li, mv, nop),
    // so addi is compared with those names alone left out.
    {"abinames_add",
     Target::kRv32i,
     8,
     ABINAMES_ASM_PATH,
     ABINAMES_DSM_PATH,
     "        .text\n" + Rows(kAbiNameAddRows),
     {}},
    {"abinames_addi",
     Target::kRv32i,
     8,
     ABINAMES_ASM_PATH,
     ABINAMES_DSM_PATH,
     "        .text\n" + Rows(kAbiNameAddiRows),
     {"-M", "no-aliases"}},
    {"avr_group_registers", Target::kAvr, 16, AVR_GROUP_ASM_PATH, AVR_GROUP_DSM_PATH,
     "        .text\n" + Rows(kAvrGroupRows)},
    {"z80_edges", Target::kZ80, 8, Z80_ASM_PATH, Z80_DSM_PATH, "        .text\n" + Rows(kZ80Rows)},
    {"z80_program", Target::kZ80, 8, Z80_ASM_PATH, Z80_DSM_PATH, ProgramFile("z80.s")},
    // One text, two instructions: the compressed one where its fields hold
    // the operands, as GNU as for rv32ic chooses; c.li takes -32 to 31.
    {"rv32ic_first_that_fits",
     Target::kRv32i,
     8,
     COMPRESSED_ASM_PATH,
     nullptr,
     "        .text\n" + Rows({{"addi {0}, zero, {1}", {&kCompressedX, &kSixBits}},
                               {"addi {0}, a1, {1}", {&kCompressedX, &kNonZero}},
                               {"add {0}, zero, {1}", {&kCompressedX, &kCompressedX}},
                               {"add {0}, a1, {1}", {&kCompressedX, &kCompressedX}}}),
     {},
     "rv32ic"},
};

INSTANTIATE_TEST_SUITE_P(Targets, GnuReference, ::testing::ValuesIn(kReferences),
                         [](const ::testing::TestParamInfo<Reference>& param) { return param.param.name; });

}  // namespace
