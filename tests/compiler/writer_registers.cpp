// REGISTER, PC REGISTER, CR REGISTER, LC, alias resources and VHDL names: one
// element per declared name, the head repeated in each.
#include <functional>

#include "writer_trees.h"

namespace {

using namespace wt;

// One row of the table: the declaration in source form, used only to label failures; a builder for
// its resource element; and the body expected inside RESOURCE.
struct Case {
    const char* what;
    // Held as a function so the tree is built only after reset() has begun the case's session, not
    // when the table is made.
    std::function<node*()> element;
    const char* model;
};

TEST_F(ModelWriter, RegisterLikeDeclarations) {
    const Case cases[] = {
        {"REGISTER bit[1] a, b;",
         [] {
             // Width "1" with no configuration gives PIN elements instead of REGISTER, and each
             // name repeats the width.
             return N(REGISTER_NODE, nullptr, head(nullptr, "1"), indexed_names(REGISTER_LIST_NODE, {{"a"}, {"b"}}));
         },
         "<PIN>\n<SIZE_OF_BITS>1</SIZE_OF_BITS>\n<ID>a</ID>\n</PIN>\n<PIN>\n"
         "<SIZE_OF_BITS>1</SIZE_OF_BITS>\n<ID>b</ID>\n</PIN>\n"},
        {"REGISTER (c) bit[8] x[4], y, z[0], w[2..5];",
         [] {
             // count("n") gives indexes 0..n-1, so x[4] gives 0..3. z[0] still yields 0..0. bounds
             // keeps 2..5 as written. The name y has no index elements.
             return N(REGISTER_NODE, nullptr, head("c", "8"),
                      indexed_names(REGISTER_LIST_NODE,
                                    {{"x", count("4")}, {"y"}, {"z", count("0")}, {"w", bounds("2", "5")}}));
         },
         "<REGISTER>\n<CNF_ID>c</CNF_ID>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>x</ID>\n"
         "<LOW_INDEX>0</LOW_INDEX>\n<HIGH_INDEX>3</HIGH_INDEX>\n</REGISTER>\n<REGISTER>\n"
         "<CNF_ID>c</CNF_ID>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>y</ID>\n</REGISTER>\n<REGISTER>\n"
         "<CNF_ID>c</CNF_ID>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>z</ID>\n"
         "<LOW_INDEX>0</LOW_INDEX>\n<HIGH_INDEX>0</HIGH_INDEX>\n</REGISTER>\n<REGISTER>\n"
         "<CNF_ID>c</CNF_ID>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>w</ID>\n"
         "<LOW_INDEX>2</LOW_INDEX>\n<HIGH_INDEX>5</HIGH_INDEX>\n</REGISTER>\n"},
        {"REGISTER bit[10] r[1];",  // "10" is not the pin width "1"
         [] {
             // "10" begins with '1' yet gives REGISTER, so the pin case depends on the whole width
             // text.
             return N(REGISTER_NODE, nullptr, head(nullptr, "10"),
                      indexed_names(REGISTER_LIST_NODE, {{"r", count("1")}}));
         },
         "<REGISTER>\n<SIZE_OF_BITS>10</SIZE_OF_BITS>\n<ID>r</ID>\n<LOW_INDEX>0</LOW_INDEX>\n"
         "<HIGH_INDEX>0</HIGH_INDEX>\n</REGISTER>\n"},
        {"PC REGISTER (core) bit[32] pc[2];",
         [] {
             // A single program counter name node holds its count directly, with no list builder.
             // pc[2] gives 0..1.
             return N(PROGRAM_COUNTER_NODE, nullptr, head("core", "32"),
                      N(PROGRAM_COUNTER_LIST_NODE, "pc", count("2")));
         },
         "<PROGRAM_COUNTER>\n<CNF_ID>core</CNF_ID>\n<SIZE_OF_BITS>32</SIZE_OF_BITS>\n<ID>pc</ID>\n"
         "<LOW_INDEX>0</LOW_INDEX>\n<HIGH_INDEX>1</HIGH_INDEX>\n</PROGRAM_COUNTER>\n"},
        {"CR REGISTER (c) bit[8] a, b[0..3];",
         [] {
             return N(CONTROL_REGISTER_NODE, nullptr, head("c", "8"),
                      indexed_names(CONTROL_REGISTER_LIST_NODE, {{"a"}, {"b", bounds("0", "3")}}));
         },
         "<CONTROL_REGISTER>\n<CNF_ID>c</CNF_ID>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>a</ID>\n"
         "</CONTROL_REGISTER>\n<CONTROL_REGISTER>\n<CNF_ID>c</CNF_ID>\n"
         "<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>b</ID>\n<LOW_INDEX>0</LOW_INDEX>\n"
         "<HIGH_INDEX>3</HIGH_INDEX>\n</CONTROL_REGISTER>\n"},
        {"LC (c) l0, l1, l2;",
         [] {
             // LC has no width: its head is just the configuration, and each name gets its own LC
             // element carrying CNF_ID.
             return N(LC_NODE, nullptr, N(CONFIGURATION_NODE, "c"), names(LC_LIST_NODE, {"l0", "l1", "l2"}));
         },
         "<LC>\n<CNF_ID>c</CNF_ID>\n<ID>l0</ID>\n</LC>\n<LC>\n<CNF_ID>c</CNF_ID>\n<ID>l1</ID>\n"
         "</LC>\n<LC>\n<CNF_ID>c</CNF_ID>\n<ID>l2</ID>\n</LC>\n"},
        {"bit[8] lo[2] { ALIAS { r1[3] } };",
         [] {
             // lo has width 8 and count 2, giving LOW 0 and HIGH 1. Its correspondence becomes one
             // ALIAS with ID r1 and INDEX 3.
             return N(ALIAS_NODE, nullptr,
                      N(ALIAS_ELEMENT_NODE, "lo", N(CDECLARATION_NODE, nullptr, N(C_DEC_ARRAY_NODE, "8")), count("2")),
                      N(ALIAS_STATEMENT_NODE, nullptr, N(ALIAS_CORRESP_NODE, "3", N(ALIAS_CORRESP_ID_NODE, "r1"))));
         },
         "<ALIAS_RESOURCE>\n<ID>lo</ID>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<LOW_INDEX>0</LOW_INDEX>\n"
         "<HIGH_INDEX>1</HIGH_INDEX>\n<ALIAS>\n<ID>r1</ID>\n<INDEX>3</INDEX>\n</ALIAS>\n"
         "</ALIAS_RESOURCE>\n"},
        {"VHDL DECLARATION d;", [] { return N(VHDL_DECLARATION_NODE, "d"); },
         "<VHDL_DECLARATION>d</VHDL_DECLARATION>\n"},
        {"VHDL BODY b;", [] { return N(VHDL_BODY_NODE, "b"); }, "<VHDL_BODY>b</VHDL_BODY>\n"},
    };
    // Each case gets a new session on an empty input, and SCOPED_TRACE names the declaration in
    // any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        EXPECT_EQ(model(resources({c.element()})), resource_model(c.model));
    }
}

