// The host program as a user runs it: its command line, its start-up checks,
// serving on a port the system chose, and stopping on SIGTERM.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "loopback.h"
#include "program.h"
#include "running_server.h"
#include "server_process.h"

namespace {

// Follows only the errors that come from the command line itself; the cases below show the
// plugin-file and data-directory errors without it.
const std::string kHint = "Try 'veskd --help'.\n";

// A plugin file with one plugin that maps PML_ASSEMBLER to asm-tool with three arguments; the
// NUL-byte test uses it so that the command is known, and the tool is never reached there because
// the message is refused first.
const std::string kPlugins =
    "<EXTENSIONS><PLUGIN><ID>asm</ID><PMLCMDFORMAT>PML_ASSEMBLER</PMLCMDFORMAT><EXEXUTABLES><ITEM>"
    "<COMMAND>asm-tool</COMMAND><ARGUMENTS>%s %s %s</ARGUMENTS><RECARGNUM>3</RECARGNUM></EXEXUTABLES>"
    "</PLUGIN></EXTENSIONS>\n";

// Each case runs veskd to its end and expects exit status 1, exactly the given text on standard
// error and nothing on standard output, so a change of wording in any message breaks its case.
TEST(Veskd, CommandLineAndStartUpErrors) {
    harness::TempDir dir;
    // The opening tag alone makes the parser report that no <EXTENSIONS> element is present, and
    // the empty plain file "file" makes -d fail with Not a directory.
    dir.write("broken.xml", "<PLUGIN>");
    dir.write("file", "");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{}, "veskd: the port is missing\n" + kHint},
        {{"-p", "65536"}, "veskd: the port must be a number from 0 to 65535: '65536'\n" + kHint},
        {{"--port", "-1"}, "veskd: the port must be a number from 0 to 65535: '-1'\n" + kHint},
        {{"-p", "80x"}, "veskd: the port must be a number from 0 to 65535: '80x'\n" + kHint},
        {{"-p", ""}, "veskd: the port must be a number from 0 to 65535: ''\n" + kHint},
        {{"-p", "0", "-b", "localhost"}, "veskd: not a numeric IPv4 address: 'localhost'\n" + kHint},
        {{"-p", "0", "extra"}, "veskd: unexpected argument 'extra'\n" + kHint},
        {{"-x"}, "veskd: invalid option -- 'x'\n" + kHint},
        {{"-p", "0", "--login-idle", "0"}, "veskd: --login-idle must be a number from 1 to 86400: '0'\n" + kHint},
        {{"--session-idle", "9s"}, "veskd: --session-idle must be a number from 1 to 86400: '9s'\n" + kHint},
        {{"--message-timeout", "86401"},
         "veskd: --message-timeout must be a number from 1 to 86400: '86401'\n" + kHint},
        {{"--message-size", "4095"},
         "veskd: --message-size must be a number from 4096 to 1073741824: '4095'\n" + kHint},
        {{"-p", "0", "-c", "missing.xml"}, "veskd: cannot read the plugin file 'missing.xml'\n"},
        {{"-p", "0", "-c", "."}, "veskd: cannot read the plugin file '.'\n"},
        {{"-p", "0", "-c", "broken.xml"},
         "plugin file: no <EXTENSIONS> element\nveskd: the plugin file 'broken.xml' is refused\n"},
        {{"-p", "0", "-d", "no/dir"}, "veskd: cannot use the data directory 'no/dir': No such file or directory\n"},
        {{"-p", "0", "--tool-cpu", "-1"}, "veskd: --tool-cpu takes a whole number from 0 on: '-1'\n" + kHint},
        {{"-p", "0", "--tool-memory", "2G"}, "veskd: --tool-memory takes a whole number from 0 on: '2G'\n" + kHint},
        {{"-p", "0", "--tool-file-size", ""}, "veskd: --tool-file-size takes a whole number from 0 on: ''\n" + kHint},
        {{"-p", "0", "--tool-wall", "99999999999999999999"},
         "veskd: --tool-wall takes a whole number from 0 on: '99999999999999999999'\n" + kHint},
        {{"-p", "0", "-d", "file"}, "veskd: cannot use the data directory 'file': Not a directory\n"},
    };
    for (const Case& c : cases) {
        // The last argument names the case, and in most cases it is the value at fault, e.g.
        // '65536' or 'extra'; only the empty argument list needs a name of its own.
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args.back());
        harness::Result r = harness::run(VESKD_PATH, c.args, dir.path(), "", "veskd");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

