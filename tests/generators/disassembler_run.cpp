// The disassemblers generated from tiny.xml, from the examples and from
// edges.vesk, run on the object files that the generated assemblers write: the
// listing byte for byte, bits that match no instruction, the round trip back
// through the assembler, and the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "full_device.h"
#include "object_files.h"
#include "objectfile/object_file.h"
#include "objectfile/section.h"
#include "objectfile/section_data.h"
#include "program.h"

namespace {

struct ListingCase {
    const char* name;
    const char* assembler;
    const char* disassembler;
    const char* source;
    const char* object;  // the file of the assembler's output that is disassembled
    const char* listing;
};

// Every instruction form of both sets, signed and unsigned fields, relative
// branches both ways, symbol operands (a label and a number), and words of
// data that match no instruction between the instructions.
const ListingCase kCases[] = {
    {"tiny_absolute", TINY_ASM_PATH, TINY_DSM_PATH,
     "        .text code @ 0x10\n"
     "start:  LDI R1, 0x2A\n"
     "        ADD R2, R1, -3\n"
     "        ADD R3, R0, 127\n"
     "loop:   BR loop\n"
     "        BR start\n"
     "        BR fwd\n"
     "        JMP fwd\n"
     "        JMP 0x20\n"
     "        MOV R3, R2\n"
     "        MOV R0, 200\n"
     "        .word 0x7\n"
     "        .word 0xF000\n"
     "fwd:    NOP\n",
     "prog.abs",
     "Begin section: .code\n"
     "0x10\tLDI R1, 0x2A\n"
     "0x11\tADD R2, R1, -3\n"
     "0x12\tADD R3, R0, 127\n"
     "0x13\tBR 0x13\n"
     "0x14\tBR 0x10\n"
     "0x15\tBR 0x1C\n"
     "0x16\tJMP 0x1C\n"
     "0x17\tJMP 0x20\n"
     "0x18\tMOV R3, R2\n"
     "0x19\tMOV R0, 200\n"
     "0x1A\t.word 0x7\n"
     "0x1B\t.word 0xF000\n"
     "0x1C\tNOP\n"
     "End section: .code\n"},
    // Without an address the file still has the program memory's 16-bit words.
    {"tiny_relocatable", TINY_ASM_PATH, TINY_DSM_PATH,
     "        NOP\n"
     "here:   JMP here\n"
     "        .word -1\n"
     "        .word 0x7F\n"
     "        BR here\n"
     "        MOV R1,R2\n"
     "        ADD R0, R0, -128\n"
     "        .word 0x30      ; a jump without its target at the end of the section\n"
     "        .data\n"
     "        .word 0\n"
     "        .text second\n"
     "        LDI R3, 0\n",
     "prog.rel",
     "Begin section: .TEXT\n"
     "0x0\tNOP\n"
     "0x1\tJMP 0x1\n"
     "0x2\t.word 0xFFFF\n"
     "0x3\t.word 0x7F\n"
     "0x4\tBR 0x1\n"
     "0x5\tMOV R1, R2\n"
     "0x6\tADD R0, R0, -128\n"
     "0x7\t.word 0x30\n"
     "End section: .TEXT\n"
     "Begin section: .second\n"
     "0x0\tLDI R3, 0x0\n"
     "End section: .second\n"},
    {"example", EXAMPLE_ASM_PATH, EXAMPLE_DSM_PATH,
     "        .text @ 0\n"
     "start:  lda r1\n"
     "        add r2\n"
     "        add # -3\n"
     "        sub # 127\n"
     "        mov r3, r1\n"
     "        sta r4\n"
     "loop:   b 0, loop\n"
     "        b 15, start\n"
     "        .word 0x7000\n"
     "        b 1, end\n"
     "end:    nop\n",
     "prog.abs",
     "Begin section: .TEXT\n"
     "0x0\tlda r1\n"
     "0x1\tadd r2\n"
     "0x2\tadd # -3\n"
     "0x3\tsub # 127\n"
     "0x4\tmov r3, r1\n"
     "0x5\tsta r4\n"
     "0x6\tb 0, 0x6\n"
     "0x7\tb 15, 0x0\n"
     "0x8\t.word 0x7000\n"
     "0x9\tb 1, 0xA\n"
     "0xA\tnop\n"
     "End section: .TEXT\n"},
    // Symbol operands as addresses of the memory, in a section placed at 0x100.
    {"loadstore", LOADSTORE_ASM_PATH, LOADSTORE_DSM_PATH,
     "        .text @ 0x100\n"
     "start:  add r1, r2, r3\n"
     "        addi r1, r2, -5\n"
     "        andi r4, r5, 63\n"
     "        lui r2, 0x1FF\n"
     "        ld r1, 4(r2)\n"
     "        st r1, -4(r2)\n"
     "loop:   beq r1, r2, loop\n"
     "        bne r3, r4, end\n"
     "        blt r5, r6, start\n"
     "        jmp end\n"
     "        jal 0x100\n"
     "        jr r7\n"
     "        .word 0xD000\n"
     "end:    nop\n"
     "        halt\n",
     "prog.abs",
     "Begin section: .TEXT\n"
     "0x100\tadd r1, r2, r3\n"
     "0x101\taddi r1, r2, -5\n"
     "0x102\tandi r4, r5, 63\n"
     "0x103\tlui r2, 0x1FF\n"
     "0x104\tld r1, 4 (r2)\n"
     "0x105\tst r1, -4 (r2)\n"
     "0x106\tbeq r1, r2, 0x106\n"
     "0x107\tbne r3, r4, 0x10D\n"
     "0x108\tblt r5, r6, 0x100\n"
     "0x109\tjmp 0x10D\n"
     "0x10A\tjal 0x100\n"
     "0x10B\tjr r7\n"
     "0x10C\t.word 0xD000\n"
     "0x10D\tnop\n"
     "0x10E\thalt\n"
     "End section: .TEXT\n"},
    // Registers written as words that the syntax spells and as a pattern;
    // tst's operand with a value that none of its words codes is data.
    {"spelled_words", EDGES_ASM_PATH, EDGES_DSM_PATH,
     "        .text @ 0\n"
     "        tst r17\n"
     "        tst r16\n"
     "        tst r5\n"
     "        add r16, r17\n"
     "        add r1, r23\n"
     "        ldi r23, 200\n"
     "        ld r17, X+\n"
     "        ld r3, -X\n"
     "        ld r0, Z\n"
     "        nop\n"
     "        .word 0x12\n",
     "prog.abs",
     "Begin section: .TEXT\n"
     "0x0\ttst r17\n"
     "0x1\ttst r16\n"
     "0x2\ttst r5\n"
     "0x3\tadd r16, r17\n"
     "0x4\tadd r1, r23\n"
     "0x5\tldi r23, 200\n"
     "0x6\tld r17, X+\n"
     "0x7\tld r3, -X\n"
     "0x8\tld r0, Z\n"
     "0x9\tnop\n"
     "0xA\t.word 0x12\n"
     "End section: .TEXT\n"},
    // An offset written with its sign in the place of the "+" before it, as
    // it is listed, and an address stored low byte first.
    {"offsets_and_low_bytes", PREFIX_ASM_PATH, PREFIX_DSM_PATH,
     "        .text @ 0\n"
     "        at (x-3)\n"
     "        at (x+5)\n"
     "        at (x+-8)\n"
     "        at (x-0)\n"
     "        jp 0x1234\n"
     "        mv 6\n",
     "prog.abs",
     "Begin section: .TEXT\n"
     "0x0\tat (x-3)\n"
     "0x1\tat (x+5)\n"
     "0x2\tat (x-8)\n"
     "0x3\tat (x+0)\n"
     "0x4\tjp 0x1234\n"
     "0x7\tmv 0x6\n"
     "End section: .TEXT\n"},
};

harness::Result Assemble(const std::string& assembler, const harness::TempDir& dir, const std::string& source,
                         const std::string& output) {
    dir.write(output + ".s", source);
    harness::Result r = harness::run(assembler, {"-i", output + ".s", "-o", output}, dir.path());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    return r;
}

// The listing as a source again: no framing lines, no address column, and
// the section directive of the original (its first line) in front.
std::string SourceOf(const std::string& listing, const std::string& sectionDirective) {
    std::istringstream lines(listing);
    std::string source = sectionDirective + "\n";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Begin section: ", 0) == 0 || line.rfind("End section: ", 0) == 0) continue;
        source += line.substr(line.find('\t') + 1) + "\n";
    }
    return source;
}

