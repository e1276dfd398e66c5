// veskc run as a program: command line, files, exit statuses and what stays
// on disk afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "final_checks.h"
#include "full_device.h"
#include "program.h"
#include "zantrum/argpars.h"

namespace {

const std::string kVeskc = VESKC_PATH;
const std::string PC_ONLY = "RESOURCE { PC REGISTER bit[16] pc; }\n";

std::string usage() {
    std::vector<char> argv0(kVeskc.begin(), kVeskc.end());
    argv0.push_back('\0');
    char* argv[] = {argv0.data(), nullptr};
    return "General error: " + std::string(usageWP3(1, argv)) + "\n";
}

enum class Model { Absent, Written };

struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    bool usage_on_stdout;
    std::string err;    // the whole standard error
    const char* model;  // the file looked at afterwards
    Model left;
};

const Case kCases[] = {
    {"no words", {}, 1, true, "", "out.xml", Model::Absent},
    {"four words", {"-i", "in.vesk", "-w"}, 1, true, "", "out.xml", Model::Absent},
    {"value missing",
     {"-w", "-w", "-i", "in.vesk", "-o"},
     1,
     true,
     kVeskc + ": option requires an argument -- 'o'\n",
     "out.xml",
     Model::Absent},
    {"help", {"-h", "-i", "in.vesk", "-o", "out.xml"}, 1, true, "", "out.xml", Model::Absent},
    {"long help", {"--help", "-i", "in.vesk", "-o", "out.xml"}, 1, true, "", "out.xml", Model::Absent},
    {"unknown option",
     {"-x", "-i", "in.vesk", "-o", "out.xml"},
     1,
     true,
     kVeskc + ": invalid option -- 'x'\n",
     "out.xml",
     Model::Absent},
    {"missing input",
     {"-i", "missing.vesk", "-o", "out.xml"},
     1,
     false,
     "Could not open file 'missing.vesk'.\n",
     "out.xml",
     Model::Absent},
    {"output in a missing directory",
     {"-i", "in.vesk", "-o", "nodir/out.xml"},
     1,
     false,
     "Could not open file 'nodir/out.xml'.\n",
     "nodir",
     Model::Absent},
    {"no -o among enough words",
     {"-w", "-i", "in.vesk", "out.xml"},
     1,
     false,
     "No output file given (option -o).\n",
     "out.xml",
     Model::Absent},
    {"no -i among enough words",
     {"-w", "-o", "out.xml", "in.vesk"},
     1,
     false,
     "No input file given (option -i).\n",
     "out.xml",
     Model::Absent},
    // Accepted by the grammar; the final checks miss the program counter, main
    // and reset.
    {"empty description",
     {"-i", "in.vesk", "-o", "out.xml"},
     1,
     false,
     NO_PROGRAM_COUNTER + NO_MAIN_NO_RESET,
     "out.xml",
     Model::Absent},
    // The warning option shows in the warnings of what nothing maps or uses.
    {"long options",
     {"--warning", "--input=pc.vesk", "--output", "out.xml"},
     0,
     false,
     main_warning_after(PC_ONLY) +
         "Warning: In memory map is not mapped RAM memory. RAM mapped is set in default values.\n" +
         UNUSED_MAIN_AND_RESET,
     "out.xml",
     Model::Written},
    {"syntax error", {"-i", "bad.vesk", "-o", "out.xml"}, 1, false, "", "out.xml", Model::Absent},
    {"syntax error over an older model", {"-i", "bad.vesk", "-o", "old.xml"}, 1, false, "", "old.xml", Model::Absent},
    // A directory opens but cannot be read: a fatal scanner error, and the
    // model opened before it is removed again.
    {"unreadable input",
     {"-i", "dir", "-o", "out.xml"},
     2,
     false,
     "input in flex scanner failed\n",
     "out.xml",
     Model::Absent},
};

