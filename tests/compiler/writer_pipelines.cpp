// PIPELINE: one element per pipeline name, each with the declaration's states
// in source order and their latch and register names last listed first.
#include <string>

#include "writer_trees.h"

namespace {

using namespace wt;

struct State {
    const char* name;
    std::initializer_list<const char*> latches;
    std::initializer_list<const char*> registers;
};

// Builds a PIPELINE node with the configuration and the pipe-name list on its left and the state
// list on its right. A state with no latches or no registers leaves that side null, as the "s2 :
// ;" case needs.
node* pipeline(const char* cfg, std::initializer_list<const char*> pipes, std::initializer_list<State> states) {
    node* list = nullptr;
    for (const State& s : states) {
        // names() makes the last listed name the root, so the model lists l2 before l1.
        node* latches =
            s.latches.size() ? N(PIPE_LETCH_NODE, nullptr, names(PIPELINE_REG_LETCH_NODE, s.latches)) : nullptr;
        node* regs = s.registers.size() ? N(PIPE_REG_NODE, nullptr, names(PIPELINE_REG_NODE, s.registers)) : nullptr;
        node* spec = N(PIPELINE_SPEC_NODE, nullptr, N(PIPELINE_STATES_NODE, s.name),
                       N(PIPELINE_REGISTERS_NODE, nullptr, latches, regs));
        // The first state sits alone on the left of its list node; each later one takes the list
        // so far on its left and its spec on the right, which keeps the states in source order.
        list = list ? N(PIPELINE_PARAMETR_NODE, nullptr, list, spec) : N(PIPELINE_PARAMETR_NODE, nullptr, spec);
    }
    // A null cfg gives no CONFIGURATION_NODE, and the model for q then has no CNF_ID element.
    return N(PIPELINE_NODE, nullptr,
             N(CONFIG_PIPE_NODE, nullptr, cfg ? N(CONFIGURATION_NODE, cfg) : nullptr, names(PIPELINE_LIST_NODE, pipes)),
             list);
}

TEST_F(ModelWriter, PipelineNamesShareTheStates) {
    // PIPELINE (c) p1, p2 { s1 : [l1, l2] (r1, r2); s2 : ; s3 : (r3); s4 : [l4]; };
    // PIPELINE q { s1 : ; };
    node* tree = resources({
        pipeline("c", {"p1", "p2"},
                 {{"s1", {"l1", "l2"}, {"r1", "r2"}}, {"s2", {}, {}}, {"s3", {}, {"r3"}}, {"s4", {"l4"}, {}}}),
        pipeline(nullptr, {"q"}, {{"s1", {}, {}}}),
    });
    // Both p1 and p2 repeat this same STATES block. s2 has neither kind of register, so it gets no
    // REGISTERS element at all.
    const std::string states =
        "<STATES>\n<STATE>\n<ID>s1</ID>\n<REGISTERS>\n<LATCH_REGISTER>l2</LATCH_REGISTER>\n"
        "<LATCH_REGISTER>l1</LATCH_REGISTER>\n<REGISTER>r2</REGISTER>\n<REGISTER>r1</REGISTER>\n"
        "</REGISTERS>\n</STATE>\n<STATE>\n<ID>s2</ID>\n</STATE>\n<STATE>\n<ID>s3</ID>\n"
        "<REGISTERS>\n<REGISTER>r3</REGISTER>\n</REGISTERS>\n</STATE>\n<STATE>\n<ID>s4</ID>\n"
        "<REGISTERS>\n<LATCH_REGISTER>l4</LATCH_REGISTER>\n</REGISTERS>\n</STATE>\n</STATES>\n";
    EXPECT_EQ(model(tree),
              resource_model("<PIPELINE>\n<CNF_ID>c</CNF_ID>\n<ID>p1</ID>\n" + states + "</PIPELINE>\n" +
                             "<PIPELINE>\n<CNF_ID>c</CNF_ID>\n<ID>p2</ID>\n" + states + "</PIPELINE>\n" +
                             "<PIPELINE>\n<ID>q</ID>\n<STATES>\n<STATE>\n<ID>s1</ID>\n</STATE>\n</STATES>\n"
                             "</PIPELINE>\n"));
    // After the run, the writer's pipeline_list must be back at nullptr and more_pipe_id at 0.
    EXPECT_EQ(pipeline_list.first, nullptr);
    EXPECT_EQ(more_pipe_id, 0);
}

}  // namespace
