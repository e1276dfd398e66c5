// End to end: the toy assembler of the assembler runtime assembles a program,
// the toy disassembler lists both object files it saves. The two run as
// programs, since their runtimes export classes of the same names.
#include <gtest/gtest.h>

#include <string>

#include "program.h"

namespace {

const std::string kData = TEST_DATA_DIR;

TEST(ToyRoundTrip, AssembledProgramListsAsWritten) {
    harness::TempDir dir;
    const harness::Result assembled = harness::run(TOY_ASM, {"-i", kData + "/toy_program.s", "-o", "prog"}, dir.path());
    ASSERT_EQ(assembled.status, 0) << assembled.out << assembled.err;
    for (const char* kind : {"abs", "rel"}) {
        const std::string object = std::string("prog.") + kind;
        ASSERT_TRUE(dir.exists(object)) << object;
        const harness::Result listed = harness::run(TOY_DSM, {"-i", object, "-o", "stdout"}, dir.path());
        EXPECT_EQ(listed.status, 0) << object;
        EXPECT_EQ(listed.err, "") << object;
        EXPECT_EQ(listed.out, harness::readFile(kData + "/toy_program." + kind + ".lst")) << object;
    }
}

}  // namespace
