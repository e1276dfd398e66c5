// Saving and loading again gives the same object; special shapes of whole files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "child.h"
#include "format_support.h"
#include "objectfile/object_file.h"

using namespace ObjectFile;
using namespace format_support;

namespace {

// Builds one relocation field from its parts; type takes CRelocation::kRelative and kFlagged as
// bits, 0 for neither.
CRelocation Field(int address, int type, int size, int low, int high, CSymbol* symbol) {
    CRelocation r;
    r.SetMemoryAddress(address);
    r.SetType(type);
    r.SetAddressSize(size);
    r.SetAddressLowBit(low);
    r.SetAddressHighBit(high);
    r.SetSymbol(symbol);
    return r;
}

// Text, data and bss sections, a partial last word, relative and flagged
// relocations, line and symbol entries, an external symbol, a second table.
std::unique_ptr<CObjectFile> RichObject(eByteOrder order, bool relocatable) {
    // Word length 8: code's 27 digits make three full words and a last word of 3 digits, vars' 16
    // make two, the unnamed section one word of one digit and the bss section none, 4 + 2 + 1
    // words in all.
    auto file = std::make_unique<CObjectFile>(8, order, relocatable);
    CSection* code = file->CreateSection(CSection::stText, "code");
    // The name holds "//", which also marks the comment after a relocation's symbol index, so it
    // must still come back unchanged for Describe to match.
    CSection* vars = file->CreateSection(CSection::stData, "my // vars");
    CSection* zero = file->CreateSection(CSection::stBss, "zero");
    CSection* unnamed = file->CreateSection(CSection::stText, "");
    code->SetMemoryAddress(256);
    code->AddData("000000011111111100000000101", nullptr);
    vars->AddData("1100110011110000", nullptr);
    unnamed->AddData("1", nullptr);

    CSymbolTable* table = file->CreateSymbolTable();
    // LookUpSymbol adds the name when the table lacks it; start and data1 get indices 0 and 1,
    // which the saved relocation lines show.
    CSymbol* start = table->LookUpSymbol("start");
    start->SetType(CSymbol::stDefined);
    start->SetSection(code);
    start->GetExpansion().SetFileName("a b.s");
    CSymbol* data1 = table->LookUpSymbol("data1");
    data1->SetType(CSymbol::stPublic);
    data1->SetSection(vars);
    data1->SetMemoryAddress(1);
    CSymbol* ext = table->LookUpSymbol("ext");
    // No section is set; with sections in the object the save accepts it, and the load binds it to
    // the first section, as the round-trip test checks.
    ext->SetType(CSymbol::stExternal);
    CSymbol* other = file->CreateSymbolTable()->LookUpSymbol("other");
    other->SetType(CSymbol::stDefined);
    other->SetSection(zero);
    other->SetMemoryAddress(-5);

    code->AddRelocation(Field(1, CRelocation::kRelative, 1, 0, 7, start));
    code->AddRelocation(Field(0, CRelocation::kFlagged, 2, 0, 0, data1));
    code->AddRelocation(Field(3, CRelocation::kRelative | CRelocation::kFlagged, 1, 5, 7, ext));
    vars->AddRelocation(Field(1, 0, 1, 2, 5, start));
    code->AddLineInfo(CReference(3, 0));
    code->AddLineInfo(CReference(4, 3));
    code->AddLineInfo(CReference(start));
    return file;
}

// Every field the format carries, as text.
std::string Describe(CObjectFile& file) {
    std::ostringstream d;
    // Only fields written here are compared by the round trip; the output lists the header, then
    // each section with its words, relocations and line entries, then every symbol of every table.
    d << "W" << file.GetWordLength() << " order " << file.GetByteOrder() << " flags " << file.GetFlags() << '\n';
    for (int s = 0; s < file.SectionsCount(); ++s) {
        CSection& section = *file.GetSection(s);
        d << "section '" << section.GetName() << "' type " << section.GetType() << " at " << section.GetMemoryAddress()
          << " id " << section.ID() << '\n';
        for (int i = 0; i < section.SectionDataCount(); ++i) d << "  word " << section.GetSectionData()->Get(i) << '\n';
        for (int i = 0; i < section.RelocationCount(); ++i) {
            const CRelocation& r = *section.GetRelocation(i);
            d << "  reloc " << r.GetMemoryAddress() << ' ' << r.GetType() << ' ' << r.GetAddressSize() << ' '
              << r.GetAddressLowBit() << ' ' << r.GetAddressHighBit() << ' ' << r.GetDisplacement() << " -> "
              << r.GetSymbol()->GetName() << ' ' << r.GetSymbolID() << '\n';
        }
        for (int i = 0; i < section.LineNumberCount(); ++i) {
            const CReference& e = *section.GetReference(i);
            d << "  entry " << e.GetLineNumber() << ' ' << e.GetAddressOrIndex() << ' '
              << (e.GetSymbol() ? e.GetSymbol()->GetName() : "-") << '\n';
        }
    }
    for (int t = 0; t < file.SymbolTablesCount(); ++t) {
        CSymbolTable& table = *file.GetSymbolTable(t);
        for (int i = 0; i < table.Count(); ++i) {
            const CSymbol& s = *table.GetSymbol(i);
            d << "table " << t << " symbol '" << s.GetName() << "' type " << s.GetType() << " section "
              << s.GetSectionID() << " at " << s.GetMemoryAddress() << " file '" << s.GetExpansion().GetFileName()
              << "' entries " << s.GetExpansion().GetEntries().size() << " id " << s.ID() << '\n';
        }
    }
    return d.str();
}

TEST(FormatRoundTrip, RichObjectLoadsBackTheSame) {
    // One relocatable object with the first byte order, and one neither relocatable nor of the
    // first order.
    for (const auto& [order, relocatable] : {std::pair{boFirst, true}, std::pair{boSecond, false}}) {
        SCOPED_TRACE(order);
        harness::TempDir dir;
        auto original = RichObject(order, relocatable);
        original->SaveFile(dir.file("first.obj"));
        // The third line of the saved file is the byte order: "0" for boFirst, "1" for boSecond.
        EXPECT_EQ(Lines(dir.read("first.obj"))[2], order == boFirst ? "0" : "1");

        // Starting from word length 0 and no byte order, the loaded object must take both from the
        // file before Describe compares them.
        CObjectFile loaded(0, boNotSet, true);
        loaded.LoadFile(dir.file("first.obj"));
        EXPECT_EQ(Describe(loaded), Describe(*original));
        // The external symbol is bound to the first section.
        EXPECT_EQ(loaded.GetSymbolTable(0)->FindSymbol("ext")->GetSection(), loaded.GetSection(0));
        // The one symbol of table 1 comes back bound to the third section, the bss section it was
        // given.
        EXPECT_EQ(loaded.GetSymbolTable(1)->GetSymbol(0)->GetSection(), loaded.GetSection(2));

        loaded.SaveFile(dir.file("second.obj"));
        // Saving the loaded object again gives the same lines except the stamp, so a load followed
        // by a save loses nothing.
        EXPECT_EQ(WithoutStamp(Lines(dir.read("second.obj"))), WithoutStamp(Lines(dir.read("first.obj"))));
    }
}

TEST(FormatRoundTrip, RelocationCommentNamesTheSymbol) {
    harness::TempDir dir;
    RichObject(boFirst, true)->SaveFile(dir.file("rich.obj"));
    const auto lines = Lines(dir.read("rich.obj"));
    // 9 header lines, 4 records of 11, then 4 + 2 + 1 data words: the relocations follow.
    const int relocations = 9 + 4 * 11 + 7;
    EXPECT_EQ(lines[relocations + 2], "R");
    EXPECT_EQ(lines[relocations + 6], "0//start");
    EXPECT_EQ(lines[relocations + 7 + 1], "2");
    // A flagged relocation without the relative bit is written A then F; the third, both relative
    // and flagged, is written RF.
    EXPECT_EQ(lines[relocations + 7 + 2], "AF");
    EXPECT_EQ(lines[relocations + 7 + 6], "1//data1");
    EXPECT_EQ(lines[relocations + 14 + 2], "RF");
}

TEST(FormatRoundTrip, ObjectsWithoutContentWriteTheHeaderOnly) {
    struct Case {
        bool relocatable;
        bool emptyTables;
        std::string count, letters;
    };
    const Case cases[] = {{false, false, "3", "XLS"}, {true, false, "4", "RXLS"}, {true, true, "4", "RXLS"}};
    for (const auto& c : cases) {
        harness::TempDir dir;
        CObjectFile file(16, boSecond, c.relocatable);
        // Two symbol tables with no symbols: the header still counts 0 tables, and the load brings
        // none back.
        if (c.emptyTables) {
            file.CreateSymbolTable();
            file.CreateSymbolTable();
        }
        // 9, the same as the nine header lines that make up the whole saved file here.
        EXPECT_EQ(file.RemapToFile(), 9);
        file.SaveFile(dir.file("empty.obj"));
        const auto lines = Lines(dir.read("empty.obj"));
        const std::vector<std::string> expected = {"AgT62kG9y7", "16", "1", lines.at(3), c.count,
                                                   c.letters,    "0",  "0", "0"};
        EXPECT_EQ(lines, expected);

        // Loaded into an object of the opposite relocatable setting, so bit 0 of the flags must
        // come from the file.
        CObjectFile loaded(0, boNotSet, !c.relocatable);
        loaded.LoadFile(dir.file("empty.obj"));
        EXPECT_EQ(loaded.SectionsCount(), 0);
        EXPECT_EQ(loaded.SymbolTablesCount(), 0);
        EXPECT_EQ(loaded.GetFlags() & 1, c.relocatable ? 1 : 0);
        EXPECT_EQ(loaded.GetByteOrder(), boSecond);
    }
}

TEST(FormatRoundTrip, SavingReplacesTheFileAndLeavesNothingElse) {
    harness::TempDir dir;
    dir.write("real.obj", "previous\n");
    namespace fs = std::filesystem;
    // Owner read and write only, so a save that left a file with other permissions in this place
    // would fail the check below.
    fs::permissions(dir.file("real.obj"), fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(dir.file("real.obj"), dir.file("link.obj"));
    // Saved twice through the link, so anything left behind by the first save would raise the
    // count of entries below.
    SmallObject()->SaveFile(dir.file("link.obj"));
    SmallObject()->SaveFile(dir.file("link.obj"));

    EXPECT_TRUE(fs::is_symlink(dir.file("link.obj"))) << "the link still names the file";
    EXPECT_EQ(fs::status(dir.file("real.obj")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(WithoutStamp(Lines(dir.read("real.obj"))), WithoutStamp(Lines(SmallFileText())));
    int entries = 0;
    // exists() follows the link, so the count covers the link and the real file; any other file
    // left by a save makes it more than 2.
    for (const auto& entry : fs::directory_iterator(dir.path())) entries += entry.exists() ? 1 : 0;
    EXPECT_EQ(entries, 2);

    // A name as long as the directory allows leaves no room to lengthen it for the new file.
    const std::string longest(255, 'n');
    SmallObject()->SaveFile(dir.file(longest));
    EXPECT_EQ(WithoutStamp(Lines(dir.read(longest))), WithoutStamp(Lines(SmallFileText())));
}

#ifndef __SANITIZE_ADDRESS__  // the sanitizer's shadow memory does not fit in such a limit
// The widest word length with one short word, 81 bytes in all: what a load
// sets aside for the words follows the bytes of the file, not the word length,
// so both loads fit in the address space the tool service gives a tool.
TEST(FormatRoundTrip, TheWidestWordsLoadInALimitedAddressSpace) {
    const harness::Result r = harness::RunInChild([] {
        // 2 << 30 bytes as both soft and hard limit of the address space, set in a child process
        // so the limit does not reach the test runner.
        const rlimit limit{rlim_t{2} << 30, rlim_t{2} << 30};
        setrlimit(RLIMIT_AS, &limit);
        for (bool alone : {false, true}) {
            CObjectFile file(0, boNotSet, true);
            const std::string path = std::string(TEST_DATA_DIR) + "/widest_word.obj";
            const std::string thrown = Thrown([&] { alone ? file.LoadSectionData(path) : file.LoadFile(path); });
            const std::string word = file.SectionsCount() > 0 ? file.GetSection(0)->GetSectionData()->Get(0) : "";
            std::printf("%s, W%d, %s\n", thrown.c_str(), file.GetWordLength(), word.c_str());
        }
    });
    EXPECT_EQ(r.status, 0);
    // Neither load throws, and both take word length 2147483647 and the one word "1".
    EXPECT_EQ(r.out, "nothing, W2147483647, 1\nnothing, W2147483647, 1\n");
}
#endif

}  // namespace