// Name, type, address and words of every section.
std::string SectionData(const std::string& path) {
    ObjectFile::CObjectFile file(0, ObjectFile::boNotSet, true);
    file.LoadFile(path);
    std::string text = "W" + std::to_string(file.GetWordLength()) + "\n";
    for (int i = 0; i < file.SectionsCount(); ++i) {
        ObjectFile::CSection* section = file.GetSection(i);
        text += section->GetName() + " " + std::to_string(section->GetType()) + " @" +
                std::to_string(section->GetMemoryAddress()) + ":";
        if (ObjectFile::CSectionData* data = section->GetSectionData())
            for (int w = 0; w < data->Count(); ++w) text += " " + std::string(data->Word(w));
        text += "\n";
    }
    return text;
}

class Disassembler : public ::testing::TestWithParam<ListingCase> {};

TEST_P(Disassembler, ListsTheObjectFile) {
    const ListingCase& c = GetParam();
    harness::TempDir dir;
    Assemble(c.assembler, dir, c.source, "prog");
    harness::Result r = harness::run(c.disassembler, {"-i", c.object, "-o", "stdout"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.listing);
    harness::Result toFile = harness::run(c.disassembler, {"-i", c.object, "-o", "prog.lst"}, dir.path());
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(dir.read("prog.lst"), c.listing);
}

INSTANTIATE_TEST_SUITE_P(Programs, Disassembler, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ListingCase>& param) { return param.param.name; });

