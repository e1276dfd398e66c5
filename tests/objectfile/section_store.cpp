// The words of a large section: kept whole and in order while the store
// grows from its first room into the large pages of megabytes, copied with
// the section, and changed in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objectfile/object_file.h"
#include "objectfile/section_data.h"

using namespace ObjectFile;

namespace {

// Word i of the program below: sixteen digits that differ from word to word.
std::string WordAt(int i) {
    std::string word(16, '0');
    for (int bit = 0; bit < 16; ++bit)
        if ((i * 40503u) >> bit & 1u) word[static_cast<std::size_t>(15 - bit)] = '1';
    return word;
}

void ExpectWords(const CSectionData& data, int count, const char* what) {
    ASSERT_EQ(data.Count(), count) << what;
    for (int i = 0; i < count; ++i)
        if (data.Word(i) != WordAt(i)) FAIL() << what << ": word " << i << " is " << data.Word(i);
}

TEST(SectionStore, WordsOfMegabytesStayAsAdded) {
    // Twelve megabytes of digits, added an instruction at a time and in a
    // piece of many words.
    constexpr int kWords = 750000;
    CObjectFile file(16, boFirst, false);
    CSection* section = file.CreateSection(CSection::stText, "text");
    for (int i = 0; i < kWords / 2; ++i) section->AddData(WordAt(i).c_str(), nullptr);
    std::string piece;
    for (int i = kWords / 2; i < kWords; ++i) piece += WordAt(i);
    section->AddData(piece.c_str(), nullptr);
    const CSectionData& data = *section->GetSectionData();
    ExpectWords(data, kWords, "added");

    const CSectionData copy(data);
    ExpectWords(copy, kWords, "copied");

    section->GetSectionData()->Set(kWords - 1, WordAt(kWords - 1));
    section->GetSectionData()->Set(7, WordAt(7));
    ExpectWords(data, kWords, "set to the same words");

    // Cleared for a second pass, the store takes the same words again.
    section->ClearAll();
    EXPECT_EQ(section->SectionDataCount(), 0);
    for (int i = 0; i < kWords; ++i) section->AddData(WordAt(i).c_str(), nullptr);
    ExpectWords(*section->GetSectionData(), kWords, "added again");
}

}  // namespace

namespace {

// What a file can hold, asked of the words as they lie in the store, of a
// partial last word, and of words set to another length.
TEST(SectionStore, DataWordsAsAFileHoldsThem) {
    const auto data = [](const char* digits) {
        CSectionData words(4);
        words.Add(digits);
        return words;
    };
    struct Case {
        const char* what;
        CSectionData words;
        int wordLength;
        bool writable;
    };
    Case cases[] = {
        {"complete words", data("10100101"), 4, true},
        {"a partial last word", data("1010010"), 4, true},
        {"no word", CSectionData(4), 4, true},
        {"a stray digit in a complete word", data("10100121"), 4, false},
        {"a stray digit in the partial last word", data("1010x"), 4, false},
        {"words of another length", data("10100101"), 8, false},
        {"complete words as partial ones of a longer length", data("1010"), 8, true},
    };
    cases[0].words.Set(0, "1111");
    for (const Case& c : cases) EXPECT_EQ(c.words.AreDataWords(c.wordLength), c.writable) << c.what;

    CSectionData set = data("10100101");
    set.Set(0, "101");
    EXPECT_FALSE(set.AreDataWords(4)) << "a short word before the last";
    set.Set(0, "1010");
    EXPECT_TRUE(set.AreDataWords(4)) << "set back to the length";
    set.Set(1, "");
    EXPECT_FALSE(set.AreDataWords(4)) << "an empty last word";
}

}  // namespace

namespace {

// Words of every length come back as they were added, whether the store
// holds their bits (up to 16 digits) or their digits, and a word of other
// characters comes back as it was too.
TEST(SectionStore, WordsOfEveryLengthAndCharacter) {
    for (int length = 1; length <= 20; ++length) {
        SCOPED_TRACE(length);
        CSectionData data(length);
        std::vector<std::string> words;
        for (int i = 0; i < 300; ++i) {
            std::string word(static_cast<std::size_t>(length), '0');
            for (int j = 0; j < length; ++j)
                if ((i * 2654435761u) >> (j % 32) & 1u) word[static_cast<std::size_t>(j)] = '1';
            if (i == 7) word[0] = 'x';
            words.push_back(word);
        }
        std::string digits;
        for (const std::string& word : words) digits += word;
        data.Add(digits.c_str());
        data.Set(11, std::string(static_cast<std::size_t>(length), '1'));
        words[11] = std::string(static_cast<std::size_t>(length), '1');
        data.Set(12, "2" + std::string(static_cast<std::size_t>(length - 1), '0'));
        words[12] = "2" + std::string(static_cast<std::size_t>(length - 1), '0');
        const CSectionData copy(data);
        for (const CSectionData* each : {static_cast<const CSectionData*>(&data), &copy}) {
            ASSERT_EQ(each->Count(), 300);
            for (int i = 0; i < 300; ++i) ASSERT_EQ(each->Word(i), words[static_cast<std::size_t>(i)]) << i;
            EXPECT_FALSE(each->AreDataWords(length));
        }
    }
}

}  // namespace
