// Malformed object files: each refusal with its exception and exact message,
// and the object that a failed load leaves as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "format_support.h"
#include "objectfile/object_file.h"

using namespace ObjectFile;
using namespace format_support;

namespace {

// One edited copy of the example file: replaced pairs a zero-based index into the file's lines
// with the text put there, and thrown is the exception kind and message that Thrown reports, or
// "nothing" where the load must succeed.
struct Malformed {
    const char* what;
    std::vector<std::pair<int, std::string>> replaced;  // line address, new text
    std::string thrown;
};

// What the full load throws; a load of the section data alone must throw the same.
std::string LoadThrown(const std::string& text) {
    harness::TempDir dir;
    dir.write("bad.obj", text);
    // A fresh object with word length 0 and no byte order, so both must come from the file; the
    // same object then takes the section-data load after the full load has failed.
    CObjectFile file(0, boNotSet, true);
    const std::string thrown = Thrown([&] { file.LoadFile(dir.file("bad.obj")); });
    // Every refusal must also come out of the section-data load, so a check made only by the full
    // load shows up here; a mismatch is reported under this label, not the case's.
    EXPECT_EQ(Thrown([&] { file.LoadSectionData(dir.file("bad.obj")); }), thrown) << "section data alone";
    return thrown;
}

// Each case's lines replaced in the file's lines: what both loads throw.
void ExpectEditsThrow(const std::vector<std::string>& lines, const std::vector<Malformed>& cases) {
    for (const auto& c : cases) {
        // Each case edits its own copy, so the edits of one case never reach the next.
        auto edited = lines;
        for (const auto& [line, text] : c.replaced) edited[line] = text;
        EXPECT_EQ(LoadThrown(Join(edited)), c.thrown) << c.what;
    }
}

TEST(FormatMalformed, EditedExampleLinesAreRefused) {
    const std::string syntax = "syntax_error: Line ";
    // As these edits address it, the example has a 9-line header (magic, word length, byte order,
    // stamp, flag count and letters, section count, table count, then where the symbol block
    // starts), one 11-line section record at 9 to 19 whose last three lines give where its data,
    // relocations and line entries start, three 4-bit words at 20 to 22, one 7-line relocation at
    // 23 to 29, line entries from 30 and the symbol block from 33.
    const std::vector<Malformed> cases = {
        {"magic changed", {{0, "AgT62kG9y8"}}, syntax + "0: Invalid magic number"},
        {"word length 0", {{1, "0"}}, syntax + "1: Syntax error"},
        {"byte order 2", {{2, "2"}}, syntax + "2: Syntax error"},
        {"flag count above the letters", {{4, "2"}}, syntax + "5: Syntax error"},
        {"negative flag count", {{4, "-1"}}, syntax + "5: Syntax error"},
        {"unknown flag letter", {{5, "Q"}}, syntax + "5: Syntax error"},
        {"negative section count", {{6, "-1"}}, syntax + "6: Syntax error"},
        {"negative table count", {{7, "-1"}}, syntax + "7: Syntax error"},
        {"symbol block before the records end",
         {{8, "12"}},
         "general_error: General error: Backward reference in file"},
        {"name length beyond the name", {{9, "5"}}, "invalid_format: Invalid string length"},
        {"negative name length", {{9, "-1"}}, "invalid_argument: Argument is less then zero"},
        {"memory address beyond 32 bits", {{11, "2147483648"}}, "overflow_error: Number is out of range"},
        {"section constant", {{12, "2"}}, syntax + "12: Syntax error"},
        {"section type letter", {{13, "Q"}}, syntax + "13: Syntax error"},
        {"empty type line", {{13, ""}}, "invalid_format: Invalid string length"},
        {"negative word count", {{14, "-3"}}, syntax + "14: Syntax error"},
        {"word count runs into the relocations", {{14, "2147483647"}}, syntax + "23: Syntax error"},
        {"word count takes a relocation line", {{14, "4"}}, "general_error: General error: Backward reference in file"},
        {"data block inside the records", {{17, "19"}}, "general_error: General error: Backward reference in file"},
        {"digit other than 0 and 1", {{20, "1020"}}, syntax + "20: Syntax error"},
        {"short word before the last", {{21, "001"}}, syntax + "21: Syntax error"},
        {"last word too long", {{22, "11000"}}, syntax + "22: Syntax error"},
        {"number with a tab", {{23, "1\t"}}, "invalid_format: Invalid format of number"},
        {"relocation letter count 0", {{24, "0"}}, syntax + "25: Syntax error"},
        {"relative and absolute", {{24, "2"}, {25, "RA"}}, syntax + "25: Syntax error"},
        {"flag alone", {{25, "F"}}, syntax + "25: Syntax error"},
        {"unknown relocation letter", {{25, "Z"}}, syntax + "25: Syntax error"},
        {"relocation size 0", {{26, "0"}}, syntax + "26: Syntax error"},
        {"relocation beyond the words", {{23, "3"}}, syntax + "23: Syntax error"},
        {"negative relocation address", {{23, "-1"}}, syntax + "23: Syntax error"},
        {"field of two words inside one", {{26, "2"}}, syntax + "26: Syntax error"},
        {"whole words beyond the data", {{26, "3"}, {28, "0"}}, syntax + "26: Syntax error"},
        {"high bit beyond the word", {{28, "4"}}, syntax + "28: Syntax error"},
        {"negative low bit", {{27, "-1"}}, syntax + "27: Syntax error"},
        {"low bit above high bit", {{27, "3"}, {28, "2"}}, syntax + "28: Syntax error"},
        {"symbol index -1", {{29, "-1//x"}}, syntax + "0: Symbol index does not exist"},
        {"symbol index -1 of a field beyond the words",
         {{23, "3"}, {29, "-1//x"}},
         syntax + "0: Symbol index does not exist"},
        {"symbol index beyond the table", {{29, "1//main"}}, syntax + "0: Symbol index does not exist"},
        {"symbol index not a number", {{29, "x//main"}}, "invalid_format: Invalid format of number"},
        {"line count differs from the record", {{30, "2"}}, syntax + "30: Syntax error"},
        {"negative source line", {{31, "-7"}}, syntax + "31: Syntax error"},
        {"line entry beyond the words", {{32, "4"}}, syntax + "32: Syntax error"},
        {"symbol entry to a missing symbol", {{31, "0"}, {32, "1"}}, syntax + "0: Symbol index does not exist"},
        {"negative symbol count", {{33, "-1"}}, syntax + "33: Syntax error"},
        {"symbol count beyond the file", {{33, "2"}}, "file_error: Unexpected end of file"},
        {"symbol constant", {{36, "0"}}, syntax + "36: Syntax error"},
        {"symbol type letter", {{37, "Q"}}, syntax + "37: Syntax error"},
        {"section index beyond the sections", {{38, "1"}}, syntax + "0: Section index does not exist"},
        {"defined symbol without section", {{38, "-1"}}, syntax + "0: Section index does not exist"},
        {"negative expansion count", {{40, "-2"}}, syntax + "40: Syntax error"},
        {"no symbol table for the relocation", {{7, "0"}}, syntax + "0: Symbol Table does not exist"},
    };
    ExpectEditsThrow(Lines(SmallFileText()), cases);
}

// The example with a second relocation and a second line entry, copies of
// the first ones: relocations at lines 23 and 30, line entries at 38 and 40.
std::vector<std::string> TwoOfEach() {
    auto lines = Lines(SmallFileText());
    // The line-entry copy goes in first, after the one entry at 31 and 32, so the relocation
    // inserted next at 30 does not move the lines being copied here.
    lines.insert(lines.begin() + 33, lines.begin() + 31, lines.begin() + 33);
    lines[30] = "2";
    lines.insert(lines.begin() + 30, lines.begin() + 23, lines.begin() + 30);
    // The record and header follow the new layout: 15 and 16 are the relocation and line-entry
    // counts, 19 the line-entry block that moved from 30 to 37, and 8 the symbol block that moved
    // from 33 by 2 + 7 to 42.
    lines[15] = "2", lines[16] = "2", lines[19] = "37", lines[8] = "42";
    return lines;
}

// A table whose entries are refused is refused at the first of them.
TEST(FormatMalformed, TheFirstRefusedEntryOfATableNamesTheLine) {
    const std::string syntax = "syntax_error: Line ";
    // The second relocation occupies 30 to 36, so its address is at 30 and its high bit at 35;
    // each pair shows that the entry that comes first is named, whichever kind of check refuses
    // it.
    const std::vector<Malformed> cases = {
        {"as it is", {}, "nothing"},
        {"the second relocation beyond the word", {{35, "4"}}, syntax + "35: Syntax error"},
        {"both relocations beyond the word", {{28, "4"}, {35, "4"}}, syntax + "28: Syntax error"},
        {"the first relocation beyond the words, the second beyond the word",
         {{23, "3"}, {35, "4"}},
         syntax + "23: Syntax error"},
        {"the first relocation beyond the word, the second beyond the words",
         {{28, "4"}, {30, "3"}},
         syntax + "28: Syntax error"},
        {"the second line entry beyond the words", {{41, "4"}}, syntax + "41: Syntax error"},
        {"both line entries beyond the words", {{39, "4"}, {41, "4"}}, syntax + "39: Syntax error"},
    };
    ExpectEditsThrow(TwoOfEach(), cases);
}

// An external symbol is bound to the first section whatever its section field holds.
TEST(FormatMalformed, AnExternalSymbolsSectionFieldIsNotRead) {
    // Type letter X makes the example's symbol external; with it the section fields 5 and -1,
    // which are refused at 38 for a defined symbol, load without error.
    ExpectEditsThrow(Lines(SmallFileText()), {{"beyond the sections", {{37, "X"}, {38, "5"}}, "nothing"},
                                              {"negative", {{37, "X"}, {38, "-1"}}, "nothing"}});
}

// The relocation block placed before the data block it refers to: a load of
// the section data alone checks those relocations only once the data is in.
TEST(FormatMalformed, RelocationsBeforeTheirDataAreCheckedAfterIt) {
    auto lines = Lines(SmallFileText());
    std::rotate(lines.begin() + 20, lines.begin() + 23, lines.begin() + 30);
    // Indices 17 and 18 are the record's data-block and relocation-block lines, set to where those
    // blocks now are.
    lines[17] = "27", lines[18] = "20";
    const std::string syntax = "syntax_error: Line ";
    const std::vector<Malformed> cases = {
        {"as it is", {}, "nothing"},
        {"relocation beyond the words", {{20, "3"}}, syntax + "20: Syntax error"},
        {"high bit beyond the word", {{25, "4"}}, syntax + "25: Syntax error"},
        {"and a line entry beyond the words", {{25, "4"}, {32, "4"}}, syntax + "25: Syntax error"},
        {"symbol index beyond the table", {{26, "1//main"}}, syntax + "0: Symbol index does not exist"},
    };
    ExpectEditsThrow(lines, cases);
}

TEST(FormatMalformed, FilesThatEndEarlyOrRepeatANameAreRefused) {
    auto lines = Lines(SmallFileText());
    // cut(n) keeps only the first n lines, so the file stops partway through its content.
    auto cut = [&](std::size_t n) { return Join(std::vector<std::string>(lines.begin(), lines.begin() + n)); };
    auto twice = lines;  // a second symbol main, expansion count 0
    twice[33] = "2";
    // A second seven-line symbol record with the same name: name length, name, constant, type
    // letter, section, address and expansion count.
    twice.insert(twice.end(), {"4", "main", "1", "R", "0", "0", "0"});
    auto externalOnly = std::vector<std::string>{"AgT62kG9y7", "8", "0", "",  "0", "",  "0", "1", "9",
                                                 "1",          "1", "x", "1", "X", "0", "0", "0"};
    const std::pair<std::string, std::string> cases[] = {
        {"", "file_error: Unexpected end of file"},
        {cut(30), "file_error: Unexpected end of file"},
        {cut(42), "invalid_format: Invalid string length"},
        {Join(twice), "syntax_error: Line 50: Redefinition symbol"},
        {Join(externalOnly), "syntax_error: Line 0: Section index does not exist"},
    };
    for (const auto& [text, thrown] : cases) EXPECT_EQ(LoadThrown(text), thrown) << text;

    CObjectFile file(0, boNotSet, true);
    // A path that cannot be opened is refused before anything is read.
    EXPECT_EQ(Thrown([&] { file.LoadFile("/nonexistent/file.obj"); }), "file_error: File does not open");
}

TEST(FormatMalformed, FilesThatCannotBeReadFailAsTheLibrarysOwn) {
    harness::TempDir dir;
    CObjectFile file(0, boNotSet, true);
    EXPECT_EQ(Thrown([&] { file.LoadFile(dir.path()); }), "file_error: File does not open");
    // Opens, but every read fails.
    EXPECT_EQ(Thrown([&] { file.LoadFile("/proc/self/mem"); }), "file_error: File read error");
}

TEST(FormatMalformed, FailedLoadLeavesTheObjectAsItWas) {
    harness::TempDir dir;
    dir.write("small.obj", SmallFileText());
    auto lines = Lines(SmallFileText());
    // The relocation's symbol index 5 lies beyond the example's one-symbol table, so the load
    // fails only after the file has been read.
    lines[29] = "5//nothing";
    dir.write("bad.obj", Join(lines));

    CObjectFile file(0, boNotSet, true);
    file.LoadFile(dir.file("small.obj"));
    CSection* section = file.GetSection(0);
    EXPECT_THROW(file.LoadFile(dir.file("bad.obj")), syntax_error);
    EXPECT_THROW(file.LoadFile(dir.file("missing.obj")), file_error);
    ASSERT_EQ(file.SectionsCount(), 1);
    EXPECT_EQ(file.GetSection(0), section);
    EXPECT_EQ(file.GetWordLength(), 4);
    // The relocation still points into the object's own symbol table, so no table from either
    // failed load took its place.
    EXPECT_EQ(section->GetRelocation(0)->GetSymbol(), file.GetSymbolTable(0)->GetSymbol(0));
}

}  // namespace
