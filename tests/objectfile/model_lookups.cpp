// Lookups by position and by name, and the identifiers that positions give.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model_support.h"
#include "objectfile/object_file.h"

using namespace ObjectFile;
using model_support::Thrown;

namespace {

TEST(ModelLookups, IndexFailuresHaveTheLibraryTexts) {
    CObjectFile empty(8, boFirst, false);
    CObjectFile file(8, boFirst, false);
    CSection* text = file.CreateSection(CSection::stText, "text");
    CSymbolTable* table = file.CreateSymbolTable();
    table->LookUpSymbol("a");
    text->AddRelocation(CRelocation());
    text->AddLineInfo(CReference(1, 0));
    // ID() on these objects must find them in their claimed owner, and because the owner never
    // added them it throws. A copy with no owner instead gives -1, as
    // IdsArePositionsInOrderOfCreation shows.
    CSection stray(&file, CSection::stData, "stray");  // claims the file, which does not hold it
    CSymbol loose(table, "loose");                     // claims the table, which does not hold it
    CSymbolTable other;
    CObjectFile bare(8, boFirst, false);
    // bare has a section but no symbol table, so the row that asks a section for its table can
    // fail at the file level.
    CSection* bareSection = bare.CreateSection(CSection::stText, "t");

    struct Case {
        const char* call;
        std::function<void()> run;
        const char* thrown;
    };
    // Every bad position throws out_of_range with a message naming the list. The same message
    // covers -1, Count(), an empty file and a section with no relocation or line-number table at
    // all.
    const Case cases[] = {
        {"GetSection on a file without sections", [&] { empty.GetSection(0); },
         "out_of_range: Section index out of range"},
        {"GetSection past the last", [&] { file.GetSection(1); }, "out_of_range: Section index out of range"},
        {"GetSection(-1)", [&] { file.GetSection(-1); }, "out_of_range: Section index out of range"},
        {"GetSymbolTable on a file without tables", [&] { empty.GetSymbolTable(0); },
         "out_of_range: Symbol table index out of range"},
        {"GetSymbolTable past the last", [&] { file.GetSymbolTable(1); },
         "out_of_range: Symbol table index out of range"},
        {"FindSection on a file without sections", [&] { empty.FindSection(text); },
         "out_of_range: Section does not exist"},
        {"FindSection of another file's section", [&] { file.FindSection(&stray); },
         "out_of_range: Section does not exist"},
        {"ID of a section its file does not hold", [&] { stray.ID(); }, "out_of_range: Section does not exist"},
        {"GetSymbolTable of a section whose file has none", [&] { bareSection->GetSymbolTable(); },
         "out_of_range: Symbol table index out of range"},
        {"GetRelocation without a relocation table", [&] { stray.GetRelocation(0); },
         "out_of_range: Relocation index out of range"},
        {"GetRelocation past the last", [&] { text->GetRelocation(1); }, "out_of_range: Relocation index out of range"},
        {"GetReference without a line-number table", [&] { stray.GetReference(0); },
         "out_of_range: Reference index out of range"},
        {"GetReference(-1)", [&] { text->GetReference(-1); }, "out_of_range: Reference index out of range"},
        {"GetSymbol(-1)", [&] { table->GetSymbol(-1); }, "out_of_range: Symbol index out of range"},
        {"GetSymbol(Count())", [&] { table->GetSymbol(table->Count()); }, "out_of_range: Symbol index out of range"},
        {"FindSymbol of a symbol the table does not hold", [&] { other.FindSymbol(table->GetSymbol(0)); },
         "out_of_range: Symbol does not exist"},
        {"ID of a symbol its table does not hold", [&] { loose.ID(); }, "out_of_range: Symbol does not exist"},
        {"GetSectionID through a section the file does not hold",
         [&] {
             // Binding loose to stray sends GetSectionID through the file's section search, which
             // fails because the file does not hold stray.
             loose.SetSection(&stray);
             loose.GetSectionID();
         },
         "out_of_range: Section does not exist"},
    };
    // Thrown joins the exception's kind and message into one string, so each row needs one
    // comparison.
    for (const Case& c : cases) EXPECT_EQ(Thrown(c.run), c.thrown) << c.call;
}

// Get and operator[] on the containers return nullptr outside the list instead of throwing, unlike
// the file-level lookups above; -1 and Count() are the bounds tried.
TEST(ModelLookups, GetOutsideAListGivesNull) {
    CObjectFile file(8, boFirst, false);
    CSectionContainer sections(&file, 2);
    CSymbolTableContainer tables(&file, 2);
    CRelocationTable relocations;
    // Create adds one default entry, so 1 is just past the last and 0 is the only valid position.
    relocations.Create();
    CLineNumberTable lines;
    lines.Create();
    for (int i : {-1, 2}) {
        EXPECT_EQ(sections.Get(i), nullptr) << i;
        EXPECT_EQ(sections[i], nullptr) << i;
        EXPECT_EQ(tables.Get(i), nullptr) << i;
    }
    for (int i : {-1, 1}) {
        EXPECT_EQ(relocations.Get(i), nullptr) << i;
        EXPECT_EQ(relocations[i], nullptr) << i;
        EXPECT_EQ(lines.Get(i), nullptr) << i;
    }
    // The counted constructors make untyped, unnamed members of the file.
    EXPECT_EQ(sections.Get(1)->GetType(), CSection::stNone);
    EXPECT_EQ(sections.Get(1)->GetName(), "");
    EXPECT_EQ(sections.Get(1)->GetObjectFile(), &file);
    EXPECT_EQ(tables.Get(1)->Count(), 0);
}

TEST(ModelLookups, IdsArePositionsInOrderOfCreation) {
    CObjectFile file(8, boFirst, true);
    EXPECT_EQ(file.SectionsCount(), 0);
    EXPECT_EQ(file.SymbolTablesCount(), 0);
    CSection* first = file.CreateSection(CSection::stText, "a");
    CSection* second = file.CreateSection(CSection::stData, "b");
    EXPECT_EQ(first->ID(), 0);
    EXPECT_EQ(second->ID(), 1);
    EXPECT_EQ(file.GetSection(1), second);
    CSymbolTable* table = file.CreateSymbolTable();
    EXPECT_EQ(file.GetSymbolTable(0), table);
    // A section reaches its symbol table through its file, so first sees the table created after
    // it.
    EXPECT_EQ(first->GetSymbolTable(), table);

    // A copy belongs to no file until one adopts it, and then takes the next position.
    CSection* copy = new CSection(*second);
    EXPECT_EQ(copy->ID(), -1);
    EXPECT_EQ(copy->GetSymbolTable(), nullptr);
    EXPECT_EQ(copy->SectionDataCount(), 0);
    file.AddSection(copy);
    EXPECT_EQ(copy->GetObjectFile(), &file);
    // The adopted copy is the third section of the file, so its position is 2, and its name and
    // type carry over.
    EXPECT_EQ(copy->ID(), 2);
    EXPECT_EQ(copy->GetName(), "b");
    EXPECT_EQ(copy->GetType(), CSection::stData);

    // Positions stay right for every element of long lists, also after a list is refilled.
    for (int round = 0; round < 2; ++round) {
        // Free empties the table so the second round refills from position 0. ASSERT stops at the
        // first wrong ID instead of reporting hundreds.
        table->Free();
        for (int i = 0; i < 500; ++i) table->LookUpSymbol("s" + std::to_string(i));
        for (int i = 0; i < 500; ++i) ASSERT_EQ(table->GetSymbol(i)->ID(), i);
    }
    // Freeing the file drops its sections and tables, so positions restart at 0 for the next
    // section created.
    file.Free();
    EXPECT_EQ(file.SectionsCount(), 0);
    EXPECT_EQ(file.SymbolTablesCount(), 0);
    EXPECT_EQ(file.CreateSection(CSection::stBss, "again")->ID(), 0);
}

TEST(ModelLookups, NamesGoThroughTheIndex) {
    CSymbolTable table;
    CSymbol* made = table.LookUpSymbol("label");
    // LookUpSymbol creates a symbol only on a miss; a second call with the same name returns the
    // first symbol and leaves Count at 1.
    EXPECT_EQ(table.LookUpSymbol(std::string("label")), made);
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(made->ID(), 0);
    EXPECT_EQ(made->GetSymbolTable(), &table);
    EXPECT_EQ(made->GetType(), CSymbol::stUndefined);
    EXPECT_EQ(made->GetSectionIndex(), -1);
    EXPECT_EQ(made->GetSection(), nullptr);
    EXPECT_EQ(made->GetMemoryAddress(), 0);
    EXPECT_EQ(made->ExpansionCount(), 0);

    EXPECT_EQ(table.FindSymbol("Label"), nullptr);  // names compare exactly
    EXPECT_EQ(table.Count(), 1);

    // An adopted symbol takes the next position and this table.
    CSymbolTable elsewhere;
    // adopted names elsewhere as its table. AddSymbol reassigns it to this table and enters its
    // name, so FindSymbol finds it.
    CSymbol* adopted = new CSymbol(&elsewhere, "adopted");
    table.AddSymbol(adopted);
    EXPECT_EQ(table.FindSymbol("adopted"), adopted);
    EXPECT_EQ(adopted->GetSymbolTable(), &table);
    EXPECT_EQ(adopted->ID(), 1);

    // Free clears both the list and the name lookup; the next LookUpSymbol makes a fresh symbol at
    // position 0.
    table.Free();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.FindSymbol("label"), nullptr);
    EXPECT_EQ(table.LookUpSymbol("label")->ID(), 0);
}

