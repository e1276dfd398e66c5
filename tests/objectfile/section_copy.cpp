// Copying a section, with its blocks bound to the symbols of another file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model_support.h"
#include "objectfile/object_file.h"

using namespace ObjectFile;
using model_support::Field;
using model_support::Thrown;
using model_support::Words;

namespace {

// A text section with data, a relocation to b and a line entry and a symbol
// entry for a; another file whose table may hold the same names.
class SectionCopy : public ::testing::Test {
protected:
    SectionCopy() : source(8, boFirst, true), target(8, boFirst, true) {
        CSymbolTable* table = source.CreateSymbolTable();
        a = table->LookUpSymbol("a");
        b = table->LookUpSymbol("b");
        section = source.CreateSection(CSection::stText, "text");
        section->SetMemoryAddress(64);
        CRelocationTable relocations;
        relocations.Add(Field(8, 15))->SetSymbol(b);
        // The 19 digits fill 8-digit words 00000000, 11111111 and 101. The relocation's digits 8
        // to 15 lie in the second word, so its memory address is 1.
        section->AddData("0000000011111111101", relocations, nullptr);
        section->AddLineInfo(CReference(3, 0));
        section->AddLineInfo(CReference(a));
        targetTable = target.CreateSymbolTable();
    }
    CObjectFile source, target;
    CSymbol* a = nullptr;
    CSymbol* b = nullptr;
    CSection* section = nullptr;
    CSymbolTable* targetTable = nullptr;
};

TEST_F(SectionCopy, NothingButTheSectionItself) {
    // With no flags, only the name, type and address are copied. The copy has no owner, which
    // gives ID -1, so the unique_ptr must delete it.
    std::unique_ptr<CSection> copy(section->Copy(0, nullptr));
    EXPECT_EQ(copy->GetName(), "text");
    EXPECT_EQ(copy->GetType(), CSection::stText);
    EXPECT_EQ(copy->GetMemoryAddress(), 64);
    EXPECT_EQ(copy->GetObjectFile(), nullptr);
    EXPECT_EQ(copy->ID(), -1);
    EXPECT_EQ(copy->GetSectionData(), nullptr);
    EXPECT_EQ(copy->GetRelocationTable(), nullptr);
    EXPECT_EQ(copy->GetLineNumberTable(), nullptr);
}

TEST_F(SectionCopy, EverythingBoundToTheOtherFile) {
    CSymbol* targetB = targetTable->LookUpSymbol("b");
    CSymbol* targetA = targetTable->LookUpSymbol("a");
    // Passing targetTable makes the relocation and the symbol line entry rebind by name.
    // targetTable holds b first, so the relocation's symbol ID is 0.
    CSection* copy =
        section->Copy(CSection::kCopyData | CSection::kCopyLineNumbers | CSection::kCopyRelocations, targetTable);
    // After AddSection, target owns the copy and frees it, so no unique_ptr holds it; the copy's
    // symbol table is then found through target.
    target.AddSection(copy);

    EXPECT_EQ(Words(*copy), Words(*section));
    int bits = -1;
    // The last word holds 3 of its 8 digits, so the current address is word 2 with 3 bits used.
    EXPECT_EQ(copy->GetCurAddress(&bits), 2);
    EXPECT_EQ(bits, 3);
    ASSERT_EQ(copy->RelocationCount(), 1);
    EXPECT_EQ(copy->GetRelocation(0)->GetSymbol(), targetB);
    EXPECT_EQ(copy->GetRelocation(0)->GetSymbolID(), 0);
    EXPECT_EQ(copy->GetRelocation(0)->GetMemoryAddress(), 1);
    ASSERT_EQ(copy->LineNumberCount(), 2);
    EXPECT_EQ(copy->GetReference(0)->GetMemoryAddress(), 0);
    EXPECT_EQ(copy->GetReference(1)->GetSymbol(), targetA);
    EXPECT_EQ(copy->GetSymbolTable(), targetTable);

    // The copy is its own: adding to it leaves the source as it was.
    copy->AddData("1", nullptr);
    // The source's third word is still 101, so appending to the copy's data did not touch the
    // source's words.
    EXPECT_EQ(section->GetSectionData()->Get(2), "101");
}

TEST_F(SectionCopy, WithoutATableTheSymbolsStay) {
    // Without a table, the copied entries still point at the source symbols a and b; data was not
    // asked for, so the copy has none.
    std::unique_ptr<CSection> copy(section->Copy(CSection::kCopyRelocations | CSection::kCopyLineNumbers, nullptr));
    EXPECT_EQ(copy->GetSectionData(), nullptr);
    EXPECT_EQ(copy->GetRelocation(0)->GetSymbol(), b);
    EXPECT_EQ(copy->GetReference(1)->GetSymbol(), a);
}

TEST_F(SectionCopy, AMissingNameEndsTheCopy) {
    targetTable->LookUpSymbol("a");
    // target holds a but not b, and relocations were asked for, so Copy throws naming b. The
    // delete frees the copy if Copy returns instead.
    EXPECT_EQ(Thrown([&] { delete section->Copy(CSection::kCopyData | CSection::kCopyRelocations, targetTable); }),
              "general_error: General error: Symbol b does not exist");
    // Only the blocks asked for are rebound.
    std::unique_ptr<CSection> lines(section->Copy(CSection::kCopyLineNumbers, targetTable));
    EXPECT_EQ(lines->RelocationCount(), 0);
    EXPECT_EQ(section->GetRelocation(0)->GetSymbol(), b);
}

}  // namespace
