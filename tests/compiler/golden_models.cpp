// Models of small error-free descriptions, compared byte for byte with the
// models written by hand beside them (golden/NAME.vesk -> golden/NAME.xml).
#include <gtest/gtest.h>

#include <string>

#include "program.h"

namespace {

const std::string kGolden = std::string(TEST_DATA_DIR) + "/golden/";

TEST(GoldenModels, MatchByteForByte) {
    for (const char* name : {"registers", "control_registers", "lc", "alias", "vhdl", "pipeline", "configured",
                             "shared_states", "markup_names"}) {
        SCOPED_TRACE(name);
        harness::TempDir dir;
        harness::Result r = harness::run(VESKC_PATH, {"-i", kGolden + name + ".vesk", "-o", "out.xml"}, dir.path());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        ASSERT_TRUE(dir.exists("out.xml"));
        EXPECT_EQ(dir.read("out.xml"), harness::readFile(kGolden + name + ".xml"));
    }
}

// The example a user starts from compiles as scripts/example runs it: a
// model, and with -w at most warnings.
TEST(GoldenModels, ExampleCompiles) {
    harness::TempDir dir;
    harness::Result r = harness::run(
        VESKC_PATH,
        {"-w", "-i", std::string(TEST_DATA_DIR) + "/../../examples/accumulator.vesk", "-o", "accumulator.xml"},
        dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.find("Error"), std::string::npos) << r.err;
    EXPECT_TRUE(dir.exists("accumulator.xml"));
}

}  // namespace
