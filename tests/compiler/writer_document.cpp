// The skeleton of the model: CODE, TEMPLATE, INCLUDES and RESOURCE, and the
// nodes that write nothing.
#include <functional>

#include "writer_trees.h"

namespace {

using namespace wt;

// With a map, the map goes on the left and the includes on the right. Without one, the includes go
// on the left alone. The unit's right is null, so no RESOURCE is written.
node* start(node* map, node* includes) {
    node* section = map ? N(START_SECTION_NODE, nullptr, map, includes) : N(START_SECTION_NODE, nullptr, includes);
    return N(UNIT_NODE, nullptr, section, nullptr);
}

node* includes(std::initializer_list<const char*> files) {
    node* l = nullptr;
    for (const char* f : files) {
        node* inc = N(INCLUDE_C_NODE, f);
        // Same chain shape as the include lines in the long-list test. An empty file list returns
        // null.
        l = l ? N(INCLUDE_SEC_NODE, nullptr, l, inc) : N(INCLUDE_SEC_NODE, nullptr, inc);
    }
    return l;
}

struct Case {
    const char* what;
    std::function<node*()> tree;
    const char* model;
};

TEST_F(ModelWriter, DocumentSkeleton) {
    // Node texts keep their quotes, and the model drops them; for L"wide" the L goes too. An &amp;
    // in a name becomes &amp;amp;, while the backslash and the apostrophe stay as they are.
    const Case cases[] = {
        {"no tree", [] { return nullptr; }, "<CODE>\n</CODE>\n"},
        {"empty description", [] { return N(UNIT_NODE); }, "<CODE>\n</CODE>\n"},
        {"empty RESOURCE braces", [] { return resources({}); }, "<CODE>\n<RESOURCE>\n</RESOURCE>\n</CODE>\n"},
        {"map line only", [] { return start(N(MAP_SECTION_NODE, "\"tmpl.x\""), nullptr); },
         "<CODE>\n<TEMPLATE>\n<ID>tmpl.x</ID>\n</TEMPLATE>\n</CODE>\n"},
        {"wide template name", [] { return start(N(MAP_SECTION_NODE, "L\"wide\""), nullptr); },
         "<CODE>\n<TEMPLATE>\n<ID>wide</ID>\n</TEMPLATE>\n</CODE>\n"},
        // Quoted names may hold anything but their own quote: markup
        // characters go out as entities, nothing else is changed.
        {"markup in the template and include names",
         [] { return start(N(MAP_SECTION_NODE, "\"a</ID><X>&b\""), includes({"\"<c>&amp;\\\"'.h\""})); },
         "<CODE>\n<TEMPLATE>\n<ID>a&lt;/ID&gt;&lt;X&gt;&amp;b</ID>\n</TEMPLATE>\n<INCLUDES>\n<INCLUDE>\n"
         "<INCLUDE_C_CODE>&lt;c&gt;&amp;amp;\\\"'.h</INCLUDE_C_CODE>\n</INCLUDE>\n</INCLUDES>\n</CODE>\n"},
        {"include lines only",
         [] {
             return start(nullptr, includes({"\"a.h\"", "\"b.h\""}));
         },
         "<CODE>\n<INCLUDES>\n<INCLUDE>\n<INCLUDE_C_CODE>a.h</INCLUDE_C_CODE>\n</INCLUDE>\n"
         "<INCLUDE>\n<INCLUDE_C_CODE>b.h</INCLUDE_C_CODE>\n</INCLUDE>\n</INCLUDES>\n</CODE>\n"},
        {"map, includes and RESOURCE",
         [] {
             node* unit = start(N(MAP_SECTION_NODE, "\"t\""), includes({"\"a.h\"", "\"b.h\""}));
             // A RESOURCE on the unit's right is written after TEMPLATE and INCLUDES.
             unit->right = N(RESOURCE_NODE);
             return unit;
         },
         "<CODE>\n<TEMPLATE>\n<ID>t</ID>\n</TEMPLATE>\n<INCLUDES>\n<INCLUDE>\n"
         "<INCLUDE_C_CODE>a.h</INCLUDE_C_CODE>\n</INCLUDE>\n<INCLUDE>\n"
         "<INCLUDE_C_CODE>b.h</INCLUDE_C_CODE>\n</INCLUDE>\n</INCLUDES>\n<RESOURCE>\n</RESOURCE>\n"
         "</CODE>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // A null tree still gives the empty CODE frame, as the first case shows.
        EXPECT_EQ(model(c.tree()), c.model);
    }
}

TEST_F(ModelWriter, NodesWithoutARuleWriteNothing) {
    // Empty statements and braces, numbers outside the catalogue, and a type
    // above the highest one.
    node* tree = resources({N(VHDL_BODY_NODE, "a"), N(SEMICOLON_NODE), N(PARENTHESES_NODE),
                            N(31, "x", N(VHDL_BODY_NODE, "hidden")), N(281, "x"), N(-1, "x"), N(VHDL_BODY_NODE, "b")});
    // Only a and b survive. Type 31 writes nothing, and neither does the VHDL body "hidden" under
    // it.
    EXPECT_EQ(model(tree), resource_model("<VHDL_BODY>a</VHDL_BODY>\n<VHDL_BODY>b</VHDL_BODY>\n"));
}

}  // namespace