TEST(Veskd, HelpShowsTheUsage) {
    harness::TempDir dir;
    harness::Result r = harness::run(VESKD_PATH, {"--help"}, dir.path());
    EXPECT_EQ(r.status, 0);
    // rfind with position 0 matches only at the very start, so this checks that the output begins
    // with the usage line and leaves the rest of the help free.
    EXPECT_EQ(r.out.rfind("Usage: veskd -p PORT [-b ADDRESS] [-c PLUGINFILE] [-d DATADIR] [-u URL]\n", 0), 0u);
    EXPECT_EQ(r.err, "");
}

// The tool of this plugin file says it started, then waits until told to end,
// in the user's folder.
const std::string kWaitingTool =
    "<EXTENSIONS><PLUGIN><ID>asm</ID><PMLCMDFORMAT>PML_ASSEMBLER</PMLCMDFORMAT><EXEXUTABLES><ITEM>"
    "<COMMAND>: >started; while ! test -e go; do sleep 0.01; done; :</COMMAND>"
    "<ARGUMENTS>%s %s %s</ARGUMENTS><RECARGNUM>3</RECARGNUM></EXEXUTABLES></PLUGIN></EXTENSIONS>\n";

// SIGHUP stops as SIGTERM does (SIGINT in StopsAtOnceWithoutSessions).
TEST(Veskd, AStopEndsIdleSessionsAtOnceAndLetsRunningToolsFinish) {
    // For each signal, one connection that never logs in and one that is running a tool; the idle
    // one must close at once, while veskd waits for the tool to end.
    for (int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        harness::TempDir dir;
        dir.write("plugins.xml", kWaitingTool);
        ServerProcess veskd(VESKD_PATH, {"-p", "0", "-c", "plugins.xml", "-d", "data"}, dir.path());
        // Port 0 lets the system choose, and the first line of standard output announces the
        // address and the chosen port.
        ASSERT_EQ(veskd.firstLine().rfind("veskd: listening on 127.0.0.1 port ", 0), 0u) << veskd.firstLine();
        running::Client idle(veskd.port());
        const running::Reply refused = idle.exchange("PML_ASSEMBLER");
        EXPECT_EQ(refused.name, "CMD_ERROR");
        EXPECT_EQ(refused.params, std::vector<std::string>{"User isn't registred!"});
        running::Client working(veskd.port());
        EXPECT_EQ(working.exchange("LOGIN_CLIENT", {"alice"}).name, "CMD_OK");
        working.send("PML_ASSEMBLER", {"s.asm", "o", "text"});
        // The tool creates "started" in the user's folder, so the signal is sent only once the
        // tool is surely running.
        ASSERT_TRUE(running::eventually([&] { return dir.exists("data/alice/started"); }));

        veskd.signal(sig);
        EXPECT_TRUE(idle.closedByServer());
        // wait(0) returns -1 while the process is still alive.
        EXPECT_EQ(veskd.wait(0), -1);  // the tool still runs
        // Creating "go" ends the tool's waiting loop; the reply can come only after this.
        dir.write("data/alice/go", "");
        EXPECT_EQ(working.reply().name, "CMD_ERROR");  // it wrote no output
        EXPECT_TRUE(working.closedByServer());
        ASSERT_EQ(veskd.wait(10000), 0);  // what it wrote is read to its end
        EXPECT_EQ(veskd.rest(), "veskd: stopping once the running sessions end\n");
        // The source saved for the command is removed even though veskd is stopping.
        EXPECT_FALSE(dir.exists("data/alice/s.asm"));
    }
}

