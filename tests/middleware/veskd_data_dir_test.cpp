// The data directory of veskd as a user starts it: one of its own under the
// current directory by default, made and marked by veskd; a directory that
// veskd did not make, that others can write or that another user could
// rename is refused before anything is served.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "child.h"
#include "data_dir.h"
#include "program.h"
#include "running_server.h"
#include "server_process.h"
#include "service_fixture.h"
#include "slot_command.h"

using running::okReply;

namespace {

const char* const kMarker = "..veskd";
const std::string kNotOwn = "veskd did not make it, and it is not an empty directory of veskd's user";
const std::string kOpen = "group or others can write it";
const std::string kRenamable =
    "another user could rename it: a directory above it belongs to a user other than root and veskd's, or others can "
    "write it and its sticky bit is not set";

void makeDir(const harness::TempDir& dir, const std::string& name, mode_t mode) {
    ASSERT_EQ(mkdir(dir.file(name).c_str(), 0700), 0) << name;
    ASSERT_EQ(chmod(dir.file(name).c_str(), mode), 0) << name;  // past the umask
}

mode_t modeOf(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Serves with a plugin that copies the source to the output; stopped at the end.
struct Served {
    Served(const harness::TempDir& dir, std::vector<std::string> args) {
        args.insert(args.begin(),
                    {"-p", "0", "-c", writePlugins(dir, {{"PML_COMPILE", "%s %s %s; cp \"$2\" \"$3\"", 3}})});
        veskd = std::make_unique<ServerProcess>(VESKD_PATH, args, dir.path());
    }
    ~Served() {
        veskd->signal(SIGTERM);
        EXPECT_EQ(veskd->wait(10000), 0);
    }
    std::unique_ptr<ServerProcess> veskd;
};

// The issue of a checkout: run there without -d, veskd keeps its users'
// folders in vesk-data, and a user named like a folder of the checkout
// reaches none of its files.
TEST(VeskdDataDir, WithoutDIsMadeUnderTheCurrentDirectoryAndMarked) {
    harness::TempDir dir;
    makeDir(dir, "docs", 0755);
    dir.write("docs/service.md", "the protocol\n");
    makeDir(dir, ".git", 0755);
    dir.write(".git/config", "[core]\n");
    for (int run = 0; run < 2; ++run) {  // the second time on what the first made
        SCOPED_TRACE(run);
        Served served(dir, {});
        ASSERT_GT(served.veskd->port(), 0) << served.veskd->firstLine();
        for (const char* id : {"docs", ".git"}) {
            running::Client client(served.veskd->port());
            ASSERT_EQ(client.exchange("LOGIN_CLIENT", {id}).name, "CMD_OK");
            EXPECT_EQ(client.exchange("PML_COMPILE", {"service.md", "config", "new"}), okReply({"config", "new"}));
        }
    }
    EXPECT_EQ(dir.read("docs/service.md"), "the protocol\n");
    EXPECT_EQ(dir.read(".git/config"), "[core]\n");
    EXPECT_EQ(modeOf(dir.file("vesk-data")), 0700u);
    EXPECT_EQ(modeOf(dir.file("vesk-data/..veskd")), 0600u);
    EXPECT_TRUE(exists(dir.file("vesk-data/docs/models")));
    EXPECT_TRUE(exists(dir.file("vesk-data/.git/models")));
}

struct Placing {
    const char* name;
    std::function<void(const harness::TempDir&)> setUp;
    const char* data;    // the -d argument
    std::string reason;  // empty: taken
};

void checkPlacings(const std::vector<Placing>& placings) {
    for (const Placing& placing : placings) {
        SCOPED_TRACE(placing.name);
        harness::TempDir dir;
        ASSERT_NO_FATAL_FAILURE(placing.setUp(dir));
        const std::set<std::string> before = listTree(dir.path());
        if (!placing.reason.empty()) {
            const harness::Result r =
                harness::run(VESKD_PATH, {"-p", "0", "-d", placing.data}, dir.path(), "", "veskd");
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "veskd: cannot use the data directory '" + std::string(placing.data) +
                                 "': " + placing.reason + "\n");
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(listTree(dir.path()), before);  // nothing made, nothing marked
            continue;
        }
        Served served(dir, {"-d", placing.data});
        ASSERT_GT(served.veskd->port(), 0) << served.veskd->firstLine();
        EXPECT_TRUE(exists(dir.file(placing.data) + "/" + kMarker));
    }
}

TEST(VeskdDataDir, OnlyADirectoryOfItsOwnThatNoOtherUserCanChangeIsTaken) {
    const auto nothing = [](const harness::TempDir&) {};
    checkPlacings({
        {"a directory with files that veskd did not mark",
         [](const harness::TempDir& dir) {
             makeDir(dir, "checkout", 0700);
             dir.write("checkout/README", "");
         },
         "checkout", kNotOwn},
        {"the current directory, with a file", [](const harness::TempDir& dir) { dir.write("file", ""); }, ".",
         kNotOwn},
        {"a link to an empty directory",
         [](const harness::TempDir& dir) {
             makeDir(dir, "own", 0700);
             ASSERT_EQ(symlink("own", dir.file("link").c_str()), 0);
         },
         "link", kNotOwn},
        {"writable by the group", [](const harness::TempDir& dir) { makeDir(dir, "data", 0770); }, "data", kOpen},
        {"writable by everyone, sticky", [](const harness::TempDir& dir) { makeDir(dir, "data", 01777); }, "data",
         kOpen},
        {"below a directory everyone can write", [](const harness::TempDir& dir) { makeDir(dir, "open", 0777); },
         "open/data", kRenamable},
        {"below one the group can write", [](const harness::TempDir& dir) { makeDir(dir, "team", 0775); }, "team/data",
         kRenamable},
        {"missing", nothing, "data", ""},
        {"an empty directory of veskd's user", [](const harness::TempDir& dir) { makeDir(dir, "data", 0700); }, "data",
         ""},
        {"below a sticky directory everyone can write", [](const harness::TempDir& dir) { makeDir(dir, "tmp", 01777); },
         "tmp/data", ""},
    });
}

TEST(VeskdDataDir, AnotherUsersDirectoryOrOneBelowItIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a directory to another user";
    const unsigned other = harness::UnusedId();
    const auto give = [other](const harness::TempDir& dir, const std::string& name, mode_t mode) {
        makeDir(dir, name, mode);
        ASSERT_EQ(chown(dir.file(name).c_str(), other, other), 0);
    };
    checkPlacings({
        {"another user's, empty", [&](const harness::TempDir& dir) { give(dir, "data", 0700); }, "data", kNotOwn},
        {"below another user's", [&](const harness::TempDir& dir) { give(dir, "theirs", 0755); }, "theirs/data",
         kRenamable},
    });
}

// A second veskd on a data directory that one serves would hand each the
// other's files: it is refused, whatever the path it is given, and a
// directory that a killed veskd left is taken.
TEST(VeskdDataDir, OneVeskdServesADataDirectoryAtATime) {
    harness::TempDir dir;
    auto first =
        std::make_unique<ServerProcess>(VESKD_PATH, std::vector<std::string>{"-p", "0", "-d", "data"}, dir.path());
    ASSERT_GT(first->port(), 0) << first->firstLine();
    for (const std::string& data : {std::string("data"), dir.file("data/")}) {
        SCOPED_TRACE(data);
        const harness::Result second = harness::run(VESKD_PATH, {"-p", "0", "-d", data}, dir.path(), "", "veskd");
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(second.err, "veskd: cannot use the data directory '" + data + "': another veskd serves it\n");
        EXPECT_EQ(second.out, "");
    }
    first->signal(SIGKILL);
    ASSERT_EQ(first->wait(10000), 128 + SIGKILL);
    Served again(dir, {"-d", "data"});
    EXPECT_GT(again.veskd->port(), 0) << again.veskd->firstLine();
}

// The attack of a local user on a data directory that others could write
// (making alice/ first, then swapping it or alice/models for a link) has no
// place to begin: as that user, nothing can be made, renamed or swapped in
// the data directory, although its parent is open to everyone.
TEST(VeskdDataDir, AnotherLocalUserCanNeitherPlantNorSwapAnything) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can act as a second local user";
    harness::TempDir dir;
    makeDir(dir, "tmp", 01777);
    Served served(dir, {"-d", "tmp/data"});
    ASSERT_GT(served.veskd->port(), 0) << served.veskd->firstLine();
    running::Client alice(served.veskd->port());
    ASSERT_EQ(alice.exchange("LOGIN_CLIENT", {"alice"}).name, "CMD_OK");
    ASSERT_EQ(alice.exchange("PML_COMPILE", {"s", "o", "one"}), okReply({"o", "one"}));

    const std::string data = dir.file("tmp/data");
    const unsigned other = harness::UnusedId();
    const harness::Result attempt = harness::RunInChild([&] {
        if (!harness::BecomeUser(other)) _exit(100);
        int done = 0;  // a bit for each attempt that succeeded
        if (mkdir((data + "/bob").c_str(), 0777) == 0) done |= 1;
        if (rename((data + "/alice").c_str(), (data + "/alice.old").c_str()) == 0) done |= 2;
        if (symlink("/", (data + "/alice/models.new").c_str()) == 0) done |= 4;
        if (rename(data.c_str(), (data + ".old").c_str()) == 0) done |= 8;
        if (mkdir((data + ".new").c_str(), 0777) == 0 && rename((data + ".new").c_str(), data.c_str()) == 0) done |= 16;
        _exit(done);
    });
    EXPECT_EQ(attempt.status, 0);
    EXPECT_EQ(alice.exchange("PML_COMPILE", {"s", "o", "two"}), okReply({"o", "two"}));
}

}  // namespace
