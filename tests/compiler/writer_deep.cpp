// Lists hang to the left one level per element: the writer must write very
// long ones in source order without running out of call stack.
#include <functional>
#include <string>
#include <vector>

#include "writer_trees.h"

namespace {

using namespace wt;

// Length of every long list here and the operand count of the long condition. With one level per
// element, a list this long is 200000 nodes deep.
constexpr int LONG_LIST = 200000;

// nth("r", 5) gives "r5", and nth("<ID>r", 5, "</ID>\n") gives "<ID>r5</ID>\n".
std::string nth(const char* prefix, int i, const char* suffix = "") { return prefix + std::to_string(i) + suffix; }

// A left chain of n nodes; each later node holds the earlier chain on the left
// and its own part, if any, on the right.
node* chain(int n, const std::function<node*(int i, node* earlier)>& element) {
    // For n = 0 the chain is null.
    node* l = nullptr;
    // Each step receives the chain built so far, so the node for i = n-1 is the root and node 0 is
    // deepest. For n = 3: root 2, its left 1, whose left is 0, whose left is null.
    for (int i = 0; i < n; ++i) l = element(i, l);
    return l;
}

// before and after frame the expected text. element(i) gives the text for element i, and the test
// joins them in index order, so element 0, the deepest node, must come out first.
struct Shape {
    const char* what;
    std::function<node*()> tree;
    std::string before;
    std::function<std::string(int i)> element;
    std::string after;
};

// Where two long texts part, for a readable failure.
std::string difference(const std::string& got, const std::string& want) {
    // Stops at the first unequal character or at the end of the shorter text.
    size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    // i never exceeds either size, so substr is always valid. When one text is a prefix of the
    // other, its excerpt is empty.
    return "first difference at offset " + std::to_string(i) + ": got \"" + got.substr(i, 60) + "\", want \"" +
           want.substr(i, 60) + "\"";
}

TEST_F(ModelWriter, LongListsAreWrittenInSourceOrder) {
    const Shape shapes[] = {
        {"register names",
         [] {
             // Each list node carries one register name. The model gives every name its own
             // REGISTER element, each with the declaration's SIZE_OF_BITS of 8.
             node* names =
                 chain(LONG_LIST, [](int i, node* l) { return N(REGISTER_LIST_NODE, nth("r", i).c_str(), l); });
             return resources({N(REGISTER_NODE, nullptr, head(nullptr, "8"), names)});
         },
         "<CODE>\n<RESOURCE>\n",
         [](int i) {
             return "<REGISTER>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n" + nth("<ID>r", i, "</ID>\n") + "</REGISTER>\n";
         },
         "</RESOURCE>\n</CODE>\n"},
        {"resource elements",
         [] {
             node* elems = chain(LONG_LIST, [](int i, node* l) {
                 // The earlier chain is on the left and this element's VHDL body on the right.
                 return N(RESOURCE_LIST_NODE, nullptr, l, N(VHDL_BODY_NODE, nth("v", i).c_str()));
             });
             return N(UNIT_NODE, nullptr, N(RESOURCE_NODE, nullptr, elems));
         },
         "<CODE>\n<RESOURCE>\n", [](int i) { return nth("<VHDL_BODY>v", i, "</VHDL_BODY>\n"); },
         "</RESOURCE>\n</CODE>\n"},
        {"include lines",
         [] {
             node* incs = chain(LONG_LIST, [](int i, node* l) {
                 node* inc = N(INCLUDE_C_NODE, nth("\"a", i, ".h\"").c_str());
                 // The first include has no earlier chain, so it sits on the left by itself. Every
                 // later node holds the chain on the left and its include on the right.
                 return l ? N(INCLUDE_SEC_NODE, nullptr, l, inc) : N(INCLUDE_SEC_NODE, nullptr, inc);
             });
             return N(UNIT_NODE, nullptr, N(START_SECTION_NODE, nullptr, incs));
         },
         "<CODE>\n<INCLUDES>\n",
         [](int i) { return "<INCLUDE>\n" + nth("<INCLUDE_C_CODE>a", i, ".h</INCLUDE_C_CODE>\n") + "</INCLUDE>\n"; },
         "</INCLUDES>\n</CODE>\n"},
        {"memory flags",
         [] {
             node* letters = chain(LONG_LIST, [](int i, node* l) { return N(FLAGS_NODE, nth("f", i).c_str(), l); });
             // The flag letters hang under the flags parameter. The parameter list has an empty
             // left, so the flags are its only parameter.
             node* params = N(MEM_PARAM_NODE, nullptr, nullptr, N(MEM_PARAM_FLAGS_NODE, nullptr, letters));
             return resources({N(MEMORY_NODE, nullptr, head(nullptr, "8"),
                                 N(MEMORY_LIST_NODE, nullptr, N(ID_MEM_NODE, "m"), params))});
         },
         "<CODE>\n<RESOURCE>\n<MEMORY>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>m</ID>\n<FLAGS>\n",
         [](int i) { return nth("<FLAG>f", i, "</FLAG>\n"); }, "</FLAGS>\n</MEMORY>\n</RESOURCE>\n</CODE>\n"},
        {"operations",
         [] {
             node* ops = chain(LONG_LIST, [](int i, node* l) {
                 // Each operation has an empty body, so it writes only its ID.
                 return N(OPT_OPERATION_NODE, nullptr, l, N(OP_NODE, nth("o", i).c_str(), N(OP_BODY_NODE)));
             });
             return N(UNIT_NODE, nullptr, ops);
         },
         "<CODE>\n", [](int i) { return nth("<OPERATION>\n<ID>o", i, "</ID>\n</OPERATION>\n"); }, "</CODE>\n"},
        {"code elements",
         [] {
             node* code = chain(LONG_LIST, [](int i, node* l) {
                 // Each code element is an assembler section holding one named nonterminal.
                 return N(OP_CODE_NODE, nullptr, l,
                          N(ASM_SECTION_NODE, nullptr, N(ASM_NONT_NODE, nth("a", i).c_str())));
             });
             return N(UNIT_NODE, nullptr, N(OP_NODE, "o", N(OP_BODY_NODE, nullptr, nullptr, code)));
         },
         "<CODE>\n<OPERATION>\n<ID>o</ID>\n<CODE>\n",
         [](int i) { return nth("<ASSEMBLER>\n<NONT_INSTANCE>a", i, "</NONT_INSTANCE>\n</ASSEMBLER>\n"); },
         "</CODE>\n</OPERATION>\n</CODE>\n"},
        {"group members",
         [] {
             // Member names chain through the list nodes' own left links, like the register names.
             node* members =
                 chain(LONG_LIST, [](int i, node* l) { return N(GROUP_ID_LIST_NODE, nth("m", i).c_str(), l); });
             return N(UNIT_NODE, nullptr, N(GROUP_NODE, "g", members));
         },
         "<CODE>\n<GROUP>\n<ID>g</ID>\n<MEMBERS>\n", [](int i) { return nth("<MEMBER>m", i, "</MEMBER>\n"); },
         "</MEMBERS>\n</GROUP>\n</CODE>\n"},
        {"pipeline states",
         [] {
             node* states = chain(LONG_LIST, [](int i, node* l) {
                 node* spec = N(PIPELINE_SPEC_NODE, nullptr, N(PIPELINE_STATES_NODE, nth("s", i).c_str()),
                                N(PIPELINE_REGISTERS_NODE));
                 // Same first-node shape as the include lines. The empty registers node adds
                 // nothing, so each STATE holds only its ID.
                 return l ? N(PIPELINE_PARAMETR_NODE, nullptr, l, spec) : N(PIPELINE_PARAMETR_NODE, nullptr, spec);
             });
             return resources({N(PIPELINE_NODE, nullptr,
                                 N(CONFIG_PIPE_NODE, nullptr, nullptr, N(PIPELINE_LIST_NODE, "p")), states)});
         },
         "<CODE>\n<RESOURCE>\n<PIPELINE>\n<ID>p</ID>\n<STATES>\n",
         [](int i) { return nth("<STATE>\n<ID>s", i, "</ID>\n</STATE>\n"); },
         "</STATES>\n</PIPELINE>\n</RESOURCE>\n</CODE>\n"},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        reset();
        // The expected text is built here at full length, 200000 elements' worth.
        std::string want = s.before;
        for (int i = 0; i < LONG_LIST; ++i) want += s.element(i);
        want += s.after;
        std::string got = model(s.tree());
        // EXPECT_TRUE is used so that a failure prints only the excerpt at the first difference,
        // not both multi-megabyte texts.
        EXPECT_TRUE(got == want) << difference(got, want);
    }
}

// The writer turns a resource list's links while it writes the list: the
// tree is as it was afterwards, and a second model of it is the same.
TEST_F(ModelWriter, ResourceListIsWholeAfterItWasWritten) {
    // The chain is 1000 nodes, enough to compare links node by node.
    node* elems = chain(
        1000, [](int i, node* l) { return N(RESOURCE_LIST_NODE, nullptr, l, N(VHDL_BODY_NODE, nth("v", i).c_str())); });
    node* tree = N(UNIT_NODE, nullptr, N(RESOURCE_NODE, nullptr, elems));
    std::vector<node*> before;
    // Records every list node along the left links before writing.
    for (node* n = elems; n; n = n->left) before.push_back(n);
    std::string first = model(tree);
    std::vector<node*> after;
    for (node* n = elems; n; n = n->left) after.push_back(n);
    // Equal vectors mean the same nodes in the same order, so every link turned during writing was
    // turned back.
    EXPECT_TRUE(after == before);
    // Writing the restored tree again must give identical text.
    EXPECT_EQ(model(tree), first);
}

// a0 + a1 + ... nests one operator per operand to the left.
TEST_F(ModelWriter, LongConditionsAreWrittenWhole) {
    // a0 starts the sum and ends up as the deepest left operand.
    node* condition = N(EXPR_ID_NODE, "a0");
    // Each new operator takes the whole earlier sum as its left operand. After the loop, a0 is
    // 199999 operators deep.
    for (int i = 1; i < LONG_LIST; ++i) condition = N(EXPR_NODE, "+", condition, N(EXPR_ID_NODE, nth("a", i).c_str()));
    // The empty IF section writes one true CONDITION with an empty CODE.
    node* element = N(IF_NODE, nullptr, condition, N(IF_SECTION_NODE));
    node* tree =
        N(UNIT_NODE, nullptr, N(OP_NODE, "o", N(OP_BODY_NODE, nullptr, nullptr, elements(OP_CODE_NODE, {element}))));

    std::string want = "<CODE>\n<OPERATION>\n<ID>o</ID>\n<CODE>\n<SWITCH>\n<EXPRESSION>\n";
    // Opens all 199999 operators, outermost first, each down to its OPERAND1.
    for (int i = 1; i < LONG_LIST; ++i) want += "<OPERATOR>\n<TYPE>+</TYPE>\n<OPERAND1>\n";
    want += "<ATTRIBUTE>a0</ATTRIBUTE>\n";
    // Closes them innermost first. The operator for i closes its OPERAND1 and then writes a_i as
    // OPERAND2.
    for (int i = 1; i < LONG_LIST; ++i)
        want += "</OPERAND1>\n<OPERAND2>\n" + nth("<ATTRIBUTE>a", i, "</ATTRIBUTE>\n") + "</OPERAND2>\n</OPERATOR>\n";
    want +=
        "</EXPRESSION>\n<CONDITIONS>\n<CONDITION>\n<VALUE>true</VALUE>\n<CODE>\n</CODE>\n</CONDITION>\n"
        "</CONDITIONS>\n</SWITCH>\n</CODE>\n</OPERATION>\n</CODE>\n";
    std::string got = model(tree);
    EXPECT_TRUE(got == want) << difference(got, want);
}

}  // namespace
