// The users' folders of veskd as a program: only folders that veskd made are
// used, an input is saved anew and never into a file found at its name, and
// a save that fails on a full disk leaves nothing behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "data_dir.h"
#include "program.h"
#include "running_server.h"
#include "server_process.h"
#include "service_fixture.h"
#include "slot_command.h"

using running::errorReply;
using running::okReply;

namespace {

const char* const kCopy = "%s %s %s; cp \"$2\" \"$3\"";
const char* const kJoin = "%s %s; out=$1; shift; cat \"$@\" > \"$out\"";

// Made by another hand than veskd's: a folder with a file of its own, a link
// to a folder outside, a folder that others may write, and in a folder of
// veskd's a link where models should be. Each is refused with the error its
// command already has, and nothing in or behind it changes.
TEST(VeskdFolders, AFolderThatVeskdDidNotMakeIsNotUsed) {
    harness::TempDir dir;
    Service service(writePlugins(dir, {{"PML_COMPILE", kCopy, 3}}));
    harness::TempDir outside;
    outside.write("target", "kept");
    auto alice = service.login("alice");
    ASSERT_EQ(alice->exchange("PML_COMPILE", {"s", "o", "text"}), okReply({"o", "text"}));

    ASSERT_EQ(mkdir(service.data("mallory").c_str(), 0700), 0);
    service.root().write("data/mallory/notes", "mine");
    ASSERT_EQ(symlink(outside.path().c_str(), service.data("eve").c_str()), 0);
    ASSERT_EQ(mkdir(service.data("open").c_str(), 0700), 0);
    ASSERT_EQ(chmod(service.data("open").c_str(), 0777), 0);
    ASSERT_EQ(rename(service.data("alice/models").c_str(), service.data("alice/models.old").c_str()), 0);
    ASSERT_EQ(symlink(outside.path().c_str(), service.data("alice/models").c_str()), 0);
    const std::set<std::string> before = listTree(service.root().path());
    for (const char* id : {"mallory", "eve", "open"}) {
        SCOPED_TRACE(id);
        auto client = service.login(id);
        EXPECT_EQ(client->exchange("PML_COMPILE", {"target", "target", "new"}), errorReply("PMLE_SYSTEM_ERROR"));
    }
    EXPECT_EQ(alice->exchange("PML_COMPILE", {"target", "target", "new"}), errorReply("PMLE_SYSTEM_ERROR"));
    EXPECT_EQ(listTree(service.root().path()), before);
    EXPECT_EQ(listTree(outside.path()), std::set<std::string>{"target"});
    EXPECT_EQ(outside.read("target"), "kept");
    EXPECT_EQ(harness::readFile(service.data("mallory/notes")), "mine");

    // An empty folder of veskd's user holds nothing to lose: it is taken over.
    ASSERT_EQ(mkdir(service.data("bob").c_str(), 0700), 0);
    auto bob = service.login("bob");
    EXPECT_EQ(bob->exchange("PML_COMPILE", {"s", "o", "text"}), okReply({"o", "text"}));
}

// The linker's inputs stay between commands. The next save makes the file
// anew: whoever holds the earlier one open keeps its text.
TEST(VeskdFolders, AnInputIsSavedAnewNeverIntoTheFileFoundThere) {
    harness::TempDir dir;
    Service service(writePlugins(dir, {{"PML_LINKER", kJoin, 3}}));
    auto client = service.login("alice");
    ASSERT_EQ(client->exchange("PML_LINKER", {"a.o", "prog", "first\n"}), okReply({"prog", "first\n"}));
    const int earlier = open(service.data("alice/a.o").c_str(), O_RDONLY);
    ASSERT_GE(earlier, 0);
    ASSERT_EQ(client->exchange("PML_LINKER", {"a.o", "prog", "second\n"}), okReply({"prog", "second\n"}));
    char text[16] = {};
    EXPECT_EQ(pread(earlier, text, sizeof text - 1, 0), 6);
    EXPECT_STREQ(text, "first\n");
    close(earlier);
    EXPECT_EQ(harness::readFile(service.data("alice/a.o")), "second\n");
}

// A tool that fails after writing part of its output: what it wrote goes at
// once, also where a clean run's output would stay, and so does the models
// folder that its command made; the inputs that stay, stay.
TEST(VeskdFolders, AFailedToolLeavesNoOutput) {
    harness::TempDir dir;
    Service service(writePlugins(
        dir, {{"PML_LINKER", "%s %s; out=$1; shift; cat \"$@\" > \"$out\"; echo cannot link", 3},
              {"PML_ASSEMBLER", "%s %s %s; echo A > \"$3.abs\"; echo R > \"$3.rel\"; echo cannot assemble", 3},
              {"PML_COMPILE", "%s %s %s; cp \"$2\" \"$3\"; echo cannot compile", 3}}));
    auto client = service.login("alice");
    const running::Reply linked = client->exchange("PML_LINKER", {"a.o", "prog", "AAA\n"});
    EXPECT_EQ(linked, (running::Reply{true, "CMD_ERROR", {"Program output: ", "cannot link\n"}}));
    const running::Reply assembled = client->exchange("PML_ASSEMBLER", {"p.s", "p", "nop\n"});
    EXPECT_EQ(assembled, (running::Reply{true, "CMD_ERROR", {"Program output: ", "cannot assemble\n"}}));
    const running::Reply compiled = client->exchange("PML_COMPILE", {"c.vesk", "c.xml", "text"});
    EXPECT_EQ(compiled, (running::Reply{true, "CMD_ERROR", {"Program output: ", "cannot compile\n"}}));
    EXPECT_EQ(listTree(service.data("alice")), (std::set<std::string>{"..veskd", "a.o"}));
}

// A data directory of about 100 kB: the linker's files stay, a compile's go
// once it is answered, a generator's stay; each save is counted against
// what the directory takes now, also when veskd starts on it again.
TEST(VeskdFolders, ASavePastTheDataLimitIsRefusedWithNothingWritten) {
    harness::TempDir dir;
    const std::string plugins =
        writePlugins(dir, {{"PML_LINKER", kJoin, 3},
                           {"PML_COMPILE", kCopy, 3},
                           {"PML_COMP_SIM", "%s %s; head -c 30000 /dev/zero > simulator/big", 2}});
    const std::vector<std::string> args = {"-p", "0", "-c", plugins, "--data-limit", "100000"};
    const std::string part(30000, 'a'), small(5000, 'b');
    {
        ServerProcess veskd(VESKD_PATH, args, dir.path());
        ASSERT_GT(veskd.port(), 0) << veskd.firstLine();
        running::Client client(veskd.port());
        ASSERT_EQ(client.exchange("LOGIN_CLIENT", {"alice"}).name, "CMD_OK");
        ASSERT_EQ(client.exchange("PML_LINKER", {"a.o", "prog", part.c_str()}), okReply({"prog", part}));
        EXPECT_EQ(client.exchange("PML_LINKER", {"b.o", "prog", part.c_str()}), errorReply("PMLE_NO_SRC_FILE"));
        EXPECT_EQ(listTree(dir.file("vesk-data/alice")),
                  (std::set<std::string>{"..veskd", "a.o", "models", "models/prog"}));
        for (int again = 0; again < 3; ++again)
            EXPECT_EQ(client.exchange("PML_COMPILE", {"s", "o", small.c_str()}), okReply({"o", small}));
        EXPECT_EQ(client.exchange("PML_COMP_SIM", {"m", "M"}), okReply());
        EXPECT_EQ(client.exchange("PML_COMPILE", {"s", "o", "x"}), errorReply("PMLE_NO_SRC_FILE"));
        veskd.signal(SIGTERM);
        EXPECT_EQ(veskd.wait(10000), 0);
        EXPECT_NE(
            veskd.errors().find("The data directory would pass its limit of 100000 bytes: alice/s is not saved\n"),
            std::string::npos);
    }
    ServerProcess again(VESKD_PATH, args, dir.path());
    ASSERT_GT(again.port(), 0) << again.firstLine();
    running::Client client(again.port());
    ASSERT_EQ(client.exchange("LOGIN_CLIENT", {"alice"}).name, "CMD_OK");
    EXPECT_EQ(client.exchange("PML_COMPILE", {"s", "o", "x"}), errorReply("PMLE_NO_SRC_FILE"));
    again.signal(SIGTERM);
    EXPECT_EQ(again.wait(10000), 0);
}

// Folders are made for a save that the data limit admits, and a command that
// fails takes the folders it made with it when it left nothing in them: a
// client that invents a user ID for each command leaves nothing behind.
TEST(VeskdFolders, FoldersAreMadeForAnAdmittedSaveAndGoWithACommandThatFailed) {
    harness::TempDir dir;
    Service service(writePlugins(dir, {{"PML_COMPILE", kCopy, 3},
                                       {"PML_COMP_ASM", "%s %s; echo cannot generate", 2},
                                       {"PML_COMP_SIM", "%s %s; head -c 300000 /dev/zero > simulator/big", 2}}),
                    {"--data-limit", "200000"});
    EXPECT_EQ(service.login("bob")->exchange("PML_COMP_ASM", {"m", "M"}),
              (running::Reply{true, "CMD_ERROR", {"Program output: ", "cannot generate\n"}}));
    EXPECT_EQ(listTree(service.root().file("data")), std::set<std::string>{"..veskd"});
    // What a tool writes counts from its command's end: this one passes the limit.
    EXPECT_EQ(service.login("alice")->exchange("PML_COMP_SIM", {"m", "M"}), okReply());
    const std::set<std::string> filled = listTree(service.root().file("data"));
    for (int i = 0; i < 20; ++i) {
        const std::string id = "user" + std::to_string(i);
        EXPECT_EQ(service.login(id)->exchange("PML_COMPILE", {"s", "o", "x"}), errorReply("PMLE_NO_SRC_FILE")) << id;
    }
    EXPECT_EQ(listTree(service.root().file("data")), filled);
}

// A tool links one file of 1 MiB thirty times in its user's folder and once
// into another's: du counts it once, and so does the data limit.
TEST(VeskdFolders, AFileOfManyLinksIsCountedOnce) {
    harness::TempDir dir;
    const std::string links =
        "%s %s; head -c 1048576 /dev/zero > simulator/big; i=0; while [ $i -lt 30 ]; do ln simulator/big "
        "simulator/l$i; i=$((i + 1)); done; ln simulator/big ../bob/big";
    Service service(writePlugins(dir, {{"PML_COMPILE", kCopy, 3}, {"PML_COMP_SIM", links, 2}}),
                    {"--data-limit", std::to_string(3 << 19)});
    auto bob = service.login("bob");
    ASSERT_EQ(bob->exchange("PML_COMPILE", {"s", "o", "x"}), okReply({"o", "x"}));
    ASSERT_EQ(service.login("alice")->exchange("PML_COMP_SIM", {"m", "M"}), okReply());
    // Each time the source fits beside the one file; it is removed with the model once that is sent.
    const std::string source(48 << 10, 's');
    for (int again = 0; again < 2; ++again)
        EXPECT_EQ(bob->exchange("PML_COMPILE", {"s", "o", source.c_str()}), okReply({"o", source})) << again;
}

// A data directory on a file system of 64 KiB, mounted in a mount namespace
// of veskd's own, so that it goes when veskd ends and nobody else sees it:
// what veskd wrote is read through /proc/PID/root.
TEST(VeskdFolders, ASaveThatFailsOnAFullDiskLeavesNothing) {
    harness::TempDir dir;
    ASSERT_EQ(mkdir(dir.file("small").c_str(), 0700), 0);
    const std::string plugins = writePlugins(dir, {{"PML_COMPILE", kCopy, 3}});
    const char* const kCannotMount = "cannot mount a small file system";
    const std::string mountThenRun = std::string("mount -t tmpfs -o size=64k,mode=0700 tmpfs small || { echo '") +
                                     kCannotMount + "' >&2; exit 99; }; exec \"$@\"";
    ServerProcess veskd("/usr/bin/unshare",
                        {"--mount", "--propagation", "private", "/bin/sh", "-c", mountThenRun, "sh", VESKD_PATH, "-p",
                         "0", "-c", plugins, "-d", "small/data"},
                        dir.path());
    if (veskd.port() <= 0 && veskd.wait(10000) >= 0) {
        const std::string why = veskd.errors();
        if (why.find(kCannotMount) != std::string::npos) GTEST_SKIP() << "no mount namespace here: " << why;
        FAIL() << "veskd did not start: " << why;
    }
    ASSERT_GT(veskd.port(), 0) << veskd.firstLine();
    {
        running::Client client(veskd.port());
        ASSERT_EQ(client.exchange("LOGIN_CLIENT", {"alice"}).name, "CMD_OK");
        // Larger than the whole file system, though it fits a message.
        const std::string large(60000, 'x');
        EXPECT_EQ(client.exchange("PML_COMPILE", {"large.s", "o", large.c_str()}), errorReply("PMLE_NO_SRC_FILE"));
        const std::string data = "/proc/" + std::to_string(veskd.id()) + "/root" + dir.file("small/data");
        EXPECT_EQ(listTree(data), std::set<std::string>{"..veskd"});  // not even the folders made for it
        // Nothing was left to fill the disk: a save of a third of it goes through.
        const std::string third(20000, 'y');
        EXPECT_EQ(client.exchange("PML_COMPILE", {"s", "o", third.c_str()}), okReply({"o", third}));
    }
    veskd.signal(SIGTERM);
    EXPECT_EQ(veskd.wait(10000), 0);
}

}  // namespace