// The index grows while names come in: every name made before still finds its
// symbol, names that differ only in length or in a byte past a zero stay apart.
TEST(ModelLookups, EveryNameFoundAfterTheIndexGrows) {
    CSymbolTable table;
    std::vector<CSymbol*> made;
    const int count = 20000;
    // Every find happens after all the inserts, so each name is looked up after every growth of
    // the index.
    for (int i = 0; i < count; ++i) made.push_back(table.LookUpSymbol("L" + std::to_string(i)));
    CSymbol* empty = table.LookUpSymbol("");
    // The explicit length 3 keeps the zero byte, so names compare over their full length rather
    // than as C strings; plain "z" therefore finds nothing.
    CSymbol* zeroA = table.LookUpSymbol(std::string("z\0a", 3));
    CSymbol* zeroB = table.LookUpSymbol(std::string("z\0b", 3));
    ASSERT_EQ(table.Count(), count + 3);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(table.FindSymbol("L" + std::to_string(i)), made[i]) << i;
        ASSERT_EQ(made[i]->ID(), i);
    }
    EXPECT_NE(zeroA, zeroB);
    EXPECT_EQ(table.FindSymbol(std::string("z\0b", 3)), zeroB);
    EXPECT_EQ(table.FindSymbol("z"), nullptr);
    EXPECT_EQ(table.FindSymbol(""), empty);
    EXPECT_EQ(table.FindSymbol("L" + std::to_string(count)), nullptr);
    // Looking up an existing name adds nothing, so the count stays at count + 3.
    EXPECT_EQ(table.LookUpSymbol("L7"), made[7]);
    EXPECT_EQ(table.Count(), count + 3);
}