TEST(VeskcCommandLine, StatusesStreamsAndFiles) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        harness::TempDir dir;
        dir.write("in.vesk", "");
        dir.write("pc.vesk", with_main_and_reset(PC_ONLY));
        dir.write("bad.vesk", "RESOURCE { x }\n");
        dir.write("old.xml", "<CODE>\n</CODE>\n");
        ASSERT_EQ(mkdir(dir.file("dir").c_str(), 0755), 0);

        harness::Result r = harness::run(kVeskc, c.args, dir.path());
        EXPECT_EQ(r.status, c.status);
        if (c.usage_on_stdout) {
            EXPECT_EQ(r.out, usage());
        }
        EXPECT_EQ(r.err, c.err);
        if (c.left == Model::Absent) {
            EXPECT_FALSE(dir.exists(c.model));
        } else {
            EXPECT_EQ(dir.read(c.model),
                      "<CODE>\n<RESOURCE>\n<PROGRAM_COUNTER>\n<SIZE_OF_BITS>16</SIZE_OF_BITS>\n"
                      "<ID>pc</ID>\n</PROGRAM_COUNTER>\n</RESOURCE>\n<OPERATION>\n<ID>main</ID>\n</OPERATION>\n"
                      "<OPERATION>\n<ID>reset</ID>\n</OPERATION>\n</CODE>\n");
        }
    }
}

// A model that cannot be written whole: the error is reported and no model,
// cut or empty, is left; a directory in its place stays as it was.
TEST(VeskcCommandLine, ModelThatCannotBeWritten) {
    harness::TempDir dir;
    std::string registers = "RESOURCE { PC REGISTER bit[16] pc;\n";
    for (int i = 0; i < 20; ++i) registers += "REGISTER bit[8] r" + std::to_string(i) + ";\n";
    const std::string description = registers + "}\n";
    dir.write("in.vesk", with_main_and_reset(description));
    ASSERT_EQ(mkdir(dir.file("taken.xml").c_str(), 0755), 0);
    const std::set<std::string> before = dir.names();
    const struct {
        const char* what;
        const char* output;
        bool fileLimit;  // the model is longer than the limit
        std::string err;
    } cases[] = {
        {"file size limit", "out.xml", true, main_warning_after(description) + "Could not write file 'out.xml'.\n"},
        {"directory in its place", "taken.xml", false, "Could not open file 'taken.xml'.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> args = {"-i", "in.vesk", "-o", c.output};
        harness::Result r =
            c.fileLimit ? harness::runWithFileLimit(kVeskc, args, dir.path()) : harness::run(kVeskc, args, dir.path());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(dir.names(), before);
        EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken.xml")));
    }
    // Unlimited, the same run writes the model.
    harness::Result written = harness::run(kVeskc, {"-i", "in.vesk", "-o", "out.xml"}, dir.path());
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_GT(dir.read("out.xml").size(), 512u) << "longer than the limit";
}

TEST(VeskcCommandLine, SyntaxErrorGoesToStdout) {
    harness::TempDir dir;
    dir.write("bad.vesk", "\nRESOURCE { x }\n");
    harness::Result r = harness::run(kVeskc, {"-i", "bad.vesk", "-o", "out.xml"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.rfind("Error: line: 2, syntax error", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
}

// The output naming the input, by any path, would truncate the description.
TEST(VeskcCommandLine, RefusesToOverwriteTheInput) {
    harness::TempDir dir;
    const std::string text = "RESOURCE { }\n";
    dir.write("in.vesk", text);
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0755), 0);
    ASSERT_EQ(symlink("in.vesk", dir.file("soft.vesk").c_str()), 0);
    ASSERT_EQ(link(dir.file("in.vesk").c_str(), dir.file("hard.vesk").c_str()), 0);
    for (const std::string& out : {std::string("in.vesk"), std::string("sub/../in.vesk"), std::string("soft.vesk"),
                                   std::string("hard.vesk"), dir.file("in.vesk")}) {
        SCOPED_TRACE(out);
        harness::Result r = harness::run(kVeskc, {"-i", "in.vesk", "-o", out}, dir.path());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Output file '" + out + "' is the input file; it is not overwritten.\n");
        EXPECT_EQ(dir.read("in.vesk"), text);
    }
}

// Only the regular file that the run created is removed; a device given as
// the output stays, whatever the run reported (a full device is a write error).
TEST(VeskcCommandLine, DeviceOutputIsNeverRemoved) {
    harness::TempDir dir;
    const std::string full = harness::FullDevice(dir);
    dir.write("bad.vesk", "RESOURCE { x }\n");
    dir.write("empty.vesk", "");
    const struct {
        const char* input;
        int status;
    } cases[] = {{"empty.vesk", 1}, {"bad.vesk", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        harness::Result r = harness::run(kVeskc, {"-i", c.input, "-o", full}, dir.path());
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(harness::IsFullDevice(full));
    }
}

}  // namespace
