// The tools of descriptions from tests/cases whose operands are choices of
// names: sixteen registers as a SWITCH of names in three places of five
// instructions (named5.vesk), and codings whose fixed bits cross, separated
// by a coding tried before both (cross3.vesk). Every register of every
// instruction assembles to its word and is listed by its name.
#include <gtest/gtest.h>

#include <string>

#include "object_files.h"
#include "objectfile/object_file.h"
#include "objectfile/section.h"
#include "objectfile/section_data.h"
#include "program.h"

namespace {

// The digits of the first text section of an object file.
std::string CodeOf(const std::string& path) {
    ObjectFile::CObjectFile file(0, ObjectFile::boNotSet, true);
    file.LoadFile(path);
    for (int i = 0; i < file.SectionsCount(); ++i) {
        ObjectFile::CSection* section = file.GetSection(i);
        if (section->GetType() != ObjectFile::CSection::stText) continue;
        std::string digits;
        for (int w = 0; w < section->SectionDataCount(); ++w) digits += section->GetSectionData()->Word(w);
        return digits;
    }
    return "";
}

std::string Binary(unsigned value, int bits) {
    std::string digits;
    for (int i = bits - 1; i >= 0; --i) digits += (value >> i & 1u) ? '1' : '0';
    return digits;
}

// The listing's instruction texts, one a line, without framing and addresses.
std::string Texts(const std::string& listing) {
    std::string texts;
    for (std::size_t at = 0; at < listing.size();) {
        const std::size_t end = listing.find('\n', at);
        const std::string line = listing.substr(at, end - at);
        const std::size_t tab = line.find('\t');
        if (line.compare(0, 2, "0x") == 0 && tab != std::string::npos) texts += line.substr(tab + 1) + "\n";
        at = end == std::string::npos ? listing.size() : end + 1;
    }
    return texts;
}

TEST(CaseTools, SixteenNamedRegistersInEveryPlaceOfFiveInstructions) {
    const char* const names[] = {"r0", "r1", "r2",  "r3",  "r4",  "r5", "r6", "r7",
                                 "r8", "r9", "r10", "r11", "r12", "sp", "lr", "pc"};
    std::string program = ".text\n";
    std::string texts;
    std::string words;
    for (unsigned op = 1; op <= 5; ++op) {
        for (unsigned d = 0; d < 16; ++d) {
            // Each register once in each place of each instruction.
            const unsigned a = (d + 5) % 16, b = (d + 11) % 16;
            const std::string text = "op" + std::to_string(op) + " " + names[d] + ", " + names[a] + ", " + names[b];
            program += "    " + text + "\n";
            texts += text + "\n";
            words += Binary(op, 8) + Binary(d, 4) + Binary(a, 4) + Binary(b, 4) + Binary(0, 12);
        }
    }
    harness::TempDir dir;
    dir.write("prog.s", program);
    harness::Result assembled = harness::run(NAMED5_ASM_PATH, {"-i", "prog.s", "-o", "prog"}, dir.path());
    ASSERT_EQ(assembled.status, 0) << assembled.err;
    EXPECT_EQ(CodeOf(dir.file("prog.rel")), words);
    harness::Result listed = harness::run(NAMED5_DSM_PATH, {"-i", "prog.rel", "-o", "stdout"}, dir.path());
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(Texts(listed.out), texts);
}

// 11 is c, tried first as it fixes both bits that a and b fix one of; 10 is
// a, 01 is b, and 00 matches nothing. a and b with the other bit set are
// words of c.
TEST(CaseTools, CodingsThatCrossAreSeparatedByOneTriedBeforeBoth) {
    harness::TempDir dir;
    dir.write("prog.s", ".text\n    c 5\n    a 0, 63\n    b 0, 1\n    a 1, 2\n    b 1, 3\n");
    harness::Result assembled = harness::run(CROSS3_ASM_PATH, {"-i", "prog.s", "-o", "prog"}, dir.path());
    ASSERT_EQ(assembled.status, 0) << assembled.err;
    EXPECT_EQ(CodeOf(dir.file("prog.rel")),
              "11000101"
              "10111111"
              "01000001"
              "11000010"
              "11000011");
    dsm_test::SaveObject(dir.file("code.obj"), {{ObjectFile::CSection::stText, "t", 0,
                                                 "11000101"
                                                 "10111111"
                                                 "01000001"
                                                 "00111111"
                                                 "11000010"}});
    harness::Result listed = harness::run(CROSS3_DSM_PATH, {"-i", "code.obj", "-o", "stdout"}, dir.path());
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(Texts(listed.out), "c 5\na 0, 63\nb 0, 1\n.word 0x3F\nc 2\n");
}

// Two codings of one syntax: each word lists under the syntax of its own
// coding, and a word of neither is data.
TEST(CaseTools, TwoCodingsOfOneSyntaxListAlike) {
    harness::TempDir dir;
    dsm_test::SaveObject(dir.file("code.obj"), {{ObjectFile::CSection::stText, "t", 0,
                                                 "00000011"
                                                 "00011111"
                                                 "00100000"}});
    harness::Result listed = harness::run(SAME_CODINGS_DSM_PATH, {"-i", "code.obj", "-o", "stdout"}, dir.path());
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(Texts(listed.out), "ld 3\nld 15\n.word 0x20\n");
}

}  // namespace
