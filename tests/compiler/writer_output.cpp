// The writer gathers the model in a buffer of its own: texts longer than the
// buffer, and lines that straddle its end, must reach the file whole.
#include <string>

#include "writer_trees.h"

namespace {

using namespace wt;

// Well beyond the writer's buffer.
constexpr size_t LONG_TEXT = 600 * 1024;

TEST_F(ModelWriter, TextsLongerThanTheBufferGoOutWhole) {
    std::string body(LONG_TEXT, 'b');
    // Every '&' grows to five bytes on the way out.
    std::string include = "\"" + std::string(LONG_TEXT / 5, '&') + "x.h\"";
    std::string escaped;
    for (size_t i = 0; i < LONG_TEXT / 5; ++i) escaped += "&amp;";
    node* elems = nullptr;
    std::string want;
    // Short lines around the long ones, so that some of them meet the end of
    // a full buffer.
    for (int i = 0; i < 20000; ++i) {
        std::string name = "v" + std::to_string(i);
        elems = N(RESOURCE_LIST_NODE, nullptr, elems, N(VHDL_BODY_NODE, name.c_str()));
        want += "<VHDL_BODY>" + name + "</VHDL_BODY>\n";
        if (i % 5000 == 0) {
            elems = N(RESOURCE_LIST_NODE, nullptr, elems, N(VHDL_BODY_NODE, body.c_str()));
            want += "<VHDL_BODY>" + body + "</VHDL_BODY>\n";
        }
    }
    node* start = N(START_SECTION_NODE, nullptr, N(INCLUDE_SEC_NODE, nullptr, N(INCLUDE_C_NODE, include.c_str())));
    node* tree = N(UNIT_NODE, nullptr, start, N(RESOURCE_NODE, nullptr, elems));
    std::string got = model(tree);
    std::string expected = "<CODE>\n<INCLUDES>\n<INCLUDE>\n<INCLUDE_C_CODE>" + escaped +
                           "x.h</INCLUDE_C_CODE>\n</INCLUDE>\n</INCLUDES>\n<RESOURCE>\n" + want +
                           "</RESOURCE>\n</CODE>\n";
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
}

}  // namespace
