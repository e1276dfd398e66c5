// The tool actions run in this process on a slot logged in as alice, with
// small shell commands as their tools, in a data directory of their own:
// what each saves, runs, answers and leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data_dir.h"
#include "halvenor/commands.h"
#include "halvenor/tool_actions.h"
#include "halvenor/tool_limits.h"
#include "process_counts.h"
#include "slot_command.h"

using running::errorReply;
using running::okReply;
using running::Reply;
using Tree = std::set<std::string>;

namespace {

const char* const kWrongCount = "Wrong number of command's parameters. Try help.";
const char* const kNoOutput = "No output of program! Wrong input file?";
const char* const kProgramOutput = "Program output: ";
// What marks the user's folder as the server's own.
const char* const kMarker = "alice/..veskd";

_TPlugin plugin(_TPMLCmds cmd, const std::string& command, const std::string& format, int required) {
    return _TPlugin{"tool", cmd, {_TExecutable{command, format, required}}};
}

Reply toolOutput(const std::string& printed) { return Reply{true, "CMD_ERROR", {kProgramOutput, printed}}; }

mode_t modeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

using Action = bool (*)(TShContainer*, ClientSocket*, _TPlugin*, _TPMLCmds);

class ToolActions : public testing::Test {
protected:
    void SetUp() override {
        initPMLCmds();
        slot.setClient_ID("alice");
    }
    void TearDown() override { cleanPMLCmds(); }

    // Runs action for cmd with these parameters and the tool; its result, the reply in reply.
    bool run(Action action, _TPMLCmds cmd, const std::vector<std::string>& params, _TPlugin tool) {
        command.put(&slot, cmd, params);
        reply.length = 0;
        return action(&reply, &slot, &tool, cmd);
    }
    // The compiler's plugin with the tool command given (values: ID, source, output).
    bool compile(const std::vector<std::string>& params, const std::string& tool) {
        return run(usract_run_ads, PML_COMPILE, params, plugin(PML_COMPILE, tool, "%s %s %s", 3));
    }
    Tree tree() const { return listTree(data.dir().path()); }
    bool exists(const std::string& path) const { return data.dir().exists(path); }
    std::string read(const std::string& path) const { return data.dir().read(path); }

