// Symbols of the code generator: records, type changes, lookups across the two
// files, the check that leaves no unsavable symbol behind, and the assertions.
#include <gtest/gtest.h>

#include <string>

#include "child.h"
#include "kivra/codegen.h"
#include "objectfile/exceptions.h"

using ObjectFile::CSymbol;

namespace {

// Each test gets its own generator, named "prog.s" and already started, and its own name counter,
// so Made hands out "s1", "s2" and so on from one in every test.
class Symbols : public testing::Test {
protected:
    void SetUp() override {
        cg.SetFileName("prog.s");
        cg.Start();
    }
    // Makes a fresh symbol by looking up the next name, then frees only the lookup record. The
    // tests go on using the returned symbol afterwards, and SecondTableAndFind finds it again by
    // name.
    CSymbol* Made(CSymbol::eType type) {
        CCodeGen::Symbol* record = cg.LookUpSymbol(("s" + std::to_string(++m_nNames)).c_str());
        CSymbol* symbol = CCodeGen::GetLabel(record);
        CCodeGen::FreeSymbol(record);
        symbol->SetType(type);
        return symbol;
    }
    // One nonterminal, 1, and no memory description; the knitting calls below use nonterminal 1.
    CCodeGen cg{1, 1, nullptr};

private:
    int m_nNames = 0;
};

TEST_F(Symbols, AddressRecords) {
    // A last argument of -1 makes a section of the relocatable file; SecondTableAndFind shows
    // 0x100 making one of the absolute file.
    cg.CreateSection(1, nullptr, -1);
    CCodeGen::Symbol* first = cg.SetAddress(4096);
    EXPECT_FALSE(CCodeGen::IsLabel(first));
    // The name is "@" followed by the address as eight hex digits: 4096 is 0x1000, giving
    // "@00001000".
    EXPECT_EQ(CCodeGen::GetLabel(first)->GetName(), "@00001000");
    EXPECT_EQ(CCodeGen::GetLabel(first)->GetType(), CSymbol::stDefined);
    EXPECT_EQ(CCodeGen::GetLabel(first)->GetSection(), cg.CheckSection());
    EXPECT_EQ(CCodeGen::GetAddress(first), 4096);
    // The same address again gives a new record, but it shares the symbol already made for that
    // address.
    CCodeGen::Symbol* second = cg.SetAddress(4096);
    EXPECT_NE(first, second);
    EXPECT_EQ(CCodeGen::GetLabel(first), CCodeGen::GetLabel(second));
    CCodeGen::Symbol* negative = cg.SetAddress(-1);
    // -1 shows as its 32-bit two's complement, FFFFFFFF.
    EXPECT_EQ(CCodeGen::GetLabel(negative)->GetName(), "@FFFFFFFF");
    for (CCodeGen::Symbol* record : {first, second, negative}) CCodeGen::FreeSymbol(record);
    // A null record reads as no label, no symbol and address 0, and freeing it does nothing.
    EXPECT_FALSE(CCodeGen::IsLabel(nullptr));
    EXPECT_EQ(CCodeGen::GetLabel(nullptr), nullptr);
    EXPECT_EQ(CCodeGen::GetAddress(nullptr), 0);
    CCodeGen::FreeSymbol(nullptr);
}

TEST_F(Symbols, ModifySymbolRefusals) {
    cg.CreateSection(1, nullptr, -1);
    struct Row {
        CSymbol::eType from;
        CSymbol::eType kind;
        bool done;
    };
    // From undefined, public is refused. A defined symbol may turn public but not external, a
    // public one defined but not external, and an external one external or defined but not public.
    // A refused change leaves the type as it was.
    const Row rows[] = {
        {CSymbol::stUndefined, CSymbol::stPublic, false}, {CSymbol::stUndefined, CSymbol::stExternal, true},
        {CSymbol::stUndefined, CSymbol::stDefined, true}, {CSymbol::stDefined, CSymbol::stExternal, false},
        {CSymbol::stDefined, CSymbol::stPublic, true},    {CSymbol::stPublic, CSymbol::stExternal, false},
        {CSymbol::stPublic, CSymbol::stDefined, true},    {CSymbol::stExternal, CSymbol::stExternal, true},
        {CSymbol::stExternal, CSymbol::stPublic, false},  {CSymbol::stExternal, CSymbol::stDefined, true},
    };
    for (const Row& row : rows) {
        CSymbol* symbol = Made(row.from);
        // The streamed types name the failing row.
        EXPECT_EQ(CCodeGen::ModifySymbol(symbol, row.kind), row.done) << row.from << " to " << row.kind;
        EXPECT_EQ(symbol->GetType(), row.done ? row.kind : row.from);
    }
    // Without a symbol, external is accepted and public refused.
    EXPECT_TRUE(CCodeGen::ModifySymbol(nullptr, CSymbol::stExternal));
    EXPECT_FALSE(CCodeGen::ModifySymbol(nullptr, CSymbol::stPublic));
}

// The other file is asked for the name only, whatever the symbol's type there.
TEST_F(Symbols, SecondTableAndFind) {
    cg.CreateSection(1, nullptr, -1);
    CSymbol* relocatable = Made(CSymbol::stUndefined);
    EXPECT_FALSE(cg.ExistInSecondTable(relocatable));  // no absolute file yet
    cg.CreateSection(1, nullptr, 0x100);
    // A symbol made while the absolute file's section is current, "s2", has no name in the
    // relocatable file.
    EXPECT_FALSE(cg.ExistInSecondTable(Made(CSymbol::stDefined)));
    EXPECT_TRUE(cg.ExistInSecondTable(relocatable));
    // FindSymbol returns null for a null file.
    EXPECT_EQ(CCodeGen::FindSymbol(nullptr, "s1"), nullptr);
    EXPECT_EQ(CCodeGen::FindSymbol(cg.GetRelObjFile(), "s1"), relocatable);
    EXPECT_EQ(CCodeGen::FindSymbol(cg.GetRelObjFile(), "s2"), nullptr);
}

TEST_F(Symbols, DeclarationKindOutsideTheThreeThrowsAfterTheWarning) {
    cg.CreateSection(1, nullptr, -1);
    // Both kinds 0 and 4 print the warning and then throw a general error with an empty text. The
    // child captures stdout, where both lines land.
    const harness::Result r = harness::RunInChild([&] {
        for (int kind : {0, 4}) {
            try {
                cg.SymbolDeclaration("x", kind);
            } catch (const ObjectFile::general_error& e) {
                std::printf("[%s]\n", e.what());
            }
        }
    });
    EXPECT_EQ(r.out,
              "Warning: Declaration inside section\n[General error: ]\n"
              "Warning: Declaration inside section\n[General error: ]\n");
}

// A name looked up in pass 2 and never defined, declared external or used in
// a coding would make saving fail: the run fails first, naming it once.
TEST_F(Symbols, NameOnlyLookedUpFailsTheRun) {
    cg.CreateSection(1, nullptr, -1);
    // The pass starts with no current section, so one is made again before the lookup.
    cg.StartPass(2);
    cg.CreateSection(1, nullptr, -1);
    cg.SetLine(4);
    CCodeGen::FreeSymbol(cg.LookUpSymbol("ghost"));
    cg.SetLine(9);
    const harness::Result r =
        harness::RunInChild([&] { std::printf("%d %d %d\n", cg.IsSuccesful(), cg.PrintFinalResume(true), cg.GetLine()); });
    EXPECT_EQ(r.err, "prog.s:4: Error: Reference to undefined symbol 'ghost'\n");
    EXPECT_EQ(r.out, "Compilation was not succesfull.\n  errors: 1, warnings: 0, messages: 0\n0 0 9\n");
}

TEST_F(Symbols, AssertionsNameTheCodeGenerator) {
    // No section exists yet, and the message names pSymbol, so the symbol is checked before the
    // section.
    EXPECT_DEATH(cg.ExistInSecondTable(nullptr), "codegen: internal check failed: pSymbol != 0");
    cg.CreateSection(1, nullptr, -1);
    CSymbol* symbol = Made(CSymbol::stDefined);
    // This is an address record, not a label, for the LabelDefinition check below.
    CCodeGen::Symbol* address = cg.SetAddress(3);
    cg.StartPass(2);  // no section is current at the start of a pass
    EXPECT_DEATH(cg.ExistInSecondTable(symbol), "codegen: internal check failed: m_pSection != 0");
    cg.CreateSection(1, nullptr, -1);
    EXPECT_DEATH(cg.LabelDefinition(address),
                 "codegen: internal check failed: pSymbol->bLabel && pSymbol->pLabel != 0");
    // Each death test dies in a child, so the record is still this process's to free.
    CCodeGen::FreeSymbol(address);
    EXPECT_DEATH(cg.LabelDefinition(nullptr), "codegen: internal check failed: pSymbol != 0");
    EXPECT_DEATH(CCodeGen::LinkTables(nullptr, cg.GetSymbolTable()), "codegen: internal check failed: src != 0");
    EXPECT_DEATH(CCodeGen::LinkTables(cg.GetSymbolTable(), nullptr), "codegen: internal check failed: dst != 0");
}

// Fields the section cannot record are refused by the object file library,
// whose exception reaches the caller unchanged.
TEST_F(Symbols, ObjectFileExceptionsPassThrough) {
    cg.CreateSection(1, nullptr, -1);
    // In pass 1, nonterminal 1 gets a four-digit term and an eight-digit absolute reference to the
    // symbol at address 0.
    CCodeGen::Symbol* target = cg.SetAddress(0);
    cg.ka_appendterm(1, "0000");
    cg.ka_appendsymbol(1, CCodeGen::StringDup("\"00000000\""), true, CCodeGen::GetLabel(target), false, 0);
    CCodeGen::FreeSymbol(target);
    cg.StartPass(2);
    cg.CreateSection(1, nullptr, -1);
    // The coding built in pass 1 is still held in pass 2, and putting it to the section makes the
    // library throw.
    EXPECT_THROW(cg.PutToOutput(cg.ka_getvalue(1), cg.ka_getsymbols(1)), ObjectFile::general_error);
    cg.SetLine(0);
    EXPECT_THROW(cg.PutToOutput("1", tagSymbols{}), ObjectFile::general_error);
}

}  // namespace
