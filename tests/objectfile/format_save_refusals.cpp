// What the writer refuses: before any file is touched, so the previous file stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "format_support.h"
#include "full_device.h"
#include "objectfile/object_file.h"

using namespace ObjectFile;
using namespace format_support;

namespace {

// One change to the small object that the save must refuse; thrown is the exception kind and
// message expected.
struct Refusal {
    const char* what;
    std::function<void(CObjectFile&)> change;
    std::string thrown;
};

CSection& Main(CObjectFile& file) { return *file.GetSection(0); }
CSymbolTable& Table0(CObjectFile& file) { return *file.GetSymbolTable(0); }

// A field of the whole word at address: one word wide, bits 0 to 3 of the small object's 4-bit
// words, type 0.
CRelocation WordField(int address, CSymbol* symbol) {
    CRelocation r;
    r.SetMemoryAddress(address);
    r.SetAddressSize(1);
    r.SetAddressHighBit(3);
    r.SetSymbol(symbol);
    return r;
}

TEST(FormatSaveRefusals, RefusedObjectsLeaveThePreviousFile) {
    const std::string general = "general_error: General error: ";
    // The paired cases fix the order of checks: the byte order is refused before the word length,
    // and a section of no type before an earlier section's bad word. A byte order not set gives
    // the bare prefix with no message.
    const Refusal cases[] = {
        {"byte order not set", [](CObjectFile& f) { f.SetByteOrder(boNotSet); }, general},
        {"word length 0", [](CObjectFile& f) { f.SetWordLength(0); }, general + "Word length is not above 0"},
        {"byte order not set before word length 0",
         [](CObjectFile& f) {
             f.SetWordLength(0);
             f.SetByteOrder(boNotSet);
         },
         general},
        {"section of no type", [](CObjectFile& f) { f.AddSection(new CSection(nullptr, CSection::stNone, "raw")); },
         general},
        {"section of no type before an earlier section's words",
         [](CObjectFile& f) {
             Main(f).GetSectionData()->Set(0, "10x0");
             f.AddSection(new CSection(nullptr, CSection::stNone, "raw"));
         },
         general},
        {"undefined symbol", [](CObjectFile& f) { Table0(f).LookUpSymbol("later"); },
         general + "Undefined symbol later"},
        {"defined symbol without section",
         [](CObjectFile& f) { Table0(f).LookUpSymbol("loose")->SetType(CSymbol::stDefined); },
         general + "No section for symbol loose"},
        {"relocation without symbol", [](CObjectFile& f) { Main(f).AddRelocation(WordField(0, nullptr)); },
         general + "Relocation not bound to a symbol of table 0 in section main"},
        {"relocation to a symbol of table 1",
         [](CObjectFile& f) {
             // A symbol of a second table, defined in the main section, so only the table it
             // belongs to is wrong.
             CSymbol* other = f.CreateSymbolTable()->LookUpSymbol("other");
             other->SetType(CSymbol::stDefined);
             other->SetSection(&Main(f));
             Main(f).AddRelocation(WordField(0, other));
         },
         general + "Relocation not bound to a symbol of table 0 in section main"},
        {"relocation beyond the words",
         [](CObjectFile& f) { Main(f).AddRelocation(WordField(3, Table0(f).GetSymbol(0))); },
         general + "Invalid relocation field in section main"},
        {"digit other than 0 and 1", [](CObjectFile& f) { Main(f).GetSectionData()->Set(0, "10x0"); },
         general + "Invalid data word in section main"},
        {"short word before the last", [](CObjectFile& f) { Main(f).GetSectionData()->Set(1, "001"); },
         general + "Invalid data word in section main"},
        {"words passed over but not kept",
         [](CObjectFile& f) {
             // After ClearData, AdvanceData moves past words without keeping their digits, and the
             // save refuses the section's data.
             Main(f).ClearData();
             Main(f).AdvanceData("0000000011111111");
         },
         general + "Invalid data word in section main"},
        {"line entry beyond the words", [](CObjectFile& f) { Main(f).AddLineInfo(CReference(9, 4)); },
         general + "Invalid line-number entry in section main"},
        {"symbol entry without symbol", [](CObjectFile& f) { Main(f).AddLineInfo(CReference()); },
         general + "Invalid line-number entry in section main"},
        {"line end in a section name", [](CObjectFile& f) { Main(f).SetName("ma\nin"); },
         general + "Line end in the name ma\nin"},
        {"carriage return in a file name",
         [](CObjectFile& f) { Table0(f).GetSymbol(0)->GetExpansion().SetFileName("t.s\r"); },
         general + "Line end in the name t.s\r"},
    };
    for (const auto& c : cases) {
        harness::TempDir dir;
        dir.write("out.obj", "previous\n");
        auto file = SmallObject();
        c.change(*file);
        EXPECT_EQ(Thrown([&] { file->SaveFile(dir.file("out.obj")); }), c.thrown) << c.what;
        EXPECT_EQ(dir.read("out.obj"), "previous\n") << c.what;
        // Only out.obj may be in the directory, so a refused save leaves no new file beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << c.what;
    }
}

TEST(FormatSaveRefusals, ExternalSymbolNeedsASection) {
    harness::TempDir dir;
    CObjectFile file(8, boFirst, true);
    // The object has no sections, so there is none the external symbol could be written with.
    file.CreateSymbolTable()->LookUpSymbol("ext")->SetType(CSymbol::stExternal);
    EXPECT_EQ(Thrown([&] { file.SaveFile(dir.file("out.obj")); }),
              "general_error: General error: No section for symbol ext");
    // Refused before opening: no file is created at all.
    EXPECT_FALSE(dir.exists("out.obj"));
}

TEST(FormatSaveRefusals, EntriesWithoutFileNameDoNotReadBack) {
    // Loaded with an empty file name; written as a count of 2, the reader would
    // take the entries for a file name.
    auto lines = Lines(SmallFileText());
    // From index 40 on, the symbol's expansion is replaced by the lines inserted next.
    lines.resize(40);
    lines.insert(lines.end(), {"4", "0", "", "first", "second"});
    harness::TempDir dir;
    dir.write("in.obj", Join(lines));
    CObjectFile file(0, boNotSet, true);
    file.LoadFile(dir.file("in.obj"));
    const CExpansionTable& expansion = file.GetSymbolTable(0)->GetSymbol(0)->GetExpansion();
    // The load gives an empty file name with both entries, a state the writer then refuses.
    EXPECT_EQ(expansion.GetEntries(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Thrown([&] { file.SaveFile(dir.file("out.obj")); }),
              "general_error: General error: Expansion table cannot be written for symbol main");
}

TEST(FormatSaveRefusals, SymbolItsTableDoesNotHold) {
    harness::TempDir dir;
    auto file = SmallObject();
    // A symbol that points at table 0 but was never added to it, so no index in that table belongs
    // to it.
    CSymbol stray(&Table0(*file), "stray");
    Main(*file).AddRelocation(WordField(0, &stray));
    // Refused with out_of_range, not the general_error of the writer's other refusals.
    EXPECT_EQ(Thrown([&] { file->SaveFile(dir.file("out.obj")); }), "out_of_range: Symbol does not exist");
}

TEST(FormatSaveRefusals, FilesThatCannotBeWritten) {
    harness::TempDir dir;
    auto file = SmallObject();
    // A directory that does not exist: the file cannot be opened for writing.
    EXPECT_EQ(Thrown([&] { file->SaveFile(dir.file("no/such/out.obj")); }), "file_error: File does not open");
    // A device that refuses every byte: the loss is reported, not dropped.
    const std::string full = harness::FullDevice(dir);
    EXPECT_EQ(Thrown([&] { file->SaveFile(full); }), "file_error: File write error");
    EXPECT_TRUE(harness::IsFullDevice(full));
}

}  // namespace