    DataDir data;
    ClientSocket slot{TCPIP};
    SlotCommand command;
    ReplyBox reply;
};

// The compiler's path: the source saved, the tool run with standard input
// /dev/null, the output sent back, and both files removed afterwards.
TEST_F(ToolActions, CompileSendsTheOutputAndRemovesItAndTheSource) {
    const std::string tool =
        "sh -c '[ \"$(readlink /proc/self/fd/0)\" = /dev/null ] && [ \"$1\" = alice ] && "
        "tr a-z A-Z < \"$2\" > \"$3\"' tool";
    EXPECT_TRUE(compile({"cpu.vesk", "cpu.xml", "abc\n"}, tool));
    EXPECT_EQ(reply.read(), okReply({"cpu.xml", "ABC\n"}));
    EXPECT_EQ(tree(), (Tree{"alice", kMarker, "alice/models"}));
    EXPECT_EQ(modeOf(data.dir().file("alice")), 0700u);
    EXPECT_EQ(modeOf(data.dir().file("alice/models")), 0700u);
    // The directories are there now, and serve the next run as they are.
    EXPECT_TRUE(compile({"cpu.vesk", "cpu.xml", "def\n"}, tool));
    EXPECT_EQ(reply.read(), okReply({"cpu.xml", "DEF\n"}));
}

TEST_F(ToolActions, AToolThatPrintsFailsTheActionWithItsOutput) {
    struct Case {
        const char* tool;
        Reply reply;
    };
    const Case cases[] = {
        {"sh -c 'echo \"line one\"; cp \"$2\" \"$3\"' tool", toolOutput("line one\n")},
        // Cut, and said so: on a line of its own, and after a line that ends.
        {"sh -c 'head -c 3000 /dev/zero | tr \"\\000\" x' tool",
         toolOutput(std::string(kMaxToolOutput, 'x') +
                    "\nThe tool printed 1977 more characters, which the reply leaves out.\n")},
        {"sh -c 'head -c 1022 /dev/zero | tr \"\\000\" y; echo; echo z' tool",
         toolOutput(std::string(kMaxToolOutput - 1, 'y') +
                    "\nThe tool printed 2 more characters, which the reply leaves out.\n")},
        {"sh -c 'head -c 1023 /dev/zero | tr \"\\000\" y' tool", toolOutput(std::string(kMaxToolOutput, 'y'))},
        {"true", errorReply(kNoOutput)},  // printed nothing, produced nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        EXPECT_FALSE(compile({"cpu.vesk", "cpu.xml", "abc\n"}, c.tool));
        EXPECT_EQ(reply.read(), c.reply);
        // The saved source goes on every path, and what a failed tool wrote at once.
        EXPECT_FALSE(exists("alice/cpu.vesk"));
        EXPECT_FALSE(exists("alice/models/cpu.xml"));
    }
}

TEST_F(ToolActions, AssemblerSendsWhatItWroteOfItsTwoObjectFiles) {
    struct Case {
        const char* writes;
        Reply reply;
    };
    const Case cases[] = {
        {"echo A > \"$3.abs\"; echo R > \"$3.rel\"", okReply({"p.abs", "p.rel", "A\n", "R\n"})},
        {"echo R > \"$3.rel\"", okReply({"p.rel", "R\n"})},
        {"echo A > \"$3.abs\"", okReply({"p.abs", "A\n"})},
        {"touch \"$3\"", errorReply(kNoOutput)},
    };
    // One output name throughout: the files of an earlier run are never sent again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writes);
        const std::string tool = std::string("sh -c '") + c.writes + "' asm";
        EXPECT_EQ(run(usract_run_ads, PML_ASSEMBLER, {"p.s", "p", "nop\n"}, plugin(PML_ASSEMBLER, tool, "%s %s %s", 3)),
                  c.reply.name == "CMD_OK");
        EXPECT_EQ(reply.read(), c.reply);
        EXPECT_FALSE(exists("alice/p.s"));
        EXPECT_FALSE(exists("alice/models/p"));  // the output path itself is removed...
        for (size_t i = 0; c.reply.name == "CMD_OK" && i < c.reply.params.size() / 2; ++i)
            EXPECT_TRUE(exists("alice/models/" + c.reply.params[i]));  // ...the object files stay
    }
}

// Every name from the client is refused before a directory is made, a file
// saved or the tool run (the tool would leave "ran" behind).
TEST_F(ToolActions, NamesThatAreNotPlainAreRefusedBeforeAnythingHappens) {
    const std::string tool = "sh -c 'touch ran; cp \"$2\" \"$3\"' tool";
    const std::vector<std::string> bad = {
        "../x", ".", "-rf", "a'b", "$(id)", "a\nb", "", "a/b", "a\\b", "x..y", "q\"", "back`tick", "del\x7f",
        "tab\tname", std::string(kMaxNameLength + 1, 'n'),
        // C1 controls, encoded and as a raw byte; format characters and separators.
        "a\xc2\x85", "\302\23331m", "a\x9b", "ab\342\200\256cod.s", "a\xe2\x80\xa8", "\357\273\277a", "a\xc2\xad",
        "a\xf3\xa0\x80\x81",
        // Not UTF-8: overlong, a surrogate, past U+10FFFF, cut short, a stray continuation.
        "\xc0\xaf", "a\xed\xa0\x80", "\xf4\x90\x80\x80", "a\xe2\x80", "\200a"};
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(compile({"cpu.vesk", name, "abc\n"}, tool));
        EXPECT_EQ(reply.read(), errorReply("PMLE_PARAM_UNKNOWN"));
        EXPECT_FALSE(compile({name, "cpu.xml", "abc\n"}, tool));
        EXPECT_EQ(reply.read(), errorReply("PMLE_PARAM_UNKNOWN"));
        slot.setClient_ID(name.c_str());
        EXPECT_FALSE(compile({"cpu.vesk", "cpu.xml", "abc\n"}, tool));
        EXPECT_EQ(reply.read(), errorReply("PMLE_PARAM_UNKNOWN"));
        slot.setClient_ID("alice");
        EXPECT_EQ(tree(), Tree{});
    }
    slot.releaseClient_ID();  // not logged in
    EXPECT_FALSE(compile({"cpu.vesk", "cpu.xml", "abc\n"}, tool));
    EXPECT_EQ(reply.read(), errorReply("PMLE_PARAM_UNKNOWN"));
    EXPECT_EQ(tree(), Tree{});

    const std::string longest(kMaxNameLength, 'n');
    slot.setClient_ID("alice");
    EXPECT_TRUE(compile({longest, longest, "abc\n"}, tool));
    EXPECT_EQ(reply.read(), okReply({longest, "abc\n"}));
    for (const char* name : {"caf\xc3\xa9.vesk", "\xe6\xa8\xa1\xe5\x9e\x8b.xml", "\xf0\x9f\x98\x80"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(compile({name, name, "abc\n"}, tool));
        EXPECT_EQ(reply.read(), okReply({name, "abc\n"}));
    }
    slot.setClient_ID(longest.c_str());
    EXPECT_TRUE(compile({"s", "o", "abc\n"}, "sh -c 'cp \"$2\" \"$3\"' t"));
    EXPECT_EQ(reply.read(), okReply({"o", "abc\n"}));
}

