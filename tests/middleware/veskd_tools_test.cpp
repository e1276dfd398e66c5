// The processes veskd starts for its tools, seen from outside: each starts
// with the standard streams alone and every signal at its default, ends
// within the wall limit whatever it does with its output, leaves nothing
// running behind it, and never holds up another session's reply.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "process_counts.h"
#include "program.h"
#include "server_process.h"
#include "service_fixture.h"
#include "slot_command.h"

using running::errorReply;
using running::okReply;
using running::Reply;

namespace {

Reply toolOutput(const std::string& printed) { return Reply{true, "CMD_ERROR", {"Program output: ", printed}}; }

const char* const kNoOutput = "No output of program! Wrong input file?";

TEST(VeskdTools, EveryProcessOfAToolEndsWithTheRun) {
    harness::TempDir dir;
    const std::string plugins = writePlugins(
        dir,
        {
            // Its standard output closed, the tool is still bound by the wall limit.
            {"PML_SIMULATOR", "%s %s; exec sleep 30 > /dev/null", 1},
            // What the tool leaves running is killed when the shell ends.
            {"PML_COMPSIM_FAST", "%s %s; sleep 30 > /dev/null & echo $! > \"$2.pid\"", 1},
            // The status a shell gives for a command that SIGXCPU ended names no limit when a tool merely exits so.
            {"PML_COMPILE", "%s %s %s; exit 152", 3},
            // A process that left the tool's process group and session, and its parent, ends with the run too.
            {"PML_DISASSEMBLER",
             "%s %s %s; (setsid sh -c 'echo $$ > \"$1.pid\"; exec sleep 30' x \"$3\" > /dev/null &); "
             "while [ ! -s \"$3.pid\" ]; do sleep 0.01; done",
             3},
        });
    Service service(plugins, {"--tool-wall", "1"});
    auto client = service.login("alice");
    EXPECT_EQ(client->exchange("PML_SIMULATOR", {"out"}),
              toolOutput("The tool was stopped: it ran longer than the wall time limit of 1 s.\n"));
    EXPECT_EQ(client->exchange("PML_COMPSIM_FAST", {"bg"}), errorReply(kNoOutput));
    EXPECT_TRUE(harness::Ended(harness::readFile(service.data("alice/models/bg.pid"))));
    EXPECT_EQ(client->exchange("PML_COMPILE", {"s", "o", "text"}), errorReply(kNoOutput));
    EXPECT_EQ(client->exchange("PML_DISASSEMBLER", {"s", "o", "text"}), errorReply(kNoOutput));
    EXPECT_TRUE(harness::Ended(harness::readFile(service.data("alice/models/o.pid")), 0));
}

// On a kernel before Linux 5.3, which has no pidfd_open, the tools run and
// are stopped as on any other.
TEST(VeskdTools, ToolsRunOnAKernelWithoutPidfdOpen) {
    harness::TempDir dir;
    const std::string plugins = writePlugins(
        dir, {{"PML_COMPILE", "%s %s %s; cp \"$2\" \"$3\"", 3}, {"PML_SIMULATOR", "%s %s; exec sleep 30", 1}});
    ServerProcess veskd(WITHOUT_PIDFD_OPEN_PATH,
                        {VESKD_PATH, "-p", "0", "-c", plugins, "-d", "data", "--tool-wall", "1"}, dir.path());
    if (veskd.port() <= 0 && veskd.wait(10000) == 99) GTEST_SKIP() << veskd.errors();
    ASSERT_GT(veskd.port(), 0) << veskd.firstLine();
    {
        running::Client client(veskd.port());
        ASSERT_EQ(client.exchange("LOGIN_CLIENT", {"alice"}).name, "CMD_OK");
        EXPECT_EQ(client.exchange("PML_COMPILE", {"s", "o", "text"}), okReply({"o", "text"}));
        EXPECT_EQ(client.exchange("PML_SIMULATOR", {"out"}),
                  toolOutput("The tool was stopped: it ran longer than the wall time limit of 1 s.\n"));
    }
    veskd.signal(SIGTERM);
    EXPECT_EQ(veskd.wait(10000), 0);
}

// veskd is started with a descriptor of its parent open, and blocks its stop
// signals in every thread: the tool sees neither. The mask is read by what the
// tool's shell execs, as a child the shell forks may be read while the shell
// blocks every signal around the fork.
TEST(VeskdTools, AToolStartsWithTheStandardStreamsAloneAndEverySignalAtItsDefault) {
    harness::TempDir dir;
    const std::string plugins =
        writePlugins(dir, {{"PML_SIMULATOR",
                            "%s %s; exec 2>&1; n=0; while [ $n -lt 64 ]; do [ -e /proc/$$/fd/$n ] && printf '%%s ' $n; "
                            "n=$((n + 1)); done; exec grep -E '^Sig(Blk|Ign)' /proc/self/status",
                            1}});
    const int inherited = open("/dev/null", O_RDONLY);
    ASSERT_GE(inherited, 0);
    ASSERT_LT(inherited, 64);
    Service service(plugins);
    close(inherited);
    auto client = service.login("alice");
    EXPECT_EQ(client->exchange("PML_SIMULATOR", {"out"}),
              toolOutput("0 1 2 SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n"));
}

// One session's tool waits until told to go on; another session's tool runs
// and is answered meanwhile.
TEST(VeskdTools, AReplyNeverWaitsForAnotherSessionsTool) {
    harness::TempDir dir;
    const std::string plugins = writePlugins(
        dir, {{"PML_SIMULATOR",
               "%s %s; : > \"$2.started\"; n=0; while [ ! -e \"$2.go\" ] && [ $n -lt 1000 ]; do sleep 0.01; "
               "n=$((n + 1)); done; echo done > \"$2\"",
               1},
              {"PML_COMPILE", "%s %s %s; cp \"$2\" \"$3\"", 3}});
    Service service(plugins);
    auto slow = service.login("alice");
    auto quick = service.login("bob");
    slow->send("PML_SIMULATOR", {"out"});
    ASSERT_TRUE(
        running::eventually([&] { return access(service.data("alice/models/out.started").c_str(), F_OK) == 0; }));
    EXPECT_EQ(quick->exchange("PML_COMPILE", {"s", "o", "text"}), okReply({"o", "text"}));
    EXPECT_EQ(quick->exchange("PML_COMPILE", {"s", "o", "again"}), okReply({"o", "again"}));
    EXPECT_FALSE(slow->reply(0).received);  // its tool still waits
    service.root().write("data/alice/models/out.go", "");
    EXPECT_EQ(slow->reply(), okReply({"out", "done\n"}));
}

}  // namespace
