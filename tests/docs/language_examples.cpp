// Every example of the language guide is a whole description that veskc
// compiles as the guide says: a "vesk" block without any message and with a
// model left, a "vesk-error" block with exactly the messages of the "text"
// block after it and no model.
#include <gtest/gtest.h>

#include "markdown.h"
#include "program.h"

namespace {

struct Outcome {
    harness::Result result;
    bool model = false;
};

Outcome compile(const std::string& description) {
    harness::TempDir dir;
    dir.write("cpu.vesk", description);
    Outcome o;
    o.result = harness::run(VESKC_PATH, {"-i", "cpu.vesk", "-o", "cpu.xml"}, dir.path());
    o.model = dir.exists("cpu.xml");
    return o;
}

TEST(LanguageGuide, EveryExampleCompilesAsTheGuideSays) {
    std::vector<FencedBlock> blocks = fenced_blocks(source_file("docs/language.md"));
    int examples = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const FencedBlock& b = blocks[i];
        if (b.info != "vesk" && b.info != "vesk-error") continue;
        ++examples;
        SCOPED_TRACE("docs/language.md:" + std::to_string(b.line));
        Outcome o = compile(b.body);
        if (b.info == "vesk") {
            EXPECT_EQ(o.result.out + o.result.err, "");
            EXPECT_EQ(o.result.status, 0);
            EXPECT_TRUE(o.model);
        } else {
            ASSERT_LT(i + 1, blocks.size());
            ASSERT_EQ(blocks[i + 1].info, "text");
            EXPECT_EQ(o.result.out + o.result.err, blocks[i + 1].body);
            EXPECT_EQ(o.result.status, 1);
            EXPECT_FALSE(o.model);
        }
    }
    EXPECT_GT(examples, 0);
}

}  // namespace