TEST_F(ToolActions, CommandLinesLongerThanTheLimitAreNotRun) {
    // "true " and the three quoted values: the ID, and the files in its folder, where the tool runs.
    const std::string values = "'alice' 's' 'models/o'";
    const std::string head = "touch ran; true";
    const std::string padding(kMaxCommandLine - head.size() - 1 - values.size(), ' ');
    EXPECT_FALSE(run(usract_run_ads, PML_COMPILE, {"s", "o", "x"}, plugin(PML_COMPILE, head, padding + "%s %s %s", 3)));
    EXPECT_EQ(reply.read(), errorReply(kNoOutput));  // run: it made no output
    EXPECT_TRUE(exists("alice/ran"));
    std::remove(data.dir().file("alice/ran").c_str());
    EXPECT_FALSE(
        run(usract_run_ads, PML_COMPILE, {"s", "o", "x"}, plugin(PML_COMPILE, head, padding + " %s %s %s", 3)));
    EXPECT_EQ(reply.read(), errorReply("PMLE_PROGRAM_UNKNOWN"));
    EXPECT_FALSE(exists("alice/ran"));
}

// Client values reach the tool as single words in which nothing is special;
// the linker's list is one word per path.
TEST_F(ToolActions, RunProgramQuotesEveryValue) {
    const _TPlugin printer = plugin(PML_LINKER, "printf '[%s]'", "%s %s 100%%", 0);
    EXPECT_EQ(run_program(&reply, &printer, {{"a'b"}, {"$(touch pwned)", "x y", "`touch pwned`"}}), TOOL_FAILED);
    EXPECT_EQ(reply.read(), toolOutput("[a'b][$(touch pwned)][x y][`touch pwned`][100%]"));
    EXPECT_EQ(tree(), Tree{});

    EXPECT_EQ(run_program(&reply, &printer, {{"only one"}}), TOOL_FAILED);  // the format asks for two
    EXPECT_EQ(reply.read(), errorReply("PMLE_PROGRAM_UNKNOWN"));
    const _TPlugin odd = plugin(PML_LINKER, "printf x", "%d", 0);
    EXPECT_EQ(run_program(&reply, &odd, {{"1"}}), TOOL_FAILED);
    EXPECT_EQ(reply.read(), errorReply("PMLE_PROGRAM_UNKNOWN"));
}

TEST_F(ToolActions, LinkerSavesItsInputsAndKeepsThemAndTheOutput) {
    const _TPlugin linker = plugin(PML_LINKER, "sh -c 'out=$1; shift; cat \"$@\" > \"$out\"' link", "%s %s", 1);
    EXPECT_TRUE(run(usract_run_linker, PML_LINKER, {"a.o", "b.o", "prog", "AAA\n", "BBB\n"}, linker));
    EXPECT_EQ(reply.read(), okReply({"prog", "AAA\nBBB\n"}));
    EXPECT_EQ(tree(), (Tree{"alice", kMarker, "alice/a.o", "alice/b.o", "alice/models", "alice/models/prog"}));
    EXPECT_EQ(modeOf(data.dir().file("alice/a.o")), 0600u);

    EXPECT_FALSE(run(usract_run_linker, PML_LINKER, {"a.o", "b.o", "prog", "AAA\n", "BBB\n", "x"}, linker));
    EXPECT_EQ(reply.read(), errorReply(kWrongCount));
    EXPECT_FALSE(run(usract_run_linker, PML_LINKER, {"c.o", "../d.o", "prog2", "C", "D"}, linker));
    EXPECT_EQ(reply.read(), errorReply("PMLE_PARAM_UNKNOWN"));
    EXPECT_FALSE(exists("alice/c.o"));
}

