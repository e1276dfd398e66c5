// Where the generated grammar reads a spelled word ("r16") for a pattern
// ("r" #U), in process on descriptions that veskc compiles: not where another
// rule takes the word at the same place, and at every place however many.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asm_plan.h"
#include "asm_readings.h"
#include "brantic/simcrparsergen.h"
#include "model_fixture.h"
#include "program.h"

namespace {

const std::string kResources =
    "RESOURCE { PC REGISTER bit[16] pc; MEMORY bit[16] prog { SIZE(256); FLAGS(R, X); BLOCKSIZE(16, 16); }; }\n";
// After the operations and the group insn of the instructions.
const std::string kMain =
    "OPERATION word { INSTANCE insn; CODING { insn }; ASSEMBLER { insn }; }\n"
    "OPERATION main { INSTANCE word; CODINGROOT { word(prog[pc]); }; }\n"
    "OPERATION reset { BEHAVIOR { pc = 0; }; }\n";

// The words that each place of the named operation's first rule reads, by
// their text: the word followed by digits (r16 as one token) left out.
std::vector<std::vector<std::string>> PlaceWords(const std::string& operations, const char* operation) {
    harness::TempDir dir;
    dir.write("cpu.vesk", kResources + operations + kMain);
    harness::Result compiled = harness::run(VESKC_PATH, {"-i", "cpu.vesk", "-o", "cpu.xml"}, dir.path());
    EXPECT_TRUE(dir.exists("cpu.xml")) << compiled.out << compiled.err;
    ReadResult model;
    ReadModelText(dir.read("cpu.xml"), model);
    EXPECT_EQ(model.error, "");
    CSimCRParserGen rules(&model.codingRoot, CSimCRParserGen::kModeAssembler);
    rules.GenRules();
    const brantic::CAsmPlan plan(model.grammar, rules.GetRoots());
    const brantic::CAsmReadings readings(plan);
    SID sid;
    EXPECT_TRUE(model.grammar.m_Nonterminals.Find(operation, &sid));
    std::vector<std::vector<std::string>> places;
    const CRule& rule = model.grammar.m_mmRules.find(sid)->second;
    for (size_t place = 0; place < rule.m_vSyntax.size(); ++place) {
        const size_t helper = readings.HelperAt(rule, place);
        if (helper == brantic::kNoHelper) continue;
        places.emplace_back();
        for (size_t token : readings.Helpers()[helper].m_vnWords)
            if (plan.Tokens()[token].m_nPrefix == brantic::kNoToken)
                places.back().push_back(plan.Tokens()[token].m_sWord);
    }
    return places;
}

// An instruction that spells the registers r16 up to r<last> after a word of its own.
std::string Spelling(int last) {
    std::string words;
    for (int n = 16; n <= last; ++n) words += " r" + std::to_string(n);
    return "OPERATION spell { CODING { 0b1 }; ASSEMBLER { \"zz" + words + "\" }; }\n";
}

std::vector<std::string> Registers(int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) names.push_back("r" + std::to_string(n));
    return names;
}

TEST(AssemblerReadings, NotWhereAnotherRuleTakesTheWord) {
    // tst takes r16 and r17 through hi: lo reads only the other spelled words.
    const std::string operations =
        Spelling(18) +
        "OPERATION lo { CODING { n = 0bx[4] }; ASSEMBLER { \"r\" #U = n }; }\n"
        "OPERATION hi { SWITCH (w) { CASE 0: { CODING { 0b0000 }; ASSEMBLER { \"r16\" }; }\n"
        "                            CASE 1: { CODING { 0b0001 }; ASSEMBLER { \"r17\" }; } } }\n"
        "OPERATION src { INSTANCE lo, hi; SWITCH (h) { CASE 0: { CODING { 0b0 lo }; ASSEMBLER { lo }; }\n"
        "                                              CASE 1: { CODING { 0b1 hi }; ASSEMBLER { hi }; } } }\n"
        "OPERATION tst { INSTANCE src; CODING { 0b00000000000 src }; ASSEMBLER { \"tst\" src }; }\n"
        "GROUP insn = tst, spell;\n";
    EXPECT_EQ(PlaceWords(operations, "lo"), (std::vector<std::vector<std::string>>{{"r18"}}));
}

// Two rules that end with the pattern at one place both read the word: the
// parser reads the word once, and the token after it tells the rules apart.
TEST(AssemblerReadings, WhereTwoRulesEndWithThePattern) {
    const std::string operations = Spelling(16) +
                                   "OPERATION p5 { CODING { n = 0bx[5] }; ASSEMBLER { \"r\" #U = n }; }\n"
                                   "OPERATION p4 { CODING { n = 0bx[4] }; ASSEMBLER { \"r\" #U = n }; }\n"
                                   "OPERATION mv1 { INSTANCE p5; CODING { 0b00 p5 }; ASSEMBLER { \"mv\" p5 \",\" }; }\n"
                                   "OPERATION mv2 { INSTANCE p4; CODING { 0b01 p4 }; ASSEMBLER { \"mv\" p4 \"+\" }; }\n"
                                   "OPERATION ld { INSTANCE p4; CODING { 0b10 p4 }; ASSEMBLER { \"ld\" p4 }; }\n"
                                   "GROUP insn = mv1, mv2, ld, spell;\n";
    EXPECT_EQ(PlaceWords(operations, "p5"), (std::vector<std::vector<std::string>>{{"r16"}}));
    EXPECT_EQ(PlaceWords(operations, "p4"), (std::vector<std::vector<std::string>>{{"r16"}}));
}

// Readings do not multiply: every place reads every word that spells it.
TEST(AssemblerReadings, EveryPlaceReadsItsWords) {
    const std::string mv =
        "OPERATION mv { CODING { 0b0 a = 0bx[5] b = 0bx[5] }; ASSEMBLER { \"mv\" \"r\" #U = a \",\" \"r\" #U = b }; }\n"
        "GROUP insn = mv, spell;\n";
    EXPECT_EQ(PlaceWords(Spelling(31) + mv, "mv"),
              (std::vector<std::vector<std::string>>{Registers(16, 31), Registers(16, 31)}));
}

}  // namespace
