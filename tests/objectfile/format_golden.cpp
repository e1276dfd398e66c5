// The small example file, written by hand from the format's rules: saving the
// example object gives it line for line, and loading it gives every field back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format_support.h"
#include "model_support.h"
#include "objectfile/object_file.h"

using namespace ObjectFile;
using namespace format_support;

namespace {

// RemapToFile returns 43, the same count as the lines the save writes. The stamp line changes with
// each save, so it is removed from both sides before the comparison. It is then checked on its own
// against the stamp the save gave the object, which is no longer kUnset.
TEST(FormatGolden, SavingTheExampleWritesTheFile) {
    harness::TempDir dir;
    auto file = SmallObject();
    EXPECT_EQ(file->RemapToFile(), 43);
    file->SaveFile(dir.file("small.obj"));

    const auto written = Lines(dir.read("small.obj"));
    EXPECT_EQ(WithoutStamp(written), WithoutStamp(Lines(SmallFileText())));
    ASSERT_EQ(written.size(), 43u);
    EXPECT_EQ(written[kStampLine], file->GetTimeStamp().ToString());
    EXPECT_NE(file->GetTimeStamp().Value(), CTimeStamp::kUnset);
}

// These are the fields both load tests expect from the example text. Its stamp line loads as
// kUnset.
void ExpectSmallContent(CObjectFile& file) {
    EXPECT_EQ(file.GetWordLength(), 4);
    EXPECT_EQ(file.GetByteOrder(), boFirst);
    EXPECT_EQ(file.GetTimeStamp().Value(), CTimeStamp::kUnset);
    EXPECT_EQ(file.GetFlags(), 1);
    ASSERT_EQ(file.SectionsCount(), 1);
    ASSERT_EQ(file.SymbolTablesCount(), 1);

    CSection& main = *file.GetSection(0);
    EXPECT_EQ(main.GetName(), "main");
    EXPECT_EQ(main.GetType(), CSection::stText);
    EXPECT_EQ(main.GetMemoryAddress(), 0);
    EXPECT_EQ(main.GetObjectFile(), &file);
    ASSERT_EQ(main.SectionDataCount(), 3);
    const CSectionData& data = *main.GetSectionData();
    EXPECT_EQ(data.Get(0), "1010");
    EXPECT_EQ(data.Get(1), "0011");
    EXPECT_EQ(data.Get(2), "1100");
    // bits starts at -1, so the check proves GetCurAddress wrote it: three whole words, with no
    // bits of a fourth.
    int bits = -1;
    EXPECT_EQ(main.GetCurAddress(&bits), 3) << "more data goes after the loaded words";
    EXPECT_EQ(bits, 0);

    CSymbolTable& table = *file.GetSymbolTable(0);
    ASSERT_EQ(table.Count(), 1);
    CSymbol& symbol = *table.GetSymbol(0);
    EXPECT_EQ(table.FindSymbol("main"), &symbol);
    EXPECT_EQ(symbol.GetName(), "main");
    EXPECT_EQ(symbol.GetType(), CSymbol::stPublic);
    EXPECT_EQ(symbol.GetSection(), &main);
    EXPECT_EQ(symbol.GetMemoryAddress(), 0);
    EXPECT_EQ(symbol.GetExpansion().GetFileName(), "t.s");
    EXPECT_TRUE(symbol.GetExpansion().GetEntries().empty());

    ASSERT_EQ(main.RelocationCount(), 1);
    const CRelocation& relocation = *main.GetRelocation(0);
    EXPECT_EQ(relocation.GetMemoryAddress(), 1);
    EXPECT_EQ(relocation.GetType(), 0);
    EXPECT_EQ(relocation.GetAddressSize(), 1);
    EXPECT_EQ(relocation.GetAddressLowBit(), 0);
    EXPECT_EQ(relocation.GetAddressHighBit(), 3);
    EXPECT_EQ(relocation.GetDisplacement(), 0);
    EXPECT_EQ(relocation.GetSymbol(), &symbol);

    ASSERT_EQ(main.LineNumberCount(), 1);
    const CReference& entry = *main.GetReference(0);
    EXPECT_EQ(entry.GetLineNumber(), 7);
    EXPECT_EQ(entry.GetMemoryAddress(), 0);

    // Each block keeps the address it was read from.
    EXPECT_EQ(main.GetSectionData()->GetAddress(), 20);
    // The data occupies three lines, 20 to 22, so the relocation table starts right after them at
    // 23.
    EXPECT_EQ(main.GetRelocationTable()->GetAddress(), 23);
    EXPECT_EQ(main.GetLineNumberTable()->GetAddress(), 30);
}

// The constructor's word length 0 and boNotSet are replaced by the file's 4 and boFirst. A remap
// after the load again gives 43, so the load keeps everything a save would write.
TEST(FormatGolden, LoadingTheFileGivesEveryField) {
    harness::TempDir dir;
    dir.write("small.obj", SmallFileText());
    CObjectFile file(0, boNotSet, true);
    file.LoadFile(dir.file("small.obj"));
    ExpectSmallContent(file);
    EXPECT_EQ(file.RemapToFile(), 43);
}

// The constructor values 8 and boSecond lose to the header. Loading the section data after a full
// load keeps only sections and their words: relocations, line numbers and symbol tables all drop
// to 0.
TEST(FormatGolden, LoadingTheSectionDataAloneKeepsSectionsAndWords) {
    harness::TempDir dir;
    dir.write("small.obj", SmallFileText());
    CObjectFile file(8, boSecond, false);
    file.LoadFile(dir.file("small.obj"));
    file.LoadSectionData(dir.file("small.obj"));
    EXPECT_EQ(file.GetWordLength(), 4);
    EXPECT_EQ(file.GetByteOrder(), boFirst);
    ASSERT_EQ(file.SectionsCount(), 1);
    const CSection& main = *file.GetSection(0);
    EXPECT_EQ(main.GetName(), "main");
    EXPECT_EQ(main.GetType(), CSection::stText);
    EXPECT_EQ(main.GetMemoryAddress(), 0);
    ASSERT_EQ(main.SectionDataCount(), 3);
    EXPECT_EQ(main.GetSectionData()->Word(0), "1010");
    EXPECT_EQ(main.GetSectionData()->Word(2), "1100");
    EXPECT_EQ(main.RelocationCount(), 0);
    EXPECT_EQ(main.LineNumberCount(), 0);
    EXPECT_EQ(file.SymbolTablesCount(), 0);
}

// Digits added after either load go on after the loaded words, into a
// partial last word first.
TEST(FormatGolden, DigitsAddedAfterALoadFollowTheLoadedWords) {
    // Words are four digits long. Example: with last word "11" the position is word 2, bit 2.
    // Adding 0110 fills it to "1101" and starts "10" as word 3; with "1", the word becomes "1011"
    // and "0" starts word 3.
    const struct {
        const char* rule;
        const char* lastWord;            // line 22
        int word, bits;                  // the position after the load
        std::vector<std::string> words;  // after adding 0110
    } cases[] = {
        {"a complete last word", "1100", 3, 0, {"1010", "0011", "1100", "0110"}},
        {"a partial last word", "11", 2, 2, {"1010", "0011", "1101", "10"}},
        {"a last word of one digit", "1", 2, 1, {"1010", "0011", "1011", "0"}},
    };
    harness::TempDir dir;
    for (const auto& c : cases) {
        auto lines = Lines(SmallFileText());
        lines[22] = c.lastWord;
        dir.write("small.obj", Join(lines));
        // Both load paths must leave the same position.
        for (const bool alone : {false, true}) {
            SCOPED_TRACE(std::string(c.rule) + (alone ? ", section data alone" : ""));
            CObjectFile file(0, boNotSet, true);
            alone ? file.LoadSectionData(dir.file("small.obj")) : file.LoadFile(dir.file("small.obj"));
            CSection& main = *file.GetSection(0);
            int bits = -1;
            EXPECT_EQ(main.GetCurAddress(&bits), c.word);
            EXPECT_EQ(bits, c.bits);
            // AddData returns the word where the new digits begin and writes their starting bit,
            // which equals the position read just before.
            EXPECT_EQ(main.AddData("0110", &bits), c.word);
            EXPECT_EQ(bits, c.bits);
            EXPECT_EQ(model_support::Words(main), c.words);
        }
    }
}

// The fewest bytes a symbol takes as it is read, nine: an empty line for each
// number read as 0 and for a name of length 0.
TEST(FormatGolden, TheSmallestSymbolLoads) {
    auto lines = Lines(SmallFileText());
    lines.resize(34);
    const std::string before = Join(lines);
    lines.insert(lines.end(), {"", "", "1", "R", "", "", ""});
    ASSERT_EQ(Join(lines).size(), before.size() + 9);
    harness::TempDir dir;
    dir.write("small.obj", Join(lines));
    CObjectFile file(0, boNotSet, true);
    file.LoadFile(dir.file("small.obj"));
    const CSymbol& symbol = *file.GetSymbolTable(0)->GetSymbol(0);
    EXPECT_EQ(symbol.GetName(), "");
    EXPECT_EQ(symbol.GetType(), CSymbol::stDefined);
    EXPECT_EQ(symbol.GetSection(), file.GetSection(0));
    EXPECT_EQ(symbol.GetMemoryAddress(), 0);
    EXPECT_EQ(symbol.ExpansionCount(), 0);
    // A section-data load must also get past the smallest symbol without throwing.
    file.LoadSectionData(dir.file("small.obj"));
}

TEST(FormatGolden, AcceptedVariantsLoadTheSame) {
    auto lines = Lines(SmallFileText());
    std::string crlf;
    for (const auto& line : lines) crlf += line + "\r\n";
    auto commented = lines;
    commented[0] += " object file";
    commented[20] += "//first word";
    auto padded = lines;  // two spare lines before the data block, every address moved
    padded.insert(padded.begin() + 20, {"spare", ""});
    padded[17] = "22", padded[18] = "25", padded[19] = "32", padded[8] = "35";
    const std::string unterminated = Join(lines).substr(0, Join(lines).size() - 1);
    const std::string trailing = Join(lines) + "never read";

    for (const std::string& text : {crlf, Join(commented), Join(padded), unterminated, trailing}) {
        harness::TempDir dir;
        dir.write("small.obj", text);
        CObjectFile file(0, boNotSet, true);
        file.LoadFile(dir.file("small.obj"));
        SCOPED_TRACE(text);
        EXPECT_EQ(file.GetSection(0)->GetSectionData()->Get(2), "1100");
        EXPECT_EQ(file.GetSymbolTable(0)->GetSymbol(0)->GetExpansion().GetFileName(), "t.s");
        EXPECT_EQ(file.GetSection(0)->GetRelocation(0)->GetSymbol(), file.GetSymbolTable(0)->GetSymbol(0));
    }
}

// The object starts out holding an 8-digit data section, a table with symbol "old" and a second,
// empty table. After two loads it holds exactly the example, so a load replaces what the object
// held instead of adding to it.
TEST(FormatGolden, LoadingReplacesWhatTheObjectHeld) {
    harness::TempDir dir;
    dir.write("small.obj", SmallFileText());
    CObjectFile file(8, boSecond, false);
    file.CreateSection(CSection::stData, "old")->AddData("11110000", nullptr);
    file.CreateSymbolTable()->LookUpSymbol("old");
    file.CreateSymbolTable();
    file.LoadFile(dir.file("small.obj"));
    file.LoadFile(dir.file("small.obj"));
    ExpectSmallContent(file);
}

}  // namespace