// Assembling the listing again gives the same section data.
TEST(DisassemblerRoundTrip, ListingAssemblesToTheSameCode) {
    for (const ListingCase* c : {&kCases[0], &kCases[2], &kCases[3], &kCases[4], &kCases[5]}) {
        SCOPED_TRACE(c->name);
        harness::TempDir dir;
        Assemble(c->assembler, dir, c->source, "prog");
        harness::Result listing = harness::run(c->disassembler, {"-i", "prog.abs", "-o", "stdout"}, dir.path());
        ASSERT_EQ(listing.status, 0);
        const std::string source = c->source;
        Assemble(c->assembler, dir, SourceOf(listing.out, source.substr(0, source.find('\n'))), "again");
        EXPECT_EQ(SectionData(dir.file("again.abs")), SectionData(dir.file("prog.abs")));
    }
}

// Programs without any section at an address: the relocatable file's listing,
// each section directive made from its framing line, assembles to the same words.
TEST(DisassemblerRoundTrip, RelocatableListingAssemblesToTheSameCode) {
    const struct {
        const char* name;
        const char* assembler;
        const char* disassembler;
        const char* source;
    } kPrograms[] = {
        {"tiny", TINY_ASM_PATH, TINY_DSM_PATH,
         "        NOP\n"
         "here:   JMP here\n"
         "        BR here\n"
         "        MOV R1,R2\n"
         "        ADD R0, R0, -128\n"
         "        .text second\n"
         "        LDI R3, 0\n"
         "        BR 0x0\n"},
        {"accumulator", EXAMPLE_ASM_PATH, EXAMPLE_DSM_PATH,
         "start:  lda r1\n"
         "        add # -3\n"
         "loop:   b 0, loop\n"
         "        b 1, start\n"
         "        .text more\n"
         "        mov r3, r1\n"
         "        b 15, fwd\n"
         "fwd:    nop\n"},
        {"loadstore", LOADSTORE_ASM_PATH, LOADSTORE_DSM_PATH,
         "        .extern helper\n"
         "main:   jal helper\n"
         "        beq r0, r0, main\n"
         "        jmp main\n"
         "        ld r1, -1(r7)\n"
         "        .text other\n"
         "        bne r1, r2, 0x0\n"
         "        halt\n"},
        // Opcodes in the low bits, and store offsets over two fields.
        {"rv32i", RV32I_ASM_PATH, RV32I_DSM_PATH,
         "        add x1, x2, x3\n"
         "        sw x31, -2048(x0)\n"
         "        sb x5, 2047(x6)\n"
         "        .text other\n"
         "        fence iorw, r\n"
         "        srai x31, x1, 31\n"
         "        jalr x0, -1(x1)\n"},
        // A split register, a split port, and jump and call addresses over two fields.
        {"avr", AVR_ASM_PATH, AVR_DSM_PATH,
         "top:    add r0, r31\n"
         "        in r31, 0x3f\n"
         "        jmp top\n"
         "        call 0x3fffff\n"
         "        brne top\n"
         "        .text other\n"
         "        sts 0xffff, r1\n"
         "        ld r2, -Y\n"},
    };
    for (const auto& p : kPrograms) {
        SCOPED_TRACE(p.name);
        harness::TempDir dir;
        Assemble(p.assembler, dir, p.source, "prog");
        ASSERT_FALSE(dir.exists("prog.abs"));
        harness::Result listing = harness::run(p.disassembler, {"-i", "prog.rel", "-o", "stdout"}, dir.path());
        ASSERT_EQ(listing.status, 0);
        std::istringstream lines(listing.out);
        std::string source;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("End section: ", 0) == 0) continue;
            if (line.rfind("Begin section: .", 0) == 0)
                source += ".text " + line.substr(std::string("Begin section: .").size()) + "\n";
            else
                source += line.substr(line.find('\t') + 1) + "\n";
        }
        Assemble(p.assembler, dir, source, "again");
        EXPECT_EQ(SectionData(dir.file("again.rel")), SectionData(dir.file("prog.rel"))) << source;
    }
}

