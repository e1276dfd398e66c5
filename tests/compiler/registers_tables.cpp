// What register-like declarations record in the resource table: the kind,
// the width and the index fields of every name, also where a check failed
// and for names refused as duplicates; and the final program-counter check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnostics_capture.h"
#include "grammar_inprocess.h"
#include "registers.h"
#include "symtab.h"

namespace {

// This is the expected content of one symbol-table entry. params is true only when the entry
// carries a parameter list, as both names of an LC (cfg) declaration do.
struct Entry {
    const char* name;
    int type;
    long long size, low, high;
    bool params;
};

struct Case {
    const char* declarations;
    std::vector<Entry> entries;
};

// The index fields work like this: [0] and [1] both store low 0 and high 1, while [4] and [2]
// store high 4 and 2. A range a..b stores low a and high b-a+1, so 4..7 gives 4,4, 5..4 gives 5,0
// and -1..-3 gives -1,-1. A width of 1 is recorded as 'I' whatever the keyword. VHDL names are
// recorded as 'r' with size 0.
const Case kCases[] = {
    {"REGISTER bit[1] a; REGISTER bit[8] b;", {{"a", 'I', 1, 0, 0, false}, {"b", 'r', 8, 0, 0, false}}},
    {"REGISTER bit[8] r[0], s[1], t[4..7], u[5..4], v[-1..-3];",
     {{"r", 'r', 8, 0, 1, false},
      {"s", 'r', 8, 0, 1, false},
      {"t", 'r', 8, 4, 4, false},
      {"u", 'r', 8, 5, 0, false},
      {"v", 'r', 8, -1, -1, false}}},
    // The refused x retypes the first x; its index part lands on the newest
    // entry, y.
    {"REGISTER bit[8] x, y; REGISTER bit[16] x[3];", {{"x", 'r', 16, 0, 0, false}, {"y", 'r', 8, 0, 3, false}}},
    {"PC REGISTER bit[32] pc[2];", {{"pc", 'P', 32, 0, 2, false}}},
    {"PC REGISTER bit[1] pc;", {{"pc", 'I', 1, 0, 0, false}}},
    {"CR REGISTER bit[8] c, d[0..1]; CR REGISTER bit[1] e;",
     {{"c", 'C', 8, 0, 0, false}, {"d", 'C', 8, 0, 2, false}, {"e", 'I', 1, 0, 0, false}}},
    {"LC (cfg) l1, l2;", {{"l1", 'g', 0, 0, 0, true}, {"l2", 'g', 0, 0, 0, true}}},
    {"REGISTER bit[8] r[4]; bit[4] a[2..3] { ALIAS { r[1] } };",
     {{"r", 'r', 8, 0, 4, false}, {"a", 'l', 4, 2, 2, false}}},
    {"REGISTER bit[2] w; VHDL DECLARATION d; VHDL BODY b;", {{"d", 'r', 0, 0, 0, false}, {"b", 'r', 0, 0, 0, false}}},
    {"REGISTER bit[-1] n;", {{"n", 'r', -1, 0, 0, false}}},
};

// Each declaration is parsed on its own. No entry is referenced, so every use flag is expected to
// stay 0.
TEST(RegisterTables, EntriesOfEachDeclaration) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.declarations);
        Parse parse(std::string("RESOURCE { ") + c.declarations + " }");
        EXPECT_EQ(parse.out, "");
        for (const Entry& e : c.entries) {
            SCOPED_TRACE(e.name);
            item_symbol* s = LookUpInST(&list, e.name);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->type, e.type);
            EXPECT_EQ(s->size, e.size);
            EXPECT_EQ(s->low_index_size, e.low);
            EXPECT_EQ(s->high_index_size, e.high);
            EXPECT_EQ(s->params != nullptr, e.params);
            EXPECT_EQ(s->use, 0);
        }
    }
}

// The alias target is only looked at; each alias starts without one.
TEST(RegisterTables, AliasTargetIsNeitherUsedNorKept) {
    Parse parse("RESOURCE { REGISTER bit[8] r; bit[8] a { ALIAS { r[0] } }; }");
    EXPECT_EQ(parse.err, "");
    EXPECT_EQ(LookUpInST(&list, "r")->use, 0);
    // alias_id is expected to be null again once the alias declaration ends.
    EXPECT_EQ(alias_id, nullptr);
}

// prog_counter is set by any PC declaration, including one of width 1 or one without a name.
// pc_err is set only by the nameless one.
TEST(RegisterTables, ProgramCounterFlags) {
    const struct {
        const char* declarations;
        int prog_counter, pc_err;
    } cases[] = {
        {"", 0, 0},
        {"PC REGISTER bit[8] pc;", 1, 0},
        {"PC REGISTER bit[1] pin;", 1, 0},
        {"PC REGISTER bit[8] ;", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declarations);
        Parse parse(std::string("RESOURCE { ") + c.declarations + " }");
        EXPECT_EQ(prog_counter, c.prog_counter);
        EXPECT_EQ(pc_err, c.pc_err);
    }
}

// control_pc reports and counts one error only when both flags are 0. pc_err alone is enough to
// suppress it, so a nameless PC is not reported a second time as missing.
TEST(RegisterTables, FinalCheckOfTheProgramCounter) {
    const struct {
        int prog_counter, pc_err;
        bool reported;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {1, 1, false}};
    for (const auto& c : cases) {
        ScanInput session(nullptr);
        prog_counter = c.prog_counter;
        pc_err = c.pc_err;
        std::string err = captured_stderr([] { control_pc(); });
        EXPECT_EQ(err, c.reported ? "Error: Program counter is not declared in resource section.\n" : "");
        EXPECT_EQ(errors, c.reported ? 1 : 0);
    }
}

}  // namespace
