// Models of small error-free descriptions, compared byte for byte with the
// models written by hand beside them (golden/NAME.vesk -> golden/NAME.xml),
// and the model of the example a user starts from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "final_checks.h"
#include "program.h"

namespace {

const std::string kGolden = std::string(TEST_DATA_DIR) + "/golden/";
const std::string kExample = std::string(TEST_DATA_DIR) + "/../../examples/accumulator.vesk";

// Warning 97 for main, which has no CODINGROOT or ACTIVATION section yet,
// with the line of its name in the description.
std::string main_warning_in(const std::string& description) {
    size_t at = description.find("OPERATION main");
    EXPECT_NE(at, std::string::npos);
    return main_warning_after(description.substr(0, at));
}

void expect_golden(const char* name, const std::string& err) {
    SCOPED_TRACE(name);
    harness::TempDir dir;
    harness::Result r = harness::run(VESKC_PATH, {"-i", kGolden + name + ".vesk", "-o", "out.xml"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, err);
    ASSERT_TRUE(dir.exists("out.xml"));
    EXPECT_EQ(dir.read("out.xml"), harness::readFile(kGolden + name + ".xml"));
}

TEST(GoldenModels, MatchByteForByte) {
    for (const char* name :
         {"registers", "control_registers", "lc", "alias", "vhdl", "pipeline", "configured", "shared_states",
          "markup_names", "memory", "ram", "cache", "bus", "memory_map", "op_sections", "op_control", "op_alias"})
        expect_golden(name, main_warning_in(harness::readFile(kGolden + name + ".vesk")));
    // A main with a CODINGROOT or an ACTIVATION section draws no warning.
    for (const char* name : {"codingroot", "activation"}) expect_golden(name, "");
}

// The example compiles with no warning at all; with -w only the "is not
// used" warnings of what no construct can use in a description of its kind:
// the VHDL names, the bus and the cache (only a decoder root could name them
// as a source) and the roots main and reset.
TEST(GoldenModels, ExampleModel) {
    for (bool warnings : {false, true}) {
        SCOPED_TRACE(warnings ? "-w" : "no -w");
        harness::TempDir dir;
        std::vector<std::string> args = {"-i", kExample, "-o", "accumulator.xml"};
        if (warnings) args.insert(args.begin(), "-w");
        harness::Result r = harness::run(VESKC_PATH, args, dir.path());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, !warnings ? ""
                                   : "Warning: REGISTER 'accumulator_body' is not used.\n"
                                     "Warning: REGISTER 'accumulator_decl' is not used.\n"
                                     "Warning: CACHE 'dcache' is not used.\n"
                                     "Warning: BUS 'sysbus' is not used.\n"
                                     "Warning: OPERATION 'reset' is not used.\n"
                                     "Warning: OPERATION 'main' is not used.\n");
        ASSERT_TRUE(dir.exists("accumulator.xml"));
        EXPECT_EQ(dir.read("accumulator.xml"), harness::readFile(kGolden + "accumulator.xml"));
    }
}

}  // namespace