TEST(Veskd, SettingsReachTheSessions) {
    harness::TempDir dir;
    // A login time of 1 second and the smallest message size allowed, 4096 bytes.
    ServerProcess veskd(VESKD_PATH, {"-p", "0", "--login-idle", "1", "--message-size", "4096"}, dir.path());
    ASSERT_GT(veskd.port(), 0) << veskd.firstLine();
    running::Client silent(veskd.port());
    running::Client large(veskd.port());
    // An ID of 4096 bytes alone fills the size limit, so the whole message is larger than the
    // limit and the connection is closed rather than answered.
    const std::string id(4096, 'a');
    large.send("LOGIN_CLIENT", {id.c_str()});
    EXPECT_TRUE(large.closedByServer());
    running::Client small(veskd.port());
    EXPECT_EQ(small.exchange("PML_CHECK_CLIENT_VERSION", {"0.2"}).name, "CMD_OK");
    // The silent client, like the small one that was answered but never logged in, is closed once
    // the one-second login time has passed.
    EXPECT_TRUE(silent.closedByServer());
    EXPECT_TRUE(small.closedByServer());
    veskd.signal(SIGTERM);
    EXPECT_EQ(veskd.wait(10000), 0);
}

// Neither messages that are answered nor one that trickles in byte by byte
// keep a connection that does not log in open past the login time.
TEST(Veskd, TheLoginTimeRunsFromTheConnectionWhateverArrives) {
    harness::TempDir dir;
    ServerProcess veskd(VESKD_PATH, {"-p", "0", "--login-idle", "1"}, dir.path());
    ASSERT_GT(veskd.port(), 0) << veskd.firstLine();
    running::Client chatty(veskd.port());
    running::Client trickling(veskd.port());
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        // About 2000 bytes at one byte every 50 ms would take over 100 seconds, so only the login
        // time can close the connection within the 5 seconds allowed below.
        const std::string message = loopback::prefix(1000) + std::string(1000, 'x');
        for (size_t i = 0; i < message.size() && !done; ++i) {
            // MSG_NOSIGNAL keeps a send on the socket the server closed from raising SIGPIPE, and
            // the loop ends on the first failed send.
            if (send(trickling.socket().get_fd(), message.data() + i, 1, MSG_NOSIGNAL) != 1) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    // Answered five times a second, for at most five seconds.
    int answered = 0;
    // Without the login time this would reach 25 answers in about 5 seconds; with a one-second
    // login time it should stop after roughly five.
    while (answered < 25 && chatty.exchange("PML_CHECK_CLIENT_VERSION", {"0.2"}).name == "CMD_OK") {
        ++answered;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_LT(answered, 25);
    EXPECT_TRUE(trickling.closedByServer(5000));
    // Stops the trickling thread at its next byte, in case the server has not closed the socket
    // yet, so that join returns.
    done = true;
    trickle.join();
    veskd.signal(SIGTERM);
    EXPECT_EQ(veskd.wait(10000), 0);
}

// No text of the protocol holds a NUL byte; a file that does would travel
// cut short at it, so a message with one is refused whole.
TEST(Veskd, AMessageWithANulByteIsAnsweredAsAnUnknownParameter) {
    harness::TempDir dir;
    dir.write("plugins.xml", kPlugins);
    ServerProcess veskd(VESKD_PATH, {"-p", "0", "-c", "plugins.xml"}, dir.path());
    ASSERT_GT(veskd.port(), 0) << veskd.firstLine();
    {
        running::Client client(veskd.port());
        ASSERT_EQ(client.exchange("LOGIN_CLIENT", {"alice"}).name, "CMD_OK");
        const std::string text =
            std::string("<COMMAND><ID>PML_ASSEMBLER</ID><PARAMS><ITEM>s</ITEM><ITEM>o</ITEM><ITEM>a") + '\0' +
            "b</ITEM></PARAMS></COMMAND>";
        // The length prefix covers every byte of the text, the NUL included, so the message
        // arrives whole and is refused as a whole.
        loopback::writeRaw(client.socket().get_fd(), loopback::prefix(static_cast<int32_t>(text.size())) + text);
        const running::Reply refused = client.reply();
        EXPECT_EQ(refused.name, "CMD_ERROR");
        EXPECT_EQ(refused.params, std::vector<std::string>{"PMLE_PARAM_UNKNOWN"});
        // The session goes on.
        EXPECT_EQ(client.exchange("PML_CHECK_CLIENT_VERSION", {"0.2"}).name, "CMD_OK");
    }
    veskd.signal(SIGTERM);
    EXPECT_EQ(veskd.wait(10000), 0);
}

TEST(Veskd, StopsAtOnceWithoutSessions) {
    harness::TempDir dir;
    // A numeric IPv4 address is accepted by -b, unlike "localhost" in the case table.
    ServerProcess veskd(VESKD_PATH, {"-p", "0", "-b", "127.0.0.1"}, dir.path());
    ASSERT_GT(veskd.port(), 0) << veskd.firstLine();
    veskd.signal(SIGINT);
    EXPECT_EQ(veskd.wait(10000), 0);
}

// A data directory that does not exist is made, the users' alone.
TEST(Veskd, MakesAMissingDataDirectory) {
    harness::TempDir dir;
    ServerProcess veskd(VESKD_PATH, {"-p", "0", "-d", "data"}, dir.path());
    ASSERT_GT(veskd.port(), 0) << veskd.firstLine();
    struct stat info;
    ASSERT_EQ(stat(dir.file("data").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // 07777 keeps only the permission, set-ID and sticky bits of the mode, so the check is that
    // veskd creates the directory as exactly 0700.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    veskd.signal(SIGTERM);
    EXPECT_EQ(veskd.wait(10000), 0);
}

// The tool limits of the command line, or their defaults, bound every tool:
// the tool here shows them (CPU seconds, address space in KiB, file size in
// blocks of 512 bytes) and its umask.
TEST(Veskd, ToolsRunWithinTheLimitsOfTheCommandLine) {
    harness::TempDir dir;
    dir.write("plugins.xml",
              "<EXTENSIONS><PLUGIN><ID>show</ID><PMLCMDFORMAT>PML_SIMULATOR</PMLCMDFORMAT><EXEXUTABLES><ITEM>"
              "<COMMAND>echo $(ulimit -t) $(ulimit -v) $(ulimit -f) $(umask) #</COMMAND><ARGUMENTS>%s %s</ARGUMENTS>"
              "<RECARGNUM>1</RECARGNUM></ITEM></EXEXUTABLES></PLUGIN></EXTENSIONS>\n");
    struct Case {
        std::vector<std::string> limits;
        const char* seen;
    };
    // The defaults are 60 CPU seconds, 2097152 KiB (2 GiB) and 32768 blocks (16 MiB);
    // --tool-memory 512 shows as 524288 KiB and --tool-file-size 1 as 2048 blocks, so both are
    // given in MiB; 0 lifts each limit; the umask is 0077 in every case, and --tool-wall has no
    // effect that this tool can show.
    const Case cases[] = {
        {{}, "60 2097152 32768 0077\n"},
        {{"--tool-cpu", "7", "--tool-memory", "512", "--tool-file-size", "1", "--tool-wall", "3"},
         "7 524288 2048 0077\n"},
        {{"--tool-cpu", "0", "--tool-memory", "0", "--tool-file-size", "0"}, "unlimited unlimited unlimited 0077\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen);
        std::vector<std::string> args = {"-p", "0", "-c", "plugins.xml"};
        args.insert(args.end(), c.limits.begin(), c.limits.end());
        ServerProcess veskd(VESKD_PATH, args, dir.path());
        ASSERT_GT(veskd.port(), 0) << veskd.firstLine();
        {
            running::Client client(veskd.port());
            ASSERT_EQ(client.exchange("LOGIN_CLIENT", {"alice"}).name, "CMD_OK");
            const running::Reply shown = client.exchange("PML_SIMULATOR", {"trace"});
            EXPECT_EQ(shown.params, (std::vector<std::string>{"Program output: ", c.seen}));
        }
        veskd.signal(SIGTERM);
        EXPECT_EQ(veskd.wait(10000), 0);
    }
}

// A peer with a negative length makes the session print the wrong-count
// text on standard output, and leave.
void negativeLength(int port) {
    running::Client peer(port);
    // A length prefix of -5 with no body after it.
    loopback::writeRaw(peer.socket().get_fd(), loopback::prefix(-5));
    ASSERT_TRUE(peer.closedByServer());
}

// Enough wrong-count lines to overflow a 4096-byte pipe in the test that shrinks it.
constexpr int kPrintingPeers = 300;
// Containers that hundreds of sessions can set up fast under a sanitizer.
const std::vector<std::string> kSmallMessages = {"-p", "0", "--message-size", "65536"};
// The exact line that each session with a negative length prints.
const std::string kWrongCount = "Socket::recv(): received wrong count of byte, recsize = \n";

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    // Counts matches that do not overlap, searching again just past each one: "aaaa" holds "aa"
    // twice, not three times.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(Veskd, StandardOutputWithoutAReaderLeavesTheServerServing) {
    harness::TempDir dir;
    ServerProcess veskd(VESKD_PATH, kSmallMessages, dir.path());
    ASSERT_GT(veskd.port(), 0) << veskd.firstLine();
    // From here on, nobody reads standard output; each session's line must be dropped without
    // stopping the server.
    veskd.closeOutput();
    for (int i = 0; i < kPrintingPeers; ++i) ASSERT_NO_FATAL_FAILURE(negativeLength(veskd.port()));
    running::Client client(veskd.port());
    EXPECT_EQ(client.exchange("PML_CHECK_CLIENT_VERSION", {"0.2"}).name, "CMD_OK");
    client.socket().unaccept();
    veskd.signal(SIGTERM);
    ASSERT_EQ(veskd.wait(10000), 0);
    // Every wrong-count line, the stop line, and the last count's own piece.
    EXPECT_EQ(veskd.errors(),
              "veskd: " + std::to_string(kPrintingPeers + 1) + " lines of standard output dropped in all\n");
}

// Standard output that nobody reads: once it is full its lines are dropped
// and counted, the sessions go on, and the count comes before the next line
// that gets through, and again at the end.
TEST(Veskd, FullStandardOutputDropsLinesAndSaysHowMany) {
    harness::TempDir dir;
    ServerProcess veskd(VESKD_PATH, kSmallMessages, dir.path());
    ASSERT_GT(veskd.port(), 0) << veskd.firstLine();
    // Shrinks the pipe to one page, so the lines of 300 peers cannot all fit; fcntl returns the
    // new size, which is greater than zero on success.
    ASSERT_GT(fcntl(veskd.output(), F_SETPIPE_SZ, 4096), 0);
    for (int i = 0; i < kPrintingPeers; ++i) ASSERT_NO_FATAL_FAILURE(negativeLength(veskd.port()));
    running::Client client(veskd.port());
    EXPECT_EQ(client.exchange("PML_CHECK_CLIENT_VERSION", {"0.2"}).name, "CMD_OK");
    client.socket().unaccept();

    std::string out;
    // A non-blocking read drains only what the pipe already holds and stops when it is empty,
    // instead of waiting for veskd to end.
    ASSERT_EQ(fcntl(veskd.output(), F_SETFL, O_NONBLOCK), 0);
    char chunk[4096];
    for (ssize_t n; (n = read(veskd.output(), chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<size_t>(n));
    // Blocking is restored so that rest() later reads the output to its end.
    ASSERT_EQ(fcntl(veskd.output(), F_SETFL, 0), 0);
    // The pipe has just been drained, so this peer's line gets through, and the count of the lines
    // dropped before it should come first.
    ASSERT_NO_FATAL_FAILURE(negativeLength(veskd.port()));
    veskd.signal(SIGTERM);
    ASSERT_EQ(veskd.wait(10000), 0);
    out += veskd.rest();

    const std::string note = " lines of standard output dropped here\n";
    const size_t noted = out.find(note);
    ASSERT_NE(noted, std::string::npos) << out;
    const size_t start = out.rfind("veskd: ", noted);
    ASSERT_NE(start, std::string::npos);
    // The count sits between "veskd: ", which is 7 characters long, and the note; in "veskd: 123
    // lines ..." the substring starting at start + 7 is "123".
    const int dropped = std::stoi(out.substr(start + 7, noted - start - 7));
    EXPECT_GT(dropped, 0);
    EXPECT_EQ(countOf(out, note), 1);
    // Each of the 300 peers plus the one after draining either printed its line or had it dropped,
    // so the two counts add up to 301.
    EXPECT_EQ(countOf(out, kWrongCount) + dropped, kPrintingPeers + 1);
    EXPECT_NE(out.find("veskd: stopping once the running sessions end\n"), std::string::npos);
    // The final total equals the one count printed earlier, because lines were dropped in one run
    // only, before the pipe was drained.
    EXPECT_EQ(veskd.errors(), "veskd: " + std::to_string(dropped) + " lines of standard output dropped in all\n");
}

}  // namespace
