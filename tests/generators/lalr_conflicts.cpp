// quelmar's own count of the conflicts of bison's LALR(1) parser, on small
// grammars of the shapes that decide it: each count is bison's for the
// same source.
#include <gtest/gtest.h>

#include <string>

#include "asm_lalr.h"

namespace {

struct LalrCase {
    const char* name;
    const char* rules;
    size_t shiftReduce;
    size_t reduceReduce;
};

const LalrCase kCases[] = {
    {"dangling_else", "stmt: IF E THEN stmt | IF E THEN stmt ELSE stmt | S ;", 1, 0},
    {"ambiguous_expression", "e: e PLUS e | e TIMES e | A | LP e RP ;", 4, 0},
    {"three_reductions_on_one_token", "s: a X | b X | c X ;\na: T ;\nb: T ;\nc: T ;", 0, 2},
    {"list_without_conflict", "l: l COMMA A | A ;", 0, 0},
    // The empty rules' lookaheads come through the symbols that can be empty.
    {"empty_rules_in_a_row", "s: x y C | A B C ;\nx: %empty | A ;\ny: %empty | B ;", 1, 0},
    // An action before the end of a rule is an empty rule of its own.
    {"action_inside_a_rule", "s: a { } B | A B ;\na: A ;", 1, 0},
    // u derives no text: bison leaves out its rules, and the conflict they would make.
    {"rules_that_derive_no_text", "s: x B | A u ;\nx: A ;\nu: B u ;", 0, 0},
};

class LalrConflictCount : public ::testing::TestWithParam<LalrCase> {};

TEST_P(LalrConflictCount, IsBisons) {
    const LalrCase& c = GetParam();
    const brantic::CLalrConflicts conflicts = brantic::LalrConflicts(std::string("%%\n") + c.rules + "\n");
    EXPECT_EQ(conflicts.m_nShiftReduce, c.shiftReduce);
    EXPECT_EQ(conflicts.m_nReduceReduce, c.reduceReduce);
    EXPECT_EQ(conflicts.None(), c.shiftReduce == 0 && c.reduceReduce == 0);
}

INSTANTIATE_TEST_SUITE_P(Grammars, LalrConflictCount, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LalrCase>& param) { return param.param.name; });

}  // namespace
