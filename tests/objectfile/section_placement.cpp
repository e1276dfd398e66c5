// Placing the relocated fields of a coding: from digit positions in the coding
// to a word address, a size in words and bit numbers (bit b is character W-1-b).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_support.h"
#include "objectfile/object_file.h"

using namespace ObjectFile;
using model_support::Field;
using model_support::Thrown;
using model_support::Words;
using Strings = std::vector<std::string>;

namespace {

// Where the field sits after AddData: its word address, its size in words, and its low and high
// bit numbers.
struct Placed {
    int address, size, lowBit, highBit;
};

// One coding is added after the digits already in the section. It carries one field, given by its
// first and last digit positions in the coding, which are held in the low and high bit before
// placement.
struct Case {
    const char* rule;
    int wordLength;
    const char* before;  // digits already in the section
    const char* coding;
    int firstDigit, lastDigit;
    Placed placed;
    const char* refused;  // what() of the refusal, or null
};

const char* const kShape =
    "general_error: General error: Relocated field neither lies inside one word nor covers whole words";
const char* const kOutside = "general_error: General error: Relocated field lies outside the coding";
const char* const kSixteen = "1100110011001100";
const char* const kTwoWordsAndThree = "0000000011111111101";

// With 8-digit words and 19 digits before, coding digit d lies in word 2 at character 3+d for d up
// to 4, so digits 1 to 3 are bits 3 to 1. A one-digit field at bit 0 is refused because bits 0 to
// 0 already mean the whole word. With one-digit words that same encoding is the digit itself.
const Case kCases[] = {
    // The coding begins after three digits of word 2: s = 5, c = 1, e = 13.
    {"first word", 8, kTwoWordsAndThree, kSixteen, 1, 3, {2, 1, 1, 3}, nullptr},
    {"first word from the coding's first digit", 8, kTwoWordsAndThree, kSixteen, 0, 4, {2, 1, 0, 4}, nullptr},
    {"one whole word", 8, kTwoWordsAndThree, kSixteen, 5, 12, {3, 1, 0, 7}, nullptr},
    {"inside a whole word", 8, kTwoWordsAndThree, kSixteen, 7, 10, {3, 1, 2, 5}, nullptr},
    {"trailing partial word", 8, kTwoWordsAndThree, kSixteen, 13, 15, {4, 1, 5, 7}, nullptr},
    {"across the end of the first word", 8, kTwoWordsAndThree, kSixteen, 3, 6, {}, kShape},
    {"across two whole words", 8, kTwoWordsAndThree, kSixteen, 10, 14, {}, kShape},
    {"bit 0 alone", 8, kTwoWordsAndThree, kSixteen, 4, 4, {}, kShape},
    {"past the last digit", 8, kTwoWordsAndThree, kSixteen, 14, 16, {}, kOutside},
    {"before the first digit", 8, kTwoWordsAndThree, kSixteen, -1, 2, {}, kOutside},
    // The coding begins a word.
    {"two whole words", 8, "", "000000001111111100000000", 8, 23, {1, 2, 0, 0}, nullptr},
    {"two words not from a word's start", 8, "", "000000001111111100000000", 4, 19, {}, kShape},
    {"a word and a half", 8, "", "000000001111111100000000", 8, 19, {}, kShape},
    {"short coding in a fresh word", 8, "00000000", "1010", 1, 2, {1, 1, 5, 6}, nullptr},
    {"into a partial word of its own", 8, "", "0000000000000", 8, 11, {1, 1, 4, 7}, nullptr},
    {"one-digit words are whole", 1, "", "0110", 1, 2, {1, 2, 0, 0}, nullptr},
    {"one digit of one-digit words", 1, "", "0110", 3, 3, {3, 1, 0, 0}, nullptr},
};

TEST(SectionPlacement, FieldsOfTheCoding) {
    for (const Case& c : kCases) {
        CObjectFile file(c.wordLength, boFirst, false);
        CSection* section = file.CreateSection(CSection::stText, "text");
        section->AddData(c.before, nullptr);
        const Strings wordsBefore = Words(*section);
        const int positionBefore = section->GetCurAddress(nullptr);
        CRelocationTable relocations;
        CRelocation* given = relocations.Add(Field(c.firstDigit, c.lastDigit));
        // Set to -1 so the test can see that AddData writes the starting bit count.
        int bits = -1;
        if (c.refused) {
            // A refused coding changes nothing: the words, the position and the recorded fields
            // stay as before, and the given field still holds its digit positions.
            EXPECT_EQ(Thrown([&] { section->AddData(c.coding, relocations, &bits); }), c.refused) << c.rule;
            EXPECT_EQ(Words(*section), wordsBefore) << c.rule;
            EXPECT_EQ(section->GetCurAddress(nullptr), positionBefore) << c.rule;
            EXPECT_EQ(section->RelocationCount(), 0) << c.rule;
            EXPECT_EQ(given->GetAddressLowBit(), c.firstDigit) << c.rule;
            EXPECT_EQ(given->GetAddressHighBit(), c.lastDigit) << c.rule;
            continue;
        }
        int startBits = 0;
        // AddData returns the word where the coding starts and writes the bit count within that
        // word. This is the same pair GetCurAddress gave just before.
        const int start = section->GetCurAddress(&startBits);
        EXPECT_EQ(section->AddData(c.coding, relocations, &bits), start) << c.rule;
        EXPECT_EQ(bits, startBits) << c.rule;
        ASSERT_EQ(section->RelocationCount(), 1) << c.rule;
        // The placement is written both into the caller's field and into the section's own record,
        // and the last check requires the record to be a separate object.
        for (const CRelocation* r : {given, section->GetRelocation(0)}) {
            EXPECT_EQ(r->GetMemoryAddress(), c.placed.address) << c.rule;
            EXPECT_EQ(r->GetAddressSize(), c.placed.size) << c.rule;
            EXPECT_EQ(r->GetAddressLowBit(), c.placed.lowBit) << c.rule;
            EXPECT_EQ(r->GetAddressHighBit(), c.placed.highBit) << c.rule;
        }
        EXPECT_NE(section->GetRelocation(0), given) << c.rule;
    }
}

// The coding 1100110011001100 follows 19 digits. Its first five digits 11001 complete word 2 as
// 10111001, the next eight, 10011001, become word 3, and its last three digits, 100, open word 4,
// where the second field lands.
TEST(SectionPlacement, WordsOfTheWorkedCoding) {
    CObjectFile file(8, boFirst, false);
    CSection* section = file.CreateSection(CSection::stText, "text");
    section->AddData(kTwoWordsAndThree, nullptr);
    CRelocationTable relocations;
    relocations.Add(Field(1, 3));
    relocations.Add(Field(13, 15));
    int bits = -1;
    EXPECT_EQ(section->AddData(kSixteen, relocations, &bits), 2);
    EXPECT_EQ(bits, 3);
    EXPECT_EQ(Words(*section), (Strings{"00000000", "11111111", "10111001", "10011001", "100"}));
    EXPECT_EQ(section->GetRelocation(1)->GetMemoryAddress(), 4);
    // Reading a field gives back the digits of the coding it was placed on.
    EXPECT_EQ(section->GetRelocData(section->GetRelocation(0)), 0b100);
    EXPECT_EQ(section->GetRelocData(section->GetRelocation(1)), 0b100);
}

// The second field, digits 6 to 9, crosses from word 0 into word 1, so the whole AddData is
// refused. No data or relocation table is created, and the first field keeps high bit 3 and size
// 0.
TEST(SectionPlacement, OneRefusedFieldLeavesEveryFieldAsGiven) {
    CObjectFile file(8, boFirst, false);
    CSection* section = file.CreateSection(CSection::stText, "text");
    CRelocationTable relocations;
    relocations.Add(Field(0, 3, CRelocation::kRelative, 1));
    relocations.Add(Field(6, 9));
    EXPECT_EQ(Thrown([&] { section->AddData(kSixteen, relocations, nullptr); }), kShape);
    EXPECT_EQ(section->GetSectionData(), nullptr);
    EXPECT_EQ(section->GetRelocationTable(), nullptr);
    EXPECT_EQ(relocations.Get(0)->GetAddressHighBit(), 3);
    EXPECT_EQ(relocations.Get(0)->GetAddressSize(), 0);
}

TEST(SectionPlacement, RelativeFieldsAreCorrectedOnce) {
    struct Relative {
        const char* rule;
        const char* before;
        const char* coding;
        int firstDigit, lastDigit, displacement;
        Strings words;
        int value;
    };
    // In every case the written value is the field's word address plus the displacement minus the
    // word the position stands in after the coding, with an open partial word counted as that
    // word: 0 + 5 - 0 = 5, and 1 + 1 - 1 = 1.
    const Relative cases[] = {
        // After the coding the current word is 6: 5 + 10 - 6.
        {"in a whole word",
         "00000000000000000000000000000000",
         "0000111100000000",
         8,
         15,
         10,
         {"00000000", "00000000", "00000000", "00000000", "00001111", "00001001"},
         9},
        // Partial words keep the rule of complete ones: the field is their first characters.
        {"in the coding's trailing partial word", "", "000000000000", 8, 11, 1, {"00000000", "0001"}, 1},
        {"in a first word that stays partial", "", "0000", 0, 3, 5, {"0101"}, 5},
        // 0 - 3 - 1, as two's complement of the field.
        {"negative in a whole word", "", "00000000", 0, 7, -3, {"11111100"}, 0xFC},
    };
    for (const Relative& c : cases) {
        CObjectFile file(8, boFirst, false);
        CSection* section = file.CreateSection(CSection::stText, "text");
        section->AddData(c.before, nullptr);
        CRelocationTable relocations;
        relocations.Add(
            Field(c.firstDigit, c.lastDigit, CRelocation::kRelative | CRelocation::kFlagged, c.displacement));
        section->AddData(c.coding, relocations, nullptr);
        EXPECT_EQ(Words(*section), c.words) << c.rule;
        CRelocation* recorded = section->GetRelocation(0);
        // The recorded field keeps the displacement as it was given; the correction shows only in
        // the words.
        EXPECT_EQ(recorded->GetDisplacement(), c.displacement) << c.rule;
        EXPECT_EQ(section->GetRelocData(recorded), c.value) << c.rule;
    }

    // Completing the partial word later leaves the corrected field where it was.
    CObjectFile file(8, boFirst, false);
    CSection* section = file.CreateSection(CSection::stText, "text");
    CRelocationTable relocations;
    // The field is corrected when its coding is added: 0 + 5 - 0 gives 0101. Completing the word
    // moves the position to word 1, yet the field still reads 5, not the 4 that a second
    // correction would give.
    relocations.Add(Field(0, 3, CRelocation::kRelative, 5));
    section->AddData("0000", relocations, nullptr);
    section->AddData("1111", nullptr);
    EXPECT_EQ(Words(*section), (Strings{"01011111"}));
    EXPECT_EQ(section->GetRelocData(section->GetRelocation(0)), 5);

    // Absolute fields are recorded as they are.
    CRelocationTable absolute;
    // Without kRelative the displacement 5 leaves the digits alone, even though kFlagged is set.
    absolute.Add(Field(0, 7, CRelocation::kFlagged, 5));
    section->AddData("00000000", absolute, nullptr);
    EXPECT_EQ(section->GetSectionData()->Get(1), "00000000");
}

}  // namespace
