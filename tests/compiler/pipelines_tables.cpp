// The pipeline table that PIPELINE declarations fill: each pipeline's state
// and latch names, the state lookup that placing an operation in a state
// uses, and what a declaration cut short by a syntax error leaves.
#include <gtest/gtest.h>

#include <string>

#include "grammar_inprocess.h"
#include "pipe_table.h"
#include "symtab.h"

namespace {

const char* kTwoDeclarations =
    "RESOURCE { REGISTER bit[8] a, b;\n"
    "PIPELINE p1, p2 { s1 : [a] (b); s2 : [b, a]; s3 : (a); };\n"
    "PIPELINE q { s1 : ; }; }";

TEST(PipelineTable, EveryPipelineOfADeclarationGetsItsNames) {
    Parse parse(kTwoDeclarations);
    ASSERT_EQ(parse.err, "");
    const struct {
        const char* pipeline;
        const char* states;
        const char* latches;
    } cases[] = {{"p1", "s1;s2;s3;", "a;b;a;"}, {"p2", "s1;s2;s3;", "a;b;a;"}, {"q", "s1;", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pipeline);
        item_id_pipe* e = LookUpInPipeList(&pipe_id_list, c.pipeline);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->filled, 1);
        EXPECT_STREQ(e->states, c.states);
        EXPECT_STREQ(e->registers, c.latches);
        EXPECT_EQ(LookUpInST(&list, c.pipeline)->type, 'p');
    }
    EXPECT_EQ(LookUpInPipeList(&pipe_id_list, "a"), nullptr);
    // The declaration's own names are gone once it ends.
    EXPECT_EQ(statelist.first, nullptr);
    EXPECT_EQ(pipeStateBuff, nullptr);
    EXPECT_EQ(pipeRegBuff, nullptr);
    // Latches and registers are used; the pipelines themselves are not.
    EXPECT_EQ(LookUpInST(&list, "a")->use, 1);
    EXPECT_EQ(LookUpInST(&list, "b")->use, 1);
    EXPECT_EQ(LookUpInST(&list, "p1")->use, 0);
}

TEST(PipelineTable, StateLookupComparesWholeNames) {
    Parse parse(kTwoDeclarations);
    const struct {
        const char* pipeline;
        const char* state;
        bool found;
    } cases[] = {
        {"p1", "s1", true}, {"p2", "s3", true}, {"q", "s1", true},  {"p1", "s", false}, {"p1", "s1;", false},
        {"p1", "1", false}, {"q", "s2", false}, {"x", "s1", false}, {"a", "s1", false}, {"p1", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pipeline) + "." + c.state);
        item_id_pipe* e = LookUpInStateList(&pipe_id_list, c.pipeline, c.state);
        EXPECT_EQ(e, c.found ? LookUpInPipeList(&pipe_id_list, c.pipeline) : nullptr);
    }
    // The lookup leaves the texts as they were.
    EXPECT_STREQ(LookUpInPipeList(&pipe_id_list, "p1")->states, "s1;s2;s3;");
}

// The pipeline was entered, but its declaration never ended: it has no
// states, and the names it collected are freed with the tables.
TEST(PipelineTable, DeclarationCutShortStaysUnfilled) {
    Parse parse("RESOURCE { REGISTER bit[8] a; PIPELINE p { s1 : ; s2 : [a");
    EXPECT_NE(parse.out, "");
    item_id_pipe* e = LookUpInPipeList(&pipe_id_list, "p");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->filled, 0);
    EXPECT_EQ(e->states, nullptr);
    EXPECT_EQ(LookUpInStateList(&pipe_id_list, "p", "s1"), nullptr);
    EXPECT_STREQ(pipeStateBuff, "s1;s2;");
}

// The names of one declaration are collected in texts that grow past any
// first guess.
TEST(PipelineTable, LongDeclarationsAreCollectedWhole) {
    std::string text = "RESOURCE { REGISTER bit[8] ";
    std::string states, latches, body;
    const std::string long_name(300, 'n');
    for (int i = 0; i < 2000; ++i) {
        std::string r = long_name + "r" + std::to_string(i);
        std::string s = long_name + "s" + std::to_string(i);
        text += (i ? ", " : "") + r;
        body += s + " : [" + r + "]; ";
        states += s + ";";
        latches += r + ";";
    }
    text += "; PIPELINE p { " + body + "}; }";
    Parse parse(text);
    ASSERT_EQ(parse.out, "");
    ASSERT_EQ(parse.err, "");
    item_id_pipe* e = LookUpInPipeList(&pipe_id_list, "p");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->states, states);
    EXPECT_EQ(e->registers, latches);
}

TEST(PipelineTable, TablesOnTheirOwn) {
    struct list_id_pipe t;
    InitListIdPipe(&t);
    EXPECT_EQ(LookUpInPipeList(&t, "p"), nullptr);
    EXPECT_EQ(LookUpInStateList(&t, "p", "s"), nullptr);
    InsertInListIdPipe(&t, "p");
    InsertStateList(&t, "s;", "l;");
    InsertInListIdPipe(&t, "q");
    InsertInListIdPipe(&t, "r");
    InsertStateList(&t, "t;", "");  // fills q and r only
    EXPECT_STREQ(LookUpInPipeList(&t, "p")->states, "s;");
    EXPECT_STREQ(LookUpInPipeList(&t, "q")->states, "t;");
    EXPECT_STREQ(LookUpInPipeList(&t, "r")->registers, "");
    EXPECT_EQ(t.first, LookUpInPipeList(&t, "r"));
    // A repeated name: the newest entry answers first, an older one still
    // answers for the states only it has.
    InsertInListIdPipe(&t, "p");
    InsertStateList(&t, "u;", "");
    EXPECT_EQ(LookUpInPipeList(&t, "p"), t.first);
    EXPECT_EQ(LookUpInStateList(&t, "p", "u"), t.first);
    EXPECT_EQ(LookUpInStateList(&t, "p", "s"), t.first->next->next->next);
    DeleteListIdPipe(&t);
    EXPECT_EQ(t.first, nullptr);
    EXPECT_EQ(LookUpInPipeList(&t, "p"), nullptr);

    struct list_pipe texts;
    InitListPipe(&texts);
    InsertInListPipe(&texts, "s1", "<one>");
    InsertInListPipe(&texts, "s2", "<two>");
    InsertInListPipe(&texts, "s1", "<three>");
    EXPECT_STREQ(LookUpInLP(&texts, "s1")->text, "<three>");
    EXPECT_STREQ(LookUpInLP(&texts, "s2")->text, "<two>");
    EXPECT_EQ(LookUpInLP(&texts, "s3"), nullptr);
    DeleteListPipe(&texts);
}

}  // namespace
