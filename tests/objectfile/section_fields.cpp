// Reading and writing the value of a relocated field in the words of a section.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "model_support.h"
#include "objectfile/object_file.h"

using namespace ObjectFile;
using model_support::Thrown;
using model_support::Words;
using Strings = std::vector<std::string>;

namespace {

// Builds a field from its word address, its size in words and its bit numbers. Bits 0 to 0 of one
// word read as the whole word, and a field of several words also takes bits 0 and 0, as the cases
// below read them.
CRelocation FieldAt(int address, int size, int lowBit, int highBit) {
    CRelocation r;
    r.SetMemoryAddress(address);
    r.SetAddressSize(size);
    r.SetAddressLowBit(lowBit);
    r.SetAddressHighBit(highBit);
    return r;
}

// Three complete words of eight digits and the partial word 101.
class SectionFields : public ::testing::Test {
protected:
    // With eight-digit words the 27 digits split into 10011001, 00000000, 11111111 and the open
    // partial word 101, which word address 3 reaches.
    SectionFields() : file(8, boFirst, false), section(file.CreateSection(CSection::stText, "text")) {
        section->AddData(
            "10011001000000001111111110"
            "1",
            nullptr);
    }
    CObjectFile file;
    CSection* section;
};

TEST_F(SectionFields, Read) {
    struct Case {
        const char* field;
        CRelocation r;
        int value;
    };
    // Bit b is character 7-b, so bits 2 to 5 of 10011001 are characters 2 to 5, that is 0110,
    // which is 6. In the partial word 101 the bit numbers still count from a full word, so bits 5
    // to 7 are its characters 0 to 2, giving 5.
    const Case cases[] = {
        {"bits 2 to 5", FieldAt(0, 1, 2, 5), 6},
        {"one whole word", FieldAt(2, 1, 0, 0), 255},
        {"two whole words, the first most significant", FieldAt(1, 2, 0, 0), 255},
        {"all bits of a word", FieldAt(0, 1, 0, 7), 0x99},
        {"first characters of the partial word", FieldAt(3, 1, 5, 7), 5},
    };
    for (Case c : cases) EXPECT_EQ(section->GetRelocData(&c.r), c.value) << c.field;
}

TEST_F(SectionFields, Write) {
    struct Case {
        const char* field;
        CRelocation r;
        int value;
        Strings words;
        int reads;  // the field's digits read back as a non-negative number
    };
    // A negative value is written as the field's two's complement. -3 in four bits is 1101, which
    // goes into characters 2 to 5 of 10011001 to give 10110101 and reads back as 13. 300 is
    // 00000001 00101100 over words 1 and 2.
    const Case cases[] = {
        {"negative into bits 2 to 5", FieldAt(0, 1, 2, 5), -3, {"10110101", "00000000", "11111111", "101"}, 13},
        {"4 into three bits keeps the sign digit",
         FieldAt(1, 1, 0, 2),
         4,
         {"10011001", "00000000", "11111111", "101"},
         0},
        {"-1 into three bits", FieldAt(1, 1, 0, 2), -1, {"10011001", "00000111", "11111111", "101"}, 7},
        {"from character 1 keeps character 0", FieldAt(2, 1, 1, 6), 0, {"10011001", "00000000", "10000001", "101"}, 0},
        {"the last characters keep the ones before",
         FieldAt(0, 1, 0, 3),
         0,
         {"10010000", "00000000", "11111111", "101"},
         0},
        {"two whole words", FieldAt(1, 2, 0, 0), 300, {"10011001", "00000001", "00101100", "101"}, 300},
        {"in the partial word", FieldAt(3, 1, 6, 7), 1, {"10011001", "00000000", "11111111", "011"}, 1},
    };
    for (Case c : cases) {
        // Each case gets a new file, so every write starts from the same four words and not from
        // the previous case's result.
        CObjectFile fresh(8, boFirst, false);
        CSection* s = fresh.CreateSection(CSection::stText, "text");
        s->AddData(
            "10011001000000001111111110"
            "1",
            nullptr);
        s->SetRelocData(&c.r, c.value);
        EXPECT_EQ(Words(*s), c.words) << c.field;
        EXPECT_EQ(s->GetRelocData(&c.r), c.reads) << c.field;
    }
}

// A word kept as its digits, longer than the words kept as bits, and a word
// set to a character that is no digit take a field's digits all the same.
TEST_F(SectionFields, WriteIntoWordsNotKeptAsBits) {
    // In twenty-digit words bits 2 to 5 are characters 14 to 17. They take 1101 for -3, and the
    // other sixteen digits stay as they were.
    CObjectFile wide(20, boFirst, false);
    CSection* longWords = wide.CreateSection(CSection::stText, "text");
    longWords->AddData("11111111110000000000", nullptr);
    CRelocation low = FieldAt(0, 1, 2, 5);
    longWords->SetRelocData(&low, -3);
    EXPECT_EQ(Words(*longWords), Strings{"11111111110000110100"});

    // Word 1 now holds a character that is no digit. Writing 2 into bits 0 to 2 replaces only
    // characters 5 to 7 with 010 and leaves the x.
    section->GetSectionData()->Set(1, "0000x000");
    CRelocation beside = FieldAt(1, 1, 0, 2);
    section->SetRelocData(&beside, 2);
    EXPECT_EQ(Words(*section), (Strings{"10011001", "0000x010", "11111111", "101"}));
    EXPECT_EQ(section->GetRelocData(&beside), 2);
}

TEST_F(SectionFields, RefusedBeforeAnyDigitMoves) {
    const char* const kFormat = "invalid_format: Invalid relocation memory address format";
    const char* const kRange = "out_of_range: Relocation memory address out of range";
    struct Case {
        const char* field;
        CRelocation r;
        const char* thrown;
    };
    // A size that does not fit its bit numbers gives the format error. Every other case gives the
    // range error, among them bits beyond the word, words past the data or ending in the partial
    // word, and a size of INT_MAX.
    const Case cases[] = {
        {"two words with a bit", FieldAt(0, 2, 3, 0), kFormat},
        {"size 0", FieldAt(0, 0, 0, 0), kFormat},
        {"negative size", FieldAt(0, -1, 2, 3), kFormat},
        {"high bit past the word", FieldAt(0, 1, 0, 8), kRange},
        {"low bit above high bit", FieldAt(0, 1, 5, 2), kRange},
        {"negative low bit", FieldAt(0, 1, -1, 3), kRange},
        {"word past the data", FieldAt(4, 1, 0, 0), kRange},
        {"negative word", FieldAt(-1, 1, 1, 2), kRange},
        {"whole words past the data", FieldAt(2, 3, 0, 0), kRange},
        {"whole words ending in the partial word", FieldAt(2, 2, 0, 0), kRange},
        {"characters the partial word lacks", FieldAt(3, 1, 0, 2), kRange},
        {"a size no data holds", FieldAt(0, INT_MAX, 0, 0), kRange},
    };
    // Every refused case must leave these words unchanged, for reading and for writing alike.
    const Strings before = Words(*section);
    for (Case c : cases) {
        EXPECT_EQ(Thrown([&] { section->GetRelocData(&c.r); }), c.thrown) << c.field;
        EXPECT_EQ(Thrown([&] { section->SetRelocData(&c.r, -1); }), c.thrown) << c.field;
        EXPECT_EQ(Words(*section), before) << c.field;
    }

    // A section built directly, with no data at all, refuses even word 0.
    CSection empty(&file, CSection::stData, "empty");
    CRelocation r = FieldAt(0, 1, 0, 0);
    EXPECT_EQ(Thrown([&] { empty.GetRelocData(&r); }), kRange);
    EXPECT_EQ(Thrown([&] { empty.SetRelocData(&r, 0); }), kRange);
}

}  // namespace
