// Diagnostic lines, counters, the summary and the fatal error, as a generated
// assembler's user sees them on the two streams.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "child.h"
#include "kivra/messages.h"

namespace {

// Errors, warnings and messages go to stderr as "file:line: kind: text", formatted as printf does.
// SetLine and IncLine move the line between them.
TEST(Diagnostics, LinesCountAndSummary) {
    const harness::Result r = harness::RunInChild([] {
        CMessages m;
        m.SetFileName("prog.s");
        m.SetLine(7);
        m.Error("bad operand %d", 3);
        m.IncLine();
        m.Warning("odd %s", "value");
        m.Message("note");
        m.Error("again");
        // Printed after the summary, so the summary's return value and IsSuccesful, both 0 after
        // errors, follow its two lines on stdout.
        std::printf("%d %d\n", m.PrintFinalResume(false), m.IsSuccesful());
    });
    EXPECT_EQ(r.err,
              "prog.s:7: Error: bad operand 3\n"
              "prog.s:8: Warning: odd value\n"
              "prog.s:8: Message: note\n"
              "prog.s:8: Error: again\n");
    EXPECT_EQ(r.out,
              "Compilation was not succesfull.\n"
              "  errors: 2, warnings: 1, messages: 1\n"
              "0 0\n");
}

TEST(Diagnostics, NoSummaryWithoutErrorsWhateverTheArgument) {
    const harness::Result r = harness::RunInChild([] {
        CMessages m;
        m.Warning("only a warning");
        // Warnings alone print no summary, and both calls return 1.
        std::printf("%d %d %d\n", m.PrintFinalResume(false), m.PrintFinalResume(true), m.IsSuccesful());
    });
    EXPECT_EQ(r.out, "1 1 1\n");
    // Before any SetFileName the name shows as the C library prints a null text.
    EXPECT_EQ(r.err, "(null):1: Warning: only a warning\n");
}

TEST(Diagnostics, MessageCutAfter510Characters) {
    const std::string text(600, 'x');
    const harness::Result r = harness::RunInChild([&] {
        CMessages m;
        m.SetFileName("f");
        m.Message("%s", text.c_str());
    });
    // The 600-character text is cut to its first 510.
    EXPECT_EQ(r.err, "f:1: Message: " + std::string(510, 'x') + "\n");
}

TEST(Diagnostics, FatalErrorAloneEndsTheRun) {
    const harness::Result r = harness::RunInChild([] {
        CMessages m;
        m.SetFileName("prog.s");
        // FatalError exits with status 1, so "after" never prints, and without earlier errors no
        // summary prints either.
        m.FatalError("stop at %s", "once");
        std::printf("after\n");
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "prog.s:1: Fatal error: stop at once\n");
    EXPECT_EQ(r.out, "");
}

TEST(Diagnostics, FatalErrorAfterErrorsPrintsTheSummaryUncounted) {
    const harness::Result r = harness::RunInChild([] {
        CMessages m;
        m.SetFileName("prog.s");
        m.Error("one");
        m.Error("two");
        m.SetLine(4);
        // With two errors before it, the summary goes to stdout and counts those two, not the
        // fatal one.
        m.FatalError("three");
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "prog.s:1: Error: one\nprog.s:1: Error: two\nprog.s:4: Fatal error: three\n");
    EXPECT_EQ(r.out, "Compilation was not succesfull.\n  errors: 2, warnings: 0, messages: 0\n");
}

// The fatal error shows the name still kept, never one already freed.
TEST(Diagnostics, NullFileNameIsFatal) {
    const harness::Result kept = harness::RunInChild([] {
        CMessages m;
        m.SetFileName("first.s");
        // A null name is fatal even when a name is already kept.
        m.SetFileName(nullptr);
    });
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.err, "first.s:1: Fatal error: Could not allocate memory for input file name\n");
    const harness::Result none = harness::RunInChild([] {
        CMessages m;
        m.SetFileName(nullptr);
    });
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "(null):1: Fatal error: Could not allocate memory for input file name\n");
}

TEST(Diagnostics, FileNameAndLineState) {
    CMessages m;
    // There is no name before the first SetFileName.
    EXPECT_EQ(m.GetFileName(), nullptr);
    m.SetFileName("a.s");
    m.SetFileName(m.GetFileName());  // its own name back: read before the old copy goes
    EXPECT_STREQ(m.GetFileName(), "a.s");
    m.SetLine(40);
    m.IncLine();
    EXPECT_EQ(m.GetLine(), 41);
    m.ResetLine();
    EXPECT_EQ(m.GetLine(), 1);
    // MessagesClose drops the kept name.
    m.MessagesClose();
    EXPECT_EQ(m.GetFileName(), nullptr);
    m.SetFileName("b.s");
    // MessagesInit clears a name set before it as well.
    m.MessagesInit();
    EXPECT_EQ(m.GetFileName(), nullptr);
}

}  // namespace
