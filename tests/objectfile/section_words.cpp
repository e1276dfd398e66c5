// Section data: digits split into words, the open last word, the position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_support.h"
#include "objectfile/object_file.h"

using namespace ObjectFile;
using model_support::Thrown;
using model_support::Words;
using Strings = std::vector<std::string>;

namespace {

TEST(SectionWords, DigitsFillWordsAndKeepTheLastOneOpen) {
    CObjectFile file(8, boFirst, false);
    CSection* section = file.CreateSection(CSection::stText, "text");
    struct Step {
        const char* digits;
        int start, startBits;   // what AddData returns
        int word, bits, count;  // the position and the number of words afterwards
    };
    // With 8-digit words, 101 and then 11111 complete word 0. The position becomes word 1 with 0
    // bits, and the count stays 1 because a word is counted only once it holds a digit. The twenty
    // digits then fill words 1 and 2 and leave 4 digits in word 3.
    const Step steps[] = {
        {"101", 0, 0, 0, 3, 1}, {"11111", 0, 3, 1, 0, 1}, {"", 1, 0, 1, 0, 1}, {"00000000111111110110", 1, 0, 3, 4, 4},
        {"1", 3, 4, 3, 5, 4},
    };
    for (const Step& s : steps) {
        // Set to -1 so that each check sees the value written through the pointer.
        int startBits = -1, bits = -1;
        EXPECT_EQ(section->AddData(s.digits, &startBits), s.start) << s.digits;
        EXPECT_EQ(startBits, s.startBits) << s.digits;
        EXPECT_EQ(section->GetCurAddress(&bits), s.word) << s.digits;
        EXPECT_EQ(bits, s.bits) << s.digits;
        EXPECT_EQ(section->SectionDataCount(), s.count) << s.digits;
    }
    EXPECT_EQ(Words(*section), (Strings{"10111111", "00000000", "11111111", "01101"}));
    EXPECT_EQ(section->GetSectionData()->GetWordLength(), 8);
}

// Advance moves the position as Add does, for the addresses of a first pass,
// and keeps no word: none reads back, none is written, and after Clear the
// data takes words again.
TEST(SectionWords, AdvanceMovesThePositionAlone) {
    // Word lengths of 1 and 24 are included, so that one-digit words and words longer than sixteen
    // digits are checked to move the position the same way.
    for (const int wordLength : {1, 8, 12, 24}) {
        CObjectFile file(wordLength, boFirst, false);
        CSection* added = file.CreateSection(CSection::stText, "added");
        CSection* passed = file.CreateSection(CSection::stText, "passed");
        for (const char* digits : {"101", "11111", "", "00000000111111110110", "1", "0101010101010101010101010101"}) {
            const int start = added->AddData(digits, nullptr);
            EXPECT_EQ(passed->GetCurAddress(nullptr), start) << wordLength << " " << digits;
            passed->AdvanceData(digits);
            int addedBits = -1, passedBits = -2;
            EXPECT_EQ(passed->GetCurAddress(&passedBits), added->GetCurAddress(&addedBits)) << wordLength;
            EXPECT_EQ(passedBits, addedBits) << wordLength << " " << digits;
            EXPECT_EQ(passed->SectionDataCount(), added->SectionDataCount()) << wordLength << " " << digits;
        }
        const CSectionData& data = *passed->GetSectionData();
        // After AdvanceData the words exist only in the count. Each one reads as empty, the data
        // is not taken as data words, and Set refuses even word 0.
        EXPECT_EQ(data.Get(0), "");
        EXPECT_EQ(data.Word(data.Count() - 1), "");
        EXPECT_FALSE(data.AreDataWords(wordLength));
        EXPECT_EQ(Thrown([&] { passed->GetSectionData()->Set(0, "1"); }), "out_of_range: Section data out of range");

        // ClearData drops the advanced words, and the next Add starts again at word 0 and keeps
        // its digits.
        passed->ClearData();
        EXPECT_EQ(passed->SectionDataCount(), 0);
        EXPECT_EQ(passed->AddData("1", nullptr), 0);
        EXPECT_EQ(passed->GetSectionData()->Get(0), "1");
    }
    // A word length of 0 is refused by AdvanceData, as it is by AddData.
    CObjectFile noWords(0, boFirst, false);
    EXPECT_EQ(Thrown([&] { noWords.CreateSection(CSection::stText, "t")->AdvanceData("1"); }),
              "general_error: General error: Invalid word length");
}

// With one-digit words every digit completes a word, so the position is word 3 and no open word is
// left.
TEST(SectionWords, OneDigitWords) {
    CSectionData data(1);
    data.Add("101");
    EXPECT_EQ(data.Count(), 3);
    EXPECT_EQ(data.GetCurAddress(nullptr), 3);
    EXPECT_EQ(data.Get(2), "1");
}

TEST(SectionWords, GetAndSetOutsideTheData) {
    CSectionData data(4);
    // With four-digit words this gives 1011 and the open word 01, with the position at word 1 and
    // 2 bits.
    data.Add("101101");
    // Reading outside the data gives an empty string, while writing outside it throws.
    EXPECT_EQ(data.Get(-1), "");
    EXPECT_EQ(data.Get(2), "");
    EXPECT_EQ(Thrown([&] { data.Set(-1, "0"); }), "out_of_range: Section data out of range");
    EXPECT_EQ(Thrown([&] { data.Set(2, "0"); }), "out_of_range: Section data out of range");
    data.Set(1, "111111");  // any length; the position stays
    EXPECT_EQ(data.Get(1), "111111");
    int bits = -1;
    EXPECT_EQ(data.GetCurAddress(&bits), 1);
    EXPECT_EQ(bits, 2);
}

// A word Set to another length keeps its place, whether complete or the open
// last one, and digits added later go on from the position as before.
TEST(SectionWords, WordsSetToAnyLengthKeepTheirPlaces) {
    CSectionData data(4);
    // This gives the words 0000, 1111 and the open 01, with the position at word 2 and 2 bits.
    // Setting word 2 to 1 does not move the position, so the next two digits still go into it and
    // make 111, and 1010 then starts word 3.
    data.Add("0000111101");
    data.Set(0, "1");
    data.Set(1, "0101");
    data.Set(2, "1");  // the open word: two digits still go into it
    data.Add("11");
    data.Add("1010");
    const Strings expected{"1", "0101", "111", "1010"};
    for (int i = 0; i < data.Count(); ++i) EXPECT_EQ(data.Word(i), expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(data.Count(), 4);
    data.Set(0, "0011");
    data.Set(2, "0110");
    EXPECT_EQ(data.Get(0), "0011");
    EXPECT_EQ(data.Get(2), "0110");
    // A word past the last one reads as empty.
    EXPECT_EQ(data.Word(4), "");
}

TEST(SectionWords, WithoutDataOrWordLength) {
    // With word length 0 the position reads as word 0 with 0 bits, AddData throws, and no data is
    // created.
    CObjectFile noWords(0, boFirst, false);
    CSection* section = noWords.CreateSection(CSection::stText, "t");
    int bits = -1;
    EXPECT_EQ(section->GetCurAddress(&bits), 0);
    EXPECT_EQ(bits, 0);
    EXPECT_EQ(Thrown([&] { section->AddData("1", nullptr); }), "general_error: General error: Invalid word length");
    EXPECT_EQ(section->GetSectionData(), nullptr);

    // A section with no object file refuses data and creates none.
    CSection orphan(nullptr, CSection::stText, "orphan");
    EXPECT_EQ(Thrown([&] { orphan.AddData("1", nullptr); }),
              "general_error: General error: Section belongs to no object file");
    EXPECT_EQ(orphan.GetSectionData(), nullptr);

    // Adding no digits passes even with word length 0, while one digit throws and leaves the count
    // at 0.
    CSectionData zero(0);
    zero.Add("");
    EXPECT_EQ(Thrown([&] { zero.Add("1"); }), "general_error: General error: Invalid word length");
    EXPECT_EQ(zero.Count(), 0);
}

// ClearAll empties the words and resets the position to word 0, but it keeps the relocations, the
// line information, the memory address and the data's own address.
TEST(SectionWords, ClearKeepsTablesAndStartsAgainAtWordZero) {
    CObjectFile file(8, boFirst, false);
    CSymbolTable* table = file.CreateSymbolTable();
    CSection* section = file.CreateSection(CSection::stText, "text");
    section->SetMemoryAddress(0x100);
    CRelocationTable relocations;
    relocations.Add(model_support::Field(0, 7))->SetSymbol(table->LookUpSymbol("x"));
    section->AddData("0000000011", relocations, nullptr);
    section->AddLineInfo(CReference(4, 0));
    section->GetSectionData()->SetAddress(12);

    section->ClearAll();
    EXPECT_EQ(section->SectionDataCount(), 0);
    EXPECT_EQ(section->GetCurAddress(nullptr), 0);
    EXPECT_EQ(section->GetSectionData()->GetAddress(), 12);
    EXPECT_EQ(section->RelocationCount(), 1);
    EXPECT_EQ(section->LineNumberCount(), 1);
    EXPECT_EQ(section->GetMemoryAddress(), 0x100);
    EXPECT_EQ(section->AddData("1", nullptr), 0);
}

}  // namespace