TEST(ModelLookups, SectionIdOfASymbol) {
    CObjectFile file(8, boFirst, false);
    file.CreateSection(CSection::stText, "a");
    CSection* second = file.CreateSection(CSection::stData, "b");
    CSymbolTable* table = file.CreateSymbolTable();

    struct Case {
        const char* symbol;
        CSymbol::eType type;
        CSection* section;
        int sectionIndex;
        int sectionId;
    };
    // GetSectionID gives the stored index when no section is set (-1 for a new symbol, 4 for one
    // read from a file). With a section it gives the section's position in the file (second, so
    // 1). An external symbol gives 0 in both rows, with or without a section.
    const Case cases[] = {
        {"new", CSymbol::stUndefined, nullptr, -1, -1},
        {"read from a file", CSymbol::stDefined, nullptr, 4, 4},
        {"bound", CSymbol::stPublic, second, 4, 1},
        {"external with a section", CSymbol::stExternal, second, 4, 0},
        {"external without one", CSymbol::stExternal, nullptr, 7, 0},
    };
    for (const Case& c : cases) {
        // Each row uses a new name, so it starts from a fresh undefined symbol of the shared
        // table.
        CSymbol* symbol = table->LookUpSymbol(c.symbol);
        symbol->SetType(c.type);
        symbol->SetSection(c.section);
        symbol->SetSectionIndex(c.sectionIndex);
        EXPECT_EQ(symbol->GetSectionID(), c.sectionId) << c.symbol;
    }
}

TEST(ModelLookups, ExpansionCountsItsFileLines) {
    CExpansionTable expansion;
    EXPECT_EQ(expansion.Count(), 0);
    expansion.SetFileName("t");
    // An expansion counts two entries once it has a file name and none without one; a null name
    // clears it and reads back as an empty string.
    EXPECT_EQ(expansion.Count(), 2);
    expansion.SetFileName(nullptr);
    EXPECT_EQ(expansion.GetFileName(), "");
    EXPECT_EQ(expansion.Count(), 0);
}

}  // namespace