TEST_F(ToolActions, SimulatorSendsItsOutputAndSaysWhyItFailed) {
    const _TPlugin simulator = plugin(PML_SIMULATOR, "sh -c 'echo \"run by $1\" > \"$2\"' sim", "%s %s", 1);
    EXPECT_TRUE(run(usract_run_csim, PML_SIMULATOR, {"trace"}, simulator));
    EXPECT_EQ(reply.read(), okReply({"trace", "run by alice\n"}));
    EXPECT_EQ(tree(), (Tree{"alice", kMarker, "alice/models"}));

    struct Case {
        std::vector<std::string> params;
        _TPlugin tool;
        const char* printed;
    };
    const Case cases[] = {
        {{}, simulator, "usract_run_csim(): !check_args\n"},
        {{"trace"}, plugin(PML_SIMULATOR, "echo", "oops", 1), "usract_run_csim(): !program_state\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(run(usract_run_csim, PML_SIMULATOR, c.params, c.tool));
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    }
    ASSERT_EQ(rmdir(data.dir().file("alice/models").c_str()), 0);
    data.dir().write("alice/models", "in the way");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(run(usract_run_csim, PML_SIMULATOR, {"trace"}, simulator));
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "create_dir(): error create working directory = models\nusract_run_csim(): !create_dir\n");
    EXPECT_EQ(reply.read(), errorReply("PMLE_SYSTEM_ERROR"));
}

TEST_F(ToolActions, GeneratorsWriteIntoTheirDirectoryAndTheModelIsRemoved) {
    // The tool lists the user's folder, where it runs, and keeps a copy of the model.
    const std::string lister = "sh -c 'LC_ALL=C ls > models/seen; cat \"$2\" > models/model.copy' gen";
    struct Case {
        _TPMLCmds code;
        const char* dir;
    };
    for (const Case& c :
         {Case{PML_COMP_DISASM, "disassembler"}, Case{PML_COMP_ASM, "assembler"}, Case{PML_COMP_SIM, "simulator"}}) {
        SCOPED_TRACE(c.dir);
        EXPECT_TRUE(run(usract_gen_ads, c.code, {"m.xml", "MODEL"}, plugin(c.code, lister, "%s %s", 2)));
        EXPECT_EQ(reply.read(), okReply());
        std::set<std::string> seen = {c.dir, "m.xml", "models"};
        std::string listing;
        for (const std::string& name : seen) listing += name + "\n";
        EXPECT_EQ(read("alice/models/seen"), listing);
        EXPECT_EQ(read("alice/models/model.copy"), "MODEL");
        EXPECT_FALSE(exists("alice/m.xml"));
        EXPECT_TRUE(exists(std::string("alice/") + c.dir));
        std::remove(data.dir().file(std::string("alice/") + c.dir).c_str());
    }
    // The fast simulator's second file goes to models and stays.
    const _TPlugin fast = plugin(PML_CREATE_COMPSIM_FAST, "sh -c 'cat \"$3\" > simulator/built' gen", "%s %s %s", 4);
    EXPECT_TRUE(run(usract_gen_ads, PML_CREATE_COMPSIM_FAST, {"m.xml", "fast.cfg", "MODEL", "CONFIG"}, fast));
    EXPECT_EQ(reply.read(), okReply());
    EXPECT_EQ(read("alice/simulator/built"), "CONFIG");
    EXPECT_EQ(read("alice/models/fast.cfg"), "CONFIG");
    EXPECT_FALSE(exists("alice/m.xml"));

    EXPECT_FALSE(run(usract_gen_ads, PML_COMPILE, {"m.xml", "MODEL"}, plugin(PML_COMPILE, lister, "%s %s", 2)));
    EXPECT_EQ(reply.read(), errorReply("PMLE_CMD_UNKNOWN"));

    // The model goes when the run fails too.
    EXPECT_FALSE(run(usract_gen_ads, PML_COMP_ASM, {"m.xml", "MODEL"}, plugin(PML_COMP_ASM, "echo no", "", 2)));
    EXPECT_EQ(reply.read(), toolOutput("no\n"));
    EXPECT_FALSE(exists("alice/m.xml"));
}

