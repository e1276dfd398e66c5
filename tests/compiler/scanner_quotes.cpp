// Strings and character constants that do not close (their tokens are in
// scanner_tokens.cpp): the scan stays linear in the input however many of
// them there are.
#include <gtest/gtest.h>

#include <string>

#include "final_checks.h"
#include "program.h"

namespace {

std::string repeated(const std::string& piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// Every quote of these two megabytes opens a text that does not close. A scan
// that matched each one to the end of the input would take hours; a linear
// one ends in a fraction of a second, far below the CPU limit given here.
TEST(ScannerQuotes, ManyUnclosedQuotesScanInLinearTime) {
    constexpr size_t PAIRS_IN_A_MEGABYTE = 512 * 1024;
    constexpr int CPU_SECONDS = 20;
    harness::TempDir dir;
    dir.write("in.vesk", repeated("\"\\", PAIRS_IN_A_MEGABYTE) + "\n" + repeated("'\\", PAIRS_IN_A_MEGABYTE));
    harness::Result r = harness::run(
        "/bin/sh",
        {"-c", "ulimit -t " + std::to_string(CPU_SECONDS) + "; exec \"$0\" -i in.vesk -o out.xml", VESKC_PATH},
        dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, NO_PROGRAM_COUNTER + NO_MAIN_NO_RESET);
}

}  // namespace