// Shapes the tiny assembler does not write: framing of sections without
// code, data sections left out, instructions that begin inside a word, and
// the padding of a short last word, which is not code.
TEST(DisassemblerObjectFiles, SectionsAndWordsOfAnyShape) {
    using ObjectFile::CSection;
    harness::TempDir dir;
    dsm_test::SaveObject(dir.file("words16.obj"),
                         {{CSection::stText, "a", 0x20,
                           "0000000000000000"
                           "1111"},
                          {CSection::stData, "d", 0, "0011000000000101"},
                          {CSection::stText, "e", 0, nullptr},
                          {CSection::stText, "b", 0, "0011000000000101"}},
                         16);
    harness::Result r = harness::run(TINY_DSM_PATH, {"-i", "words16.obj", "-o", "stdout"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Begin section: a\n0x20\tNOP\n0x21\t.word 0xF000\nEnd section: a\n"
              "Begin section: e\nEnd section: e\n"
              "Begin section: b\n0x0\tJMP 0x5\nEnd section: b\n");
    // The jump begins in the second word, at its fifth bit.
    dsm_test::SaveObject(dir.file("words12.obj"),
                         {{CSection::stText, "c", 0,
                           "0000000000000000"
                           "0011000000000101"
                           "0101000100000000"}},
                         12);
    r = harness::run(TINY_DSM_PATH, {"-i", "words12.obj", "-o", "stdout"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Begin section: c\n0x0\tNOP\n0x1\tJMP 0x5\n0x2\tMOV R0, R1\nEnd section: c\n");
}

// Any bits in any word length give a listing: every line an address and a
// text, instructions and data words covering the section to its end.
TEST(DisassemblerObjectFiles, AnyBitsGiveAListing) {
    using ObjectFile::CSection;
    harness::TempDir dir;
    std::mt19937 random(7);
    for (int wordLength : {1, 3, 8, 16, 33}) {
        SCOPED_TRACE(wordLength);
        std::string digits;
        for (int i = 0; i < 4000; ++i) digits += random() % 3 ? '0' : '1';
        dsm_test::SaveObject(dir.file("any.obj"), {{CSection::stText, "t", 5, digits.c_str()}}, wordLength);
        harness::Result r = harness::run(TINY_DSM_PATH, {"-i", "any.obj", "-o", "stdout"}, dir.path());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        std::istringstream lines(r.out);
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "Begin section: t");
        int count = 0;
        while (std::getline(lines, line) && line.rfind("0x", 0) == 0) {
            EXPECT_NE(line.find('\t'), std::string::npos) << line;
            ++count;
        }
        EXPECT_EQ(line, "End section: t");
        EXPECT_GT(count, 4000 / 16 / 2);
    }
}

TEST(DisassemblerObjectFiles, UnreadableFilesLeaveNoListing) {
    using ObjectFile::CSection;
    harness::TempDir dir;
    dsm_test::SaveObject(dir.file("wide.obj"), {{CSection::stText, "w", 0, "1"}}, 1025);
    dir.write("text.obj", "NOP\n");
    const struct {
        const char* file;
        const char* err;  // the beginning of the message
    } kFiles[] = {
        {"wide.obj",
         "wide.obj: The object file has words of 1025 bits; the disassembler reads words of at most 1024 "
         "bits\n"},
        {"text.obj", "text.obj: "},
    };
    for (const auto& f : kFiles) {
        SCOPED_TRACE(f.file);
        harness::Result r = harness::run(TINY_DSM_PATH, {"-i", f.file, "-o", "out.lst"}, dir.path());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind(f.err, 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(dir.exists("out.lst"));
    }
}

// The widest word length in a file of 81 bytes, run in the address space the
// tool service gives a tool: refused for its word length, not for memory.
TEST(DisassemblerObjectFiles, TheWidestWordsAreRefusedForTheirLength) {
    harness::TempDir dir;
    dir.write("wide.obj", harness::readFile(std::string(TEST_DATA_DIR) + "/../objectfile/widest_word.obj"));
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer's shadow memory does not fit in an address-space limit;
    // its own limit on one allocation stands in for it.
    const char* limited = "export ASAN_OPTIONS=\"$ASAN_OPTIONS:max_allocation_size_mb=1024\" && exec \"$0\" \"$@\"";
#else
    const char* limited = "ulimit -v 2097152 && exec \"$0\" \"$@\"";
#endif
    const harness::Result r =
        harness::run("/bin/sh", {"-c", limited, LOADSTORE_DSM_PATH, "-i", "wide.obj", "-o", "out.lst"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "wide.obj: The object file has words of 2147483647 bits; the disassembler reads words of at most 1024 "
              "bits\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(dir.exists("out.lst"));
}

// Runs that stop with status 1: what each prints, and that they leave the
// directory as it was (a directory or device given as the listing stays).
TEST(DisassemblerCommandLine, RunsThatFail) {
    harness::TempDir dir;
    Assemble(TINY_ASM_PATH, dir, "NOP\n", "prog");
    std::string longSource;
    for (int i = 0; i < 1000; ++i) longSource += "NOP\n";
    Assemble(TINY_ASM_PATH, dir, longSource, "long");
    ASSERT_EQ(mkdir(dir.file("taken.lst").c_str(), 0755), 0);
    const std::string device = harness::FullDevice(dir);
    const std::set<std::string> before = dir.names();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool fileLimit;        // run with the file size limit (a listing longer than it)
        std::string outStart;  // the beginning of the standard output
        std::string err;
    };
    const Case cases[] = {
        {"usage", {"-h"}, false, "General error: Usage: ", ""},
        {"no output", {"-i", "prog.abs", "x", "y"}, false, "", "No output file given (option -o).\n"},
        {"no input", {"-o", "prog.lst", "x", "y"}, false, "", "No input file given (option -i).\n"},
        {"no such directory",
         {"-i", "prog.rel", "-o", "no/prog.lst"},
         false,
         "",
         "General error: pimra_open_output(): Cant create output file: no/prog.lst.\n"},
        {"directory as the listing",
         {"-i", "prog.rel", "-o", "taken.lst"},
         false,
         "",
         "General error: pimra_open_output(): Cant create output file: taken.lst.\n"},
        {"device that takes no data",
         {"-i", "prog.rel", "-o", device},
         false,
         "",
         "Could not write the listing '" + device + "'.\n"},
        {"file size limit",
         {"-i", "long.rel", "-o", "long.lst"},
         true,
         "",
         "Could not write the listing 'long.lst'.\n"},
        {"missing input", {"-i", "none.abs", "-o", "prog.lst"}, false, "", "none.abs: File does not open\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::Result r = c.fileLimit ? harness::runWithFileLimit(TINY_DSM_PATH, c.args, dir.path())
                                        : harness::run(TINY_DSM_PATH, c.args, dir.path());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out.rfind(c.outStart, 0), 0u) << r.out;
        if (c.outStart.empty()) {
            EXPECT_EQ(r.out, "");
        }
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(dir.names(), before);
        EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken.lst")));
        EXPECT_TRUE(harness::IsFullDevice(device));
    }
    // The object file named as the listing too (here through a link) stays as it was.
    const std::string object = dir.read("prog.rel");
    std::filesystem::create_symlink("prog.rel", dir.file("link.rel"));
    harness::Result same = harness::run(TINY_DSM_PATH, {"-i", "prog.rel", "-o", "link.rel"}, dir.path());
    EXPECT_EQ(same.status, 1);
    EXPECT_EQ(same.out, "");
    EXPECT_EQ(same.err, "General error: ortavel: The output file link.rel is the input file.\n");
    EXPECT_EQ(dir.read("prog.rel"), object);
    EXPECT_TRUE(dir.exists("link.rel"));
}

}  // namespace