TEST_F(ToolActions, ParameterCounts) {
    struct Case {
        Action action;
        _TPMLCmds code;
        std::vector<std::string> params;
        _TPlugin tool;
        const char* error;
    };
    const _TPlugin none{"none", PML_COMPILE, {}};
    const Case cases[] = {
        {usract_run_ads, PML_COMPILE, {"s", "o"}, plugin(PML_COMPILE, "true", "", 3), kWrongCount},
        {usract_run_ads, PML_COMPILE, {"s", "o", "x"}, none, "PMLE_PROGRAM_UNKNOWN"},
        // The plugin file may require fewer than an action reads; the action still does not read past them.
        {usract_run_ads, PML_COMPILE, {"s"}, plugin(PML_COMPILE, "true", "", 0), kWrongCount},
        {usract_gen_ads,
         PML_CREATE_COMPSIM_FAST,
         {"m", "s", "M"},
         plugin(PML_CREATE_COMPSIM_FAST, "true", "", 2),
         kWrongCount},
        {usract_run_csim, PML_SIMULATOR, {}, plugin(PML_SIMULATOR, "true", "", 0), kWrongCount},
        {usract_run_linker, PML_LINKER, {}, plugin(PML_LINKER, "true", "", 0), kWrongCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.size());
        testing::internal::CaptureStdout();
        EXPECT_FALSE(run(c.action, c.code, c.params, c.tool));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(reply.read(), errorReply(c.error));
    }
    EXPECT_EQ(tree(), Tree{});
}

// A user's directory that is a link, or a file in the way, is not used.
TEST_F(ToolActions, DirectoriesAndFilesAreNeverReachedThroughLinks) {
    harness::TempDir outside;
    ASSERT_EQ(symlink(outside.path().c_str(), data.dir().file("alice").c_str()), 0);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(create_dir(&reply, "alice", "models"));
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "create_dir(): error create owner directory = alice\n");
    EXPECT_EQ(reply.read(), errorReply("PMLE_SYSTEM_ERROR"));
    EXPECT_EQ(listTree(outside.path()), Tree{});
    ASSERT_EQ(unlink(data.dir().file("alice").c_str()), 0);

    ASSERT_TRUE(create_dir(&reply, "alice", "models"));
    outside.write("target", "kept");
    ASSERT_EQ(symlink(outside.file("target").c_str(), data.dir().file("alice/link").c_str()), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save_file(&reply, const_cast<char*>("alice/link"), "new"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error while reading file alice/link");
    EXPECT_EQ(reply.read(), errorReply("PMLE_NO_SRC_FILE"));
    EXPECT_EQ(outside.read("target"), "kept");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save_file(&reply, "alice/models", "new"));  // a directory
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(save_file(&reply, "alice/new", "text"));
    EXPECT_EQ(modeOf(data.dir().file("alice/new")), 0600u);
}

// A produced file too large for the reply is answered with the system error,
// never sent as an empty frame, and removed: no command could fetch it.
TEST_F(ToolActions, AnOutputTooLargeForTheReplyIsRemoved) {
    ReplyBox small(256);
    _TPlugin writer =
        plugin(PML_COMPILE, "sh -c 'head -c 300 /dev/zero | tr \"\\000\" b > \"$3\"' tool", "%s %s %s", 3);
    command.put(&slot, PML_COMPILE, {"s", "big", "x"});
    EXPECT_FALSE(usract_run_ads(&small, &slot, &writer, PML_COMPILE));
    EXPECT_EQ(small.read(), errorReply("PMLE_SYSTEM_ERROR"));
    EXPECT_FALSE(exists("alice/models/big"));
    EXPECT_FALSE(exists("alice/s"));

    _TPlugin printer = plugin(PML_COMPILE, "head -c 300 /dev/zero | tr '\\000' b", "", 3);
    EXPECT_FALSE(usract_run_ads(&small, &slot, &printer, PML_COMPILE));
    EXPECT_EQ(small.read(), errorReply("PMLE_SYSTEM_ERROR"));
}

// What may be planted at a path the service writes or reads for a client:
// its name, and the shell command that plants it at a path given after it,
// links leading to the target named after the command.
struct Planted {
    const char* name;
    const char* command;
    bool linked;
};
const Planted kPlanted[] = {
    {"fifo", "mkfifo", false},
    {"hard link", "ln", true},
    {"symbolic link", "ln -s", true},
    {"directory", "mkdir", false},
};

