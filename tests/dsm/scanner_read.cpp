// Many characters read at once are those that as many calls of yylex give,
// with the data address that those calls leave, and a read stops where the
// section ends, whatever the word length, a short last word included.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "object_files.h"
#include "ortavel/scanner.h"
#include "program.h"

using dsm_test::Section;
using ObjectFile::CSection;

namespace {

// What yylex gives once the last text section is done.
constexpr int kEnd = -1;

// One call of yylex: the character or kEnd, and GetDataAddr right after it.
struct Step {
    int token;
    int address;
};

// The reference sequence, built one call at a time; its last step is kEnd, pushed before the loop
// stops.
std::vector<Step> OneByOne(const std::string& path) {
    CScanner scanner(path.c_str());
    std::vector<Step> steps;
    for (int token = 0; token != kEnd;) {
        token = scanner.yylex();
        steps.push_back({token, scanner.GetDataAddr()});
    }
    return steps;
}

// Reads of random lengths, and a call of yylex where a read gives nothing.
void ExpectReadsAsCalls(const std::vector<Section>& sections, int wordLength) {
    harness::TempDir dir;
    const std::string path = dir.file("in.obj");
    dsm_test::SaveObject(path, sections, wordLength);
    const std::vector<Step> expected = OneByOne(path);
    // Seeding with the word length gives each length its own read sizes, the same on every run, so
    // a failure repeats.
    std::mt19937 random(static_cast<unsigned>(wordLength));
    for (int round = 0; round < 20; ++round) {
        CScanner scanner(path.c_str());
        std::size_t next = 0;
        while (next < expected.size()) {
            SCOPED_TRACE("round " + std::to_string(round) + ", character " + std::to_string(next));
            // Read is asked for 1 to 40 characters at a time.
            std::string bits(1 + random() % 40, '?');
            const int read = scanner.Read(bits.data(), static_cast<int>(bits.size()));
            ASSERT_GE(read, 0);
            ASSERT_LE(static_cast<std::size_t>(read), bits.size());
            // Read gives nothing before the first character and at each section end; one call of
            // yylex then steps over that point, and the last such call gives kEnd.
            if (read == 0) {
                ASSERT_EQ(scanner.yylex(), expected[next].token);
                ASSERT_EQ(scanner.GetDataAddr(), expected[next].address);
                ++next;
                continue;
            }
            // Read never delivers kEnd itself, so a read stays short of the last expected step.
            ASSERT_LE(next + static_cast<std::size_t>(read), expected.size() - 1);
            for (int i = 0; i < read; ++i) ASSERT_EQ(bits[static_cast<std::size_t>(i)], expected[next + i].token);
            next += static_cast<std::size_t>(read);
            // After a read the data address is the one the matching run of calls would have left.
            ASSERT_EQ(scanner.GetDataAddr(), expected[next - 1].address);
        }
    }
}

// First has 43 bits, so words of 3, 8, 16 and 17 leave a short last word; the data section is
// skipped, the empty text section gives no characters and third gives one.
TEST(ScannerRead, ManyCharactersAsManyCallsGive) {
    const std::vector<Section> sections = {
        {CSection::stText, "first", 100, "0001001011110000101100111000111100001111010"},
        {CSection::stData, "data", 0, "11111111"},
        {CSection::stText, "empty", 300, nullptr},
        {CSection::stText, "second", 500, "1100101011111110000000011"},
        {CSection::stText, "third", 900, "1"},
    };
    for (int wordLength : {1, 3, 8, 16, 17}) {
        SCOPED_TRACE("words of " + std::to_string(wordLength));
        ExpectReadsAsCalls(sections, wordLength);
    }
}

// One section of 8 bits: after the first yylex a read takes the other 7 and stops at the section's
// end, and only yylex gives kEnd.
TEST(ScannerRead, NothingBeforeTheFirstCharacterNorAfterTheEnd) {
    harness::TempDir dir;
    dsm_test::SaveObject(dir.file("in.obj"), {{CSection::stText, "t", 4, "10101010"}});
    CScanner scanner(dir.file("in.obj").c_str());
    char bits[16];
    EXPECT_EQ(scanner.Read(bits, 16), 0);
    EXPECT_EQ(scanner.yylex(), '1');
    EXPECT_EQ(scanner.Read(bits, 16), 7);
    EXPECT_EQ(std::string(bits, 7), "0101010");
    EXPECT_EQ(scanner.Read(bits, 16), 0);
    EXPECT_EQ(scanner.yylex(), kEnd);
    EXPECT_EQ(scanner.Read(bits, 16), 0);
}

}  // namespace
