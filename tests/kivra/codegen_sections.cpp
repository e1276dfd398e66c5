// The code generator's passes, object files and sections, called as generated
// code calls them, with a memory-description callback that records its calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child.h"
#include "kivra/codegen.h"
#include "object_dump.h"
#include "objectfile/exceptions.h"

namespace {

std::vector<int> g_asked;      // the addresses the callback was asked for
CCodeGen::resmem g_answer;     // what it answers for every address but 0x200
CCodeGen::resmem g_answer200;  // what it answers for 0x200

// Records every address asked for and answers g_answer200 for 0x200 only, so that one address can
// be made to differ.
CCodeGen::resmem Describe(int address) {
    g_asked.push_back(address);
    return address == 0x200 ? g_answer200 : g_answer;
}

class CodeGen : public testing::Test {
protected:
    // The globals are shared by all tests, so each test starts with both answers at their defaults
    // and nothing asked; the file name begins each diagnostic's prefix.
    void SetUp() override {
        g_asked.clear();
        g_answer = CCodeGen::resmem();
        g_answer200 = CCodeGen::resmem();
        cg.SetFileName("prog.s");
    }
    CCodeGen cg{1, 2, Describe};
};

TEST_F(CodeGen, SectionNamesAndTypes) {
    cg.Start();
    // Types map as 2 data, 1 text and 3 bss; no name gives the default name, a given name gets a
    // leading dot, and address -1 puts the section in the relocatable file only.
    cg.CreateSection(2, nullptr, -1);
    cg.CreateSection(1, "code", -1);
    cg.CreateSection(3, nullptr, -1);
    cg.CreateSection(1, nullptr, -1);
    EXPECT_EQ(cg.GetAbsObjFile(), nullptr);
    EXPECT_EQ(Dump(*cg.GetRelObjFile()),
              "W8 order 2 relocatable\n"
              "section .DATA data @0\n"
              "section .code text @0\n"
              "section .BSS bss @0\n"
              "section .TEXT text @0\n");
    // None of these relocatable sections asked the callback.
    EXPECT_TRUE(g_asked.empty());
}

TEST_F(CodeGen, UnknownSectionTypeThrowsAndChangesNothing) {
    cg.Start();
    for (int type : {0, 4, -1}) {
        try {
            cg.CreateSection(type, "x", 0x100);
            ADD_FAILURE() << "type " << type << " accepted";
        } catch (const ObjectFile::general_error& e) {
            // Each type throws with a message that carries no detail, and neither object file
            // exists afterwards.
            EXPECT_STREQ(e.what(), "General error: ");
        }
    }
    EXPECT_EQ(cg.GetAbsObjFile(), nullptr);
    EXPECT_EQ(cg.GetRelObjFile(), nullptr);
}

// Only absolute text sections ask; the first answer sets the absolute file's
// word length and byte order (any non-zero flag: order 1), while a file made
// afterwards takes order 1 only for a flag of exactly 1.
TEST_F(CodeGen, FirstAbsoluteTextSectionTakesTheDescription) {
    // Flag 5 is non-zero, so the absolute file takes order 1, while the relocatable file made
    // afterwards keeps order 2 since 5 is not 1; the data section at 0x40 is not asked.
    g_answer = {5, 16, false};
    cg.Start();
    cg.CreateSection(2, nullptr, 0x40);
    cg.CreateSection(1, nullptr, 0x100);
    cg.CreateSection(1, nullptr, -1);
    EXPECT_EQ(g_asked, std::vector<int>{0x100});
    EXPECT_EQ(cg.GetAbsObjFile()->GetWordLength(), 16);
    EXPECT_EQ(cg.GetAbsObjFile()->GetByteOrder(), ObjectFile::boFirst);
    EXPECT_EQ(cg.GetRelObjFile()->GetWordLength(), 16);
    EXPECT_EQ(cg.GetRelObjFile()->GetByteOrder(), ObjectFile::boSecond);
}

TEST_F(CodeGen, DescriptionDifferingInOneFieldIsOneError) {
    g_answer200.bRelocation = false;
    // Runs in a child because the mismatch is reported on standard error; only 0x200's answer
    // differs, so there is one error line, and all three sections are still made.
    const harness::Result r = harness::RunInChild([&] {
        cg.Start();
        cg.CreateSection(1, nullptr, 0x100);
        cg.CreateSection(1, nullptr, 0x200);
        cg.CreateSection(1, nullptr, 0x300);
        std::printf("%d sections, asked %zu times\n", cg.GetAbsObjFile()->SectionsCount(), g_asked.size());
    });
    EXPECT_EQ(r.err, "prog.s:1: Error: One or more sections are different from each other.\n");
    EXPECT_EQ(r.out, "3 sections, asked 3 times\n");
}

TEST_F(CodeGen, WithoutCallbackEveryAddressHasTheDefault) {
    // With no callback the absolute file gets word length 8 and order 2.
    CCodeGen plain(1, 1, nullptr);
    plain.Start();
    plain.CreateSection(1, nullptr, 0x100);
    EXPECT_EQ(plain.GetAbsObjFile()->GetWordLength(), 8);
    EXPECT_EQ(plain.GetAbsObjFile()->GetByteOrder(), ObjectFile::boSecond);
}

// Pass 2 takes the sections of pass 1 back in their order, whatever it is told.
TEST_F(CodeGen, SecondPassReusesTheSections) {
    cg.Start();
    cg.CreateSection(1, "a", -1);
    cg.PutToOutput("00000001", tagSymbols{});
    cg.CreateSection(2, "b", 0x10);
    cg.PutToOutput("00000010", tagSymbols{});
    // Pass 2 empties the data of pass 1's sections; each CreateSection then moves to the next of
    // them in order, ignoring type, name and address.
    cg.StartPass(2);
    EXPECT_EQ(cg.GetRelObjFile()->GetSection(0)->SectionDataCount(), 0);
    cg.CreateSection(3, "ignored", -1);
    EXPECT_EQ(cg.CheckSection()->GetName(), ".a");
    cg.SetLine(3);
    cg.PutToOutput(nullptr, tagSymbols{});  // an empty coding still gets its line
    cg.CreateSection(3, "ignored", -1);
    cg.PutToOutput("00000010", tagSymbols{});
    EXPECT_EQ(Dump(*cg.GetRelObjFile()), "W8 order 2 relocatable\nsection .a text @0\n  line 3 word 0\n");
    EXPECT_EQ(Dump(*cg.GetAbsObjFile()), "W8 order 2 absolute\nsection .b data @16\n  00000010\n  line 3 word 0\n");
    // Only two sections exist, so a third CreateSection in pass 2 fails the internal check and
    // ends the process.
    EXPECT_DEATH(cg.CreateSection(1, nullptr, -1),
                 "codegen: internal check failed: m_nSection < \\(int\\)m_vSections.size\\(\\)");
}

TEST_F(CodeGen, CloseDeletesAndStartBeginsAfresh) {
    cg.Start();
    cg.CreateSection(1, nullptr, 0x100);
    cg.CreateSection(1, nullptr, -1);
    cg.Close();
    EXPECT_EQ(cg.GetAbsObjFile(), nullptr);
    EXPECT_EQ(cg.GetRelObjFile(), nullptr);
    cg.Start();
    cg.CreateSection(2, nullptr, -1);
    EXPECT_EQ(Dump(*cg.GetRelObjFile()), "W8 order 2 relocatable\nsection .DATA data @0\n");
    // Starting pass 1 again also drops the relocatable file.
    cg.StartPass(1);
    EXPECT_EQ(cg.GetRelObjFile(), nullptr);
}

TEST_F(CodeGen, InitForgetsTheFilesWithoutDeletingThem) {
    cg.Start();
    cg.CreateSection(1, nullptr, -1);
    // Init only forgets the pointers, so kept now owns the file and frees it when the test ends.
    std::unique_ptr<ObjectFile::CObjectFile> kept(cg.GetRelObjFile());
    cg.Init();
    EXPECT_EQ(cg.GetRelObjFile(), nullptr);
    EXPECT_EQ(kept->SectionsCount(), 1);
}

TEST_F(CodeGen, OperationsWithoutASectionAreFatal) {
    cg.Start();
    // Without a section these calls end the process with status 1, so each one runs in a child.
    const harness::Result r = harness::RunInChild([&] { cg.PutToOutput("1", tagSymbols{}); });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "prog.s:1: Fatal error: Section does not create!\n");
    EXPECT_EQ(harness::RunInChild([&] { cg.SetAddress(1); }).status, 1);
    EXPECT_EQ(harness::RunInChild([&] { cg.GetSymbolTable(); }).status, 1);
}

}  // namespace