std::string planting(const Planted& planted, const std::string& target) {
    return planted.linked ? std::string(planted.command) + " " + target : planted.command;
}

class PlantedFiles : public ToolActions {
protected:
    void SetUp() override {
        ToolActions::SetUp();
        outside.write("target", "kept");
    }
    void plant(const Planted& planted, const std::string& path) {
        ASSERT_EQ(std::system(("cd " + data.dir().path() + " && " + planting(planted, target()) + " " + path).c_str()),
                  0);
    }
    std::string target() const { return outside.file("target"); }
    void clear() { std::filesystem::remove_all(data.dir().file("alice")); }

    harness::TempDir outside;
};

// A FIFO, a hard link, a symbolic link or a directory where an input is
// saved: refused without waiting, nothing written anywhere, the tool not run.
TEST_F(PlantedFiles, WhereAnInputIsSavedNothingIsWritten) {
    struct Case {
        Action action;
        _TPMLCmds code;
        std::vector<std::string> params;
        const char* path;
    };
    const Case cases[] = {
        {usract_run_ads, PML_COMPILE, {"src", "out", "text"}, "alice/src"},
        {usract_run_linker, PML_LINKER, {"a.o", "prog", "text"}, "alice/a.o"},
        {usract_gen_ads, PML_COMP_ASM, {"m.xml", "text"}, "alice/m.xml"},
        {usract_gen_ads, PML_CREATE_COMPSIM_FAST, {"m.xml", "fast.cfg", "MODEL", "text"}, "alice/models/fast.cfg"},
    };
    for (const Case& c : cases) {
        for (const Planted& planted : kPlanted) {
            SCOPED_TRACE(std::string(c.path) + ": " + planted.name);
            ASSERT_TRUE(create_dir(&reply, "alice", "models"));
            plant(planted, c.path);
            testing::internal::CaptureStderr();
            EXPECT_FALSE(run(c.action, c.code, c.params, plugin(c.code, "touch ran", "", 0)));
            EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("Error while reading file ") + c.path);
            EXPECT_EQ(reply.read(), errorReply("PMLE_NO_SRC_FILE"));
            EXPECT_EQ(outside.read("target"), "kept");
            EXPECT_FALSE(exists("alice/ran"));
            EXPECT_FALSE(exists("alice/m.xml") && c.code == PML_CREATE_COMPSIM_FAST);  // the model saved before
            clear();
        }
    }
}

// The same planted by the tool where the reply is read from: the no-output
// error, and nothing of what they lead to is sent.
TEST_F(PlantedFiles, WhereAnOutputIsReadNothingIsSent) {
    struct Case {
        Action action;
        _TPMLCmds code;
        std::vector<std::string> params;
        const char* format;
        const char* plantAt;  // the tool's values that it plants at
    };
    const Case cases[] = {
        {usract_run_ads, PML_COMPILE, {"src", "out", "text"}, "%s %s %s", "\"$3\""},
        {usract_run_ads, PML_ASSEMBLER, {"src", "out", "text"}, "%s %s %s", "\"$3.abs\" \"$3.rel\""},
        {usract_run_csim, PML_SIMULATOR, {"out"}, "%s %s", "\"$2\""},
        {usract_run_linker, PML_LINKER, {"a.o", "out", "text"}, "%s %s", "\"$1\""},
    };
    for (const Case& c : cases) {
        for (const Planted& planted : kPlanted) {
            SCOPED_TRACE(std::string(c.plantAt) + ": " + planted.name);
            const std::string tool = "sh -c 'for p in " + std::string(c.plantAt) + "; do " +
                                     planting(planted, target()) + " \"$p\"; done' t";
            EXPECT_FALSE(run(c.action, c.code, c.params, plugin(c.code, tool, c.format, 0)));
            EXPECT_EQ(reply.read(), errorReply(kNoOutput));
            EXPECT_EQ(outside.read("target"), "kept");
            clear();
        }
    }
}

class ToolLimits : public ToolActions {
protected:
    void TearDown() override {
        setToolLimits(kDefaults);
        ToolActions::TearDown();
    }
    const TToolLimits kDefaults{kDefaultToolCpuSeconds, kDefaultToolAddressSpaceBytes, kDefaultToolFileSizeBytes,
                                kDefaultToolWallSeconds};
};

