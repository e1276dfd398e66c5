// Relocations, line-number entries and symbols: their kinds and the copies
// that bind them to the symbols of another table.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model_support.h"
#include "objectfile/object_file.h"

using namespace ObjectFile;
using model_support::Thrown;

namespace {

TEST(ModelEntries, ReferenceKinds) {
    CSymbolTable table;
    table.LookUpSymbol("first");
    CSymbol* label = table.LookUpSymbol("label");

    // A line number of 0 or below is refused at construction with general_error, so every line
    // entry carries a line of at least 1.
    EXPECT_EQ(Thrown([] { CReference(0, 5); }), "general_error: General error: nLineNumber must be greater then 0");
    EXPECT_EQ(Thrown([] { CReference(-3, 5); }), "general_error: General error: nLineNumber must be greater then 0");

    CReference line(3, 5);
    CReference symbol(label);
    CReference empty;
    CReference fromFile;
    fromFile.SetSymbolIndex(4);
    // turned begins as a line entry. SetSymbol makes it a symbol entry, and as the checks below
    // show, its address reads -1 and its line number 0 afterwards.
    CReference turned(9, 2);
    turned.SetSymbol(label);

    struct Case {
        const char* entry;
        const CReference& reference;
        bool isSymbol;
        int memoryAddress;
        int symbolId;
        int addressOrIndex;
    };
    // A line entry answers GetAddressOrIndex with its address (5) and has symbol ID -1. A symbol
    // entry has address -1 and answers with its symbol ID. That ID is the symbol's position in its
    // table (label was made second, so 1), or with no symbol the index read from a file (4), or -1
    // when neither is set.
    const Case cases[] = {
        {"line entry", line, false, 5, -1, 5},
        {"symbol entry", symbol, true, -1, 1, 1},
        {"default: a symbol entry without symbol", empty, true, -1, -1, -1},
        {"symbol index read from a file", fromFile, true, -1, 4, 4},
        {"line entry given a symbol", turned, true, -1, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.reference.IsSymbolName(), c.isSymbol) << c.entry;
        EXPECT_EQ(c.reference.GetMemoryAddress(), c.memoryAddress) << c.entry;
        EXPECT_EQ(c.reference.GetSymbolID(), c.symbolId) << c.entry;
        EXPECT_EQ(c.reference.GetAddressOrIndex(), c.addressOrIndex) << c.entry;
    }
    EXPECT_EQ(line.GetLineNumber(), 3);
    EXPECT_EQ(turned.GetLineNumber(), 0);
}

// A line entry keeps its address where a symbol entry keeps its index: it
// has no index of its own, and one made a symbol entry has none either.
TEST(ModelEntries, ALineEntryHasNoSymbolIndex) {
    CSymbolTable table;
    CSymbol* label = table.LookUpSymbol("label");
    CReference line(3, 5);
    // SetSymbolIndex on a line entry does not take: the index stays -1 and the address 5 is left
    // untouched.
    line.SetSymbolIndex(8);
    EXPECT_EQ(line.GetSymbolIndex(), -1);
    EXPECT_EQ(line.GetMemoryAddress(), 5);
    // After SetSymbol the ID is 0 because label is the only symbol of this table, yet the entry
    // still has no index.
    line.SetSymbol(label);
    EXPECT_EQ(line.GetSymbolIndex(), -1);
    EXPECT_EQ(line.GetSymbolID(), 0);
    CReference fromFile;
    fromFile.SetSymbolIndex(4);
    // An index set while the entry was already a symbol entry survives a later SetSymbol, so the
    // file index and the bound symbol coexist.
    fromFile.SetSymbol(label);
    EXPECT_EQ(fromFile.GetSymbolIndex(), 4);
    // Adding a member that takes CReference past two ints and one pointer stops the build at this
    // assertion.
    static_assert(sizeof(CReference) <= 2 * sizeof(int) + sizeof(CSymbol*), "an entry per instruction, kept small");
}

// A relocation's symbol ID is -1 by default and the stored index while it has no symbol. Once a
// symbol is set, it becomes that symbol's position: b is made after a, so 1.
TEST(ModelEntries, RelocationSymbolIdFollowsTheSymbol) {
    CSymbolTable table;
    table.LookUpSymbol("a");
    CRelocation relocation;
    EXPECT_EQ(relocation.GetSymbolID(), -1);
    relocation.SetSymbolIndex(6);
    EXPECT_EQ(relocation.GetSymbolID(), 6);
    // LookUpSymbol creates b here, so the relocation is bound to a symbol that did not exist
    // before this call.
    relocation.SetSymbol(table.LookUpSymbol("b"));
    EXPECT_EQ(relocation.GetSymbolID(), 1);
}

// A source table with symbols a and b, a target that holds only some of the names.
class RebindingCopies : public ::testing::Test {
protected:
    // Every relocation field gets a value other than its default, so the rebinding copy can be
    // checked field by field; the index 9 and the symbol b are both set.
    RebindingCopies() {
        a = source.LookUpSymbol("a");
        b = source.LookUpSymbol("b");
        relocation.SetMemoryAddress(3);
        relocation.SetType(CRelocation::kRelative | CRelocation::kFlagged);
        relocation.SetAddressSize(1);
        relocation.SetAddressLowBit(2);
        relocation.SetAddressHighBit(5);
        relocation.SetDisplacement(-4);
        relocation.SetSymbolIndex(9);
        relocation.SetSymbol(b);
    }
    // target starts empty, and each test adds only the names it needs; that decides whether
    // rebinding finds a symbol.
    CSymbolTable source, target;
    CSymbol* a = nullptr;
    CSymbol* b = nullptr;
    CRelocation relocation;
};

TEST_F(RebindingCopies, RelocationByName) {
    target.LookUpSymbol("x");
    CSymbol* targetB = target.LookUpSymbol("b");

    const CRelocation kept(relocation);
    EXPECT_EQ(kept.GetSymbol(), b);

    // Rebinding looks up b by name in target, which holds x then b, so the copy's symbol ID
    // becomes 1.
    const CRelocation rebound(relocation, &target);
    EXPECT_EQ(rebound.GetSymbol(), targetB);
    EXPECT_EQ(rebound.GetSymbolID(), 1);
    EXPECT_EQ(rebound.GetMemoryAddress(), 3);
    EXPECT_EQ(rebound.GetType(), 3);
    EXPECT_EQ(rebound.GetAddressSize(), 1);
    EXPECT_EQ(rebound.GetAddressLowBit(), 2);
    EXPECT_EQ(rebound.GetAddressHighBit(), 5);
    EXPECT_EQ(rebound.GetDisplacement(), -4);
    EXPECT_EQ(rebound.GetSymbolIndex(), 9);  // copied, not recomputed

    // a exists only in source, so rebinding throws general_error naming the symbol, and the
    // relocation being copied stays bound to a.
    relocation.SetSymbol(a);
    EXPECT_EQ(Thrown([&] { CRelocation(relocation, &target); }),
              "general_error: General error: Symbol a does not exist");
    EXPECT_EQ(relocation.GetSymbol(), a);
}

TEST_F(RebindingCopies, ReferenceRebindsOnlySymbolEntries) {
    CSymbol* targetA = target.LookUpSymbol("a");
    const CReference line(7, 12);
    const CReference lineCopy(line, &target);  // a line entry has no symbol to find
    EXPECT_FALSE(lineCopy.IsSymbolName());
    EXPECT_EQ(lineCopy.GetMemoryAddress(), 12);
    EXPECT_EQ(lineCopy.GetSymbol(), nullptr);

    // A symbol entry copied with a table binds to the same-named symbol there; copied without one,
    // it keeps the source symbol.
    EXPECT_EQ(CReference(CReference(a), &target).GetSymbol(), targetA);
    EXPECT_EQ(CReference(CReference(a)).GetSymbol(), a);
    // b is not in target in this test, so this copy fails.
    EXPECT_EQ(Thrown([&] { CReference(CReference(b), &target); }),
              "general_error: General error: Symbol b does not exist");
}

TEST_F(RebindingCopies, TablesCopyEveryEntry) {
    CRelocationTable relocations;
    relocations.Add(relocation);
    // Add returns the entry stored in the table, so SetSymbol changes the second stored relocation
    // to a while the first keeps b.
    relocations.Add(relocation)->SetSymbol(a);
    relocations.SetAddress(40);
    CLineNumberTable lines;
    lines.Add(CReference(2, 0));
    lines.Add(CReference(b));

    // A null table keeps the symbols, and the line address comes along.
    CRelocationTable same(relocations, nullptr);
    ASSERT_EQ(same.Count(), 2);
    EXPECT_EQ(same.Get(0)->GetSymbol(), b);
    EXPECT_EQ(same.Get(1)->GetSymbol(), a);
    EXPECT_EQ(same.GetAddress(), 40);
    // Distinct pointers show the copy holds entries of its own rather than sharing the source's.
    EXPECT_NE(same.Get(0), relocations.Get(0));

    // The first name missing from the table ends the copy.
    CSymbol* targetB = target.LookUpSymbol("b");
    // The first relocation (b) could bind, but the second names a, which target lacks, so the
    // whole table copy throws.
    EXPECT_EQ(Thrown([&] { CRelocationTable(relocations, &target); }),
              "general_error: General error: Symbol a does not exist");
    // The line table needs only b, which target now has, so it copies: the line entry keeps its
    // number 2 and the symbol entry binds to targetB.
    const CLineNumberTable bound(lines, &target);
    EXPECT_EQ(bound.Get(0)->GetLineNumber(), 2);
    EXPECT_EQ(bound.Get(1)->GetSymbol(), targetB);

    CSymbol* targetA = target.LookUpSymbol("a");
    // With a added as well, both relocations rebind and keep their order.
    const CRelocationTable rebound(relocations, &target);
    EXPECT_EQ(rebound.Get(0)->GetSymbol(), targetB);
    EXPECT_EQ(rebound.Get(1)->GetSymbol(), targetA);
}

TEST(ModelEntries, SymbolCopy) {
    CObjectFile file(8, boFirst, false);
    CSection* section = file.CreateSection(CSection::stText, "t");
    CSymbolTable* table = file.CreateSymbolTable();
    CSymbol* symbol = table->LookUpSymbol("main");
    symbol->SetType(CSymbol::stPublic);
    symbol->SetSection(section);
    symbol->SetSectionIndex(3);
    symbol->SetMemoryAddress(17);
    symbol->GetExpansion().SetFileName("t.s");

    CSymbolTable other;
    // into takes other as its table, while same keeps the source table; every other field is
    // carried over as it is.
    const CSymbol into(*symbol, &other);
    const CSymbol same(*symbol);
    EXPECT_EQ(into.GetSymbolTable(), &other);
    EXPECT_EQ(same.GetSymbolTable(), table);
    EXPECT_EQ(into.GetName(), "main");
    EXPECT_EQ(into.GetType(), CSymbol::stPublic);
    // The section pointer is copied unchanged and still names the source file's section, even
    // though the symbol now points at another table.
    EXPECT_EQ(into.GetSection(), section);
    EXPECT_EQ(into.GetSectionIndex(), 3);
    EXPECT_EQ(into.GetMemoryAddress(), 17);
    EXPECT_EQ(into.GetExpansion().GetFileName(), "t.s");
}

}  // namespace
