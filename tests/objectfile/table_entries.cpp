// The entries of a large table: each stays where it was made while the table
// grows into blocks of large pages, is found at its position, and is copied
// with the table.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "objectfile/exceptions.h"
#include "objectfile/line_number_table.h"
#include "objectfile/owned_entries.h"
#include "objectfile/reference.h"
#include "objectfile/relocation.h"
#include "objectfile/relocation_table.h"
#include "objectfile/symbol.h"
#include "objectfile/symbol_table.h"

using namespace ObjectFile;

namespace {

// The entries' blocks have one owner: only the copy that rebinds each entry
// makes a second table, never a copy of the block pointers.
static_assert(!std::is_copy_constructible_v<COwnedEntries<CReference>>);
static_assert(!std::is_copy_constructible_v<COwnedEntries<CRelocation>>);

// More entries than the doubling blocks of either table hold, so that several
// large blocks follow them.
constexpr int kEntries = 400000;

// Fills the table with entries of a shift of their own, and finds each where it was made.
void FillAndFind(CLineNumberTable& table, int shift) {
    std::vector<const CReference*> made;
    for (int i = 0; i < kEntries; ++i) made.push_back(table.Add(CReference(i + shift, 2 * i)));
    ASSERT_EQ(table.Count(), kEntries);
    for (int i = 0; i < kEntries; ++i) {
        const CReference* entry = table.Get(i);
        if (entry != made[static_cast<std::size_t>(i)] || entry->GetLineNumber() != i + shift ||
            entry->GetMemoryAddress() != 2 * i)
            FAIL() << "entry " << i;
    }
    EXPECT_EQ(table.Get(-1), nullptr);
    EXPECT_EQ(table.Get(kEntries), nullptr);
    for (const int i : {0, 31, 32, 131039, 131040, 131041, kEntries - 1}) EXPECT_EQ(table.Find(made[i]), i) << i;
    const CReference elsewhere(1, 1);
    EXPECT_EQ(table.Find(&elsewhere), -1);
}

TEST(TableEntries, LineEntriesStayWhereTheyWereMade) {
    CLineNumberTable table;
    FillAndFind(table, 1);

    const CLineNumberTable copy(table);
    ASSERT_EQ(copy.Count(), kEntries);
    EXPECT_EQ(copy.Get(kEntries - 1)->GetMemoryAddress(), 2 * (kEntries - 1));

    table.Free();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Get(0), nullptr);
    EXPECT_EQ(table.Create()->GetLineNumber(), 0);
    EXPECT_EQ(table.Count(), 1);
    // Emptied, then filled again past the room it kept.
    table.Free();
    FillAndFind(table, 7);
}

TEST(TableEntries, RelocationsCopiedWithATableAreRebound) {
    CSymbolTable first, second;
    CSymbol* mine = first.LookUpSymbol("target");
    CSymbol* theirs = second.LookUpSymbol("target");
    CRelocationTable table;
    for (int i = 0; i < kEntries; ++i) {
        CRelocation relocation;
        relocation.SetMemoryAddress(i);
        relocation.SetSymbol(mine);
        table.Add(relocation);
    }
    const CRelocationTable rebound(table, &second);
    ASSERT_EQ(rebound.Count(), kEntries);
    for (const int i : {0, 65503, 65504, kEntries - 1}) {
        EXPECT_EQ(rebound.Get(i)->GetMemoryAddress(), i) << i;
        EXPECT_EQ(rebound.Get(i)->GetSymbol(), theirs) << i;
    }
    // A table without the name refuses the copy, and what was copied goes
    // (a leak would show under the sanitizers).
    CSymbolTable empty;
    EXPECT_THROW(CRelocationTable copy(table, &empty), general_error);
}

}  // namespace