// The limits as the tool sees them: CPU seconds, address space in KiB, file
// size in blocks of 512 bytes, and its umask.
TEST_F(ToolLimits, EveryToolRunsWithinTheLimitsAndUmask077) {
    const _TPlugin shower = plugin(PML_SIMULATOR, "echo $(ulimit -t) $(ulimit -v) $(ulimit -f) $(umask) #", "%s %s", 0);
    struct Case {
        TToolLimits limits;
        const char* seen;
    };
    const Case cases[] = {
        {kDefaults, "60 2097152 32768 0077\n"},
        {{5, 256LL << 20, 4096, 9}, "5 262144 8 0077\n"},
        {{0, 0, 0, 0}, "unlimited unlimited unlimited 0077\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen);
        setToolLimits(c.limits);
        EXPECT_EQ(run_program(&reply, &shower, {{"alice"}, {"out"}}), TOOL_FAILED);
        EXPECT_EQ(reply.read(), toolOutput(c.seen));
    }
}

// A tool that a limit stops fails with what it printed and a line naming the
// limit; what it wrote where the reply is read from is not left, nor the
// folders that its command made for it. The limit
// is read from the signal that ended the shell (or what it exec'd), never
// from an exit status, and from an output cut at the file size limit.
TEST_F(ToolLimits, AToolStoppedByALimitLeavesNothingAndIsNamed) {
    struct Case {
        TToolLimits limits;
        const char* tool;  // the output path is $3
        Reply reply;
    };
    const Case cases[] = {
        {{0, 0, 0, 1},
         "sh -c 'echo part > \"$3\"; echo started; sleep 60' t",
         toolOutput("started\nThe tool was stopped: it ran longer than the wall time limit of 1 s.\n")},
        {{1, 0, 0, 0},
         "exec sh -c 'echo part > \"$3\"; while :; do :; done' t",
         toolOutput("The tool was stopped: it used more than the CPU time limit of 1 s.\n")},
        // The status a shell gives for a command that SIGXCPU ended, from a tool that merely exits so.
        {{1, 0, 0, 0}, "exit 152;", errorReply(kNoOutput)},
        {{0, 0, 4096, 0},
         "exec sh -c 'exec head -c 10000 /dev/zero > \"$3\"' t",
         toolOutput("The tool was stopped: it wrote more than the file size limit of 4096 bytes.\n")},
        {{0, 0, 4096, 0},
         "exec sh -c 'head -c 10000 /dev/zero > \"$3\"; exit 0' t",
         toolOutput("The tool was stopped: it wrote more than the file size limit of 4096 bytes.\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        setToolLimits(c.limits);
        EXPECT_FALSE(compile({"cpu.vesk", "cpu.xml", "abc\n"}, c.tool));
        EXPECT_EQ(reply.read(), c.reply);
        EXPECT_EQ(tree(), Tree{});
    }
    // The assembler's two object files go as well.
    setToolLimits({0, 0, 4096, 0});
    const std::string writer = "sh -c 'echo A > \"$3.abs\"; head -c 10000 /dev/zero > \"$3.rel\"' asm";
    EXPECT_FALSE(
        run(usract_run_ads, PML_ASSEMBLER, {"p.s", "p", "nop\n"}, plugin(PML_ASSEMBLER, writer, "%s %s %s", 3)));
    EXPECT_EQ(reply.read(),
              toolOutput("The tool was stopped: it wrote more than the file size limit of 4096 bytes.\n"));
    EXPECT_EQ(tree(), Tree{});
}

// At the wall limit the tool's whole process group goes, the processes it
// started in the background too.
TEST_F(ToolLimits, TheWallLimitKillsTheWholeProcessGroup) {
    setToolLimits({0, 0, 0, 1});
    const _TPlugin starter = plugin(PML_SIMULATOR, "sh -c '(sleep 60) & echo $! > \"$1.pid\"; sleep 60' t", "%s", 0);
    EXPECT_EQ(run_program(&reply, &starter, {{"background"}}), TOOL_STOPPED);
    EXPECT_EQ(reply.read(), toolOutput("The tool was stopped: it ran longer than the wall time limit of 1 s.\n"));
    // SIGKILL has been sent; the process is gone, or a zombie, once it is delivered.
    EXPECT_TRUE(harness::Ended(read("background.pid")));
}

}  // namespace