// All of these declarations go in one tree and one session. They check that neither pin status nor
// configuration carries over from one declaration to the next.
TEST_F(ModelWriter, DeclarationStateDoesNotLeakIntoTheNext) {
    // A pin declaration, then a wider one; a configured declaration, then
    // declarations without configuration: each begins afresh.
    node* tree = resources({
        N(REGISTER_NODE, nullptr, head(nullptr, "1"), indexed_names(REGISTER_LIST_NODE, {{"p"}})),
        N(REGISTER_NODE, nullptr, head("c", "4"), indexed_names(REGISTER_LIST_NODE, {{"r"}, {"s"}})),
        N(CONTROL_REGISTER_NODE, nullptr, head(nullptr, "2"),
          indexed_names(CONTROL_REGISTER_LIST_NODE, {{"k"}, {"m"}})),
        N(REGISTER_NODE, nullptr, head("c", "4"), indexed_names(REGISTER_LIST_NODE, {{"t"}})),
        N(LC_NODE, nullptr, nullptr, names(LC_LIST_NODE, {"l0", "l1"})),
    });
    // After pin p, the width-4 r is a REGISTER. k and m have no CNF_ID even though c came before
    // them. The LC with a null head gives l0 and l1 without CNF_ID.
    EXPECT_EQ(model(tree),
              resource_model("<PIN>\n<SIZE_OF_BITS>1</SIZE_OF_BITS>\n<ID>p</ID>\n</PIN>\n<REGISTER>\n"
                             "<CNF_ID>c</CNF_ID>\n<SIZE_OF_BITS>4</SIZE_OF_BITS>\n<ID>r</ID>\n</REGISTER>\n"
                             "<REGISTER>\n<CNF_ID>c</CNF_ID>\n<SIZE_OF_BITS>4</SIZE_OF_BITS>\n<ID>s</ID>\n"
                             "</REGISTER>\n<CONTROL_REGISTER>\n<SIZE_OF_BITS>2</SIZE_OF_BITS>\n<ID>k</ID>\n"
                             "</CONTROL_REGISTER>\n<CONTROL_REGISTER>\n<SIZE_OF_BITS>2</SIZE_OF_BITS>\n<ID>m</ID>\n"
                             "</CONTROL_REGISTER>\n<REGISTER>\n<CNF_ID>c</CNF_ID>\n<SIZE_OF_BITS>4</SIZE_OF_BITS>\n"
                             "<ID>t</ID>\n</REGISTER>\n<LC>\n<ID>l0</ID>\n</LC>\n<LC>\n<ID>l1</ID>\n</LC>\n"));
}

}  // namespace
