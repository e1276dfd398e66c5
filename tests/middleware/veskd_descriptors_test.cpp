// veskd started with few descriptors allowed: whichever step runs out of
// them, the cause is said as the system says it, at the start, in the log,
// and to the client as a system error, never as another user's doing or the
// client's.
#include <gtest/gtest.h>

#include <poll.h>

#include <csignal>
#include <string>

#include "program.h"
#include "running_server.h"
#include "server_process.h"
#include "service_fixture.h"
#include "slot_command.h"

using running::errorReply;
using running::okReply;

namespace {

const std::string kCause = "Too many open files";

// True once the client's reply or a line of veskd's output has come.
bool replyOrLine(running::Client& client, ServerProcess& veskd, bool* replied) {
    pollfd watched[] = {{client.socket().get_fd(), POLLIN, 0}, {veskd.output(), POLLIN, 0}};
    if (poll(watched, 2, 10000) <= 0) return false;
    *replied = watched[0].revents != 0;
    return true;
}

// From too few descriptors to start at all, up to enough for a compile.
TEST(VeskdDescriptors, WhereverTheyRunOutTheCauseIsSaid) {
    // The sanitizers' own checks open pipes, and report faults that are none without them.
    if (kSanitizedBuild) GTEST_SKIP() << "a sanitizer's runtime needs descriptors of its own";
    constexpr int kFewest = 4, kEnough = 64;
    bool refusedAtStart = false, refusedToClient = false, served = false;
    for (int allowed = kFewest; allowed <= kEnough && !served; ++allowed) {
        SCOPED_TRACE(allowed);
        harness::TempDir dir;
        const std::string plugins = writePlugins(dir, {{"PML_COMPILE", "%s %s %s; cp \"$2\" \"$3\"", 3}});
        ServerProcess veskd("/bin/sh",
                            {"-c", "ulimit -n " + std::to_string(allowed) + " && exec \"$0\" \"$@\"", VESKD_PATH, "-p",
                             "0", "-c", plugins, "-d", "data"},
                            dir.path());
        if (veskd.port() <= 0) {
            const int status = veskd.wait(10000);
            const std::string errors = veskd.errors();
            // Too few for the dynamic loader to start veskd at all.
            if (errors.find("error while loading shared libraries") != std::string::npos) continue;
            EXPECT_EQ(status, 1);
            ASSERT_GT(errors.size(), kCause.size()) << errors;
            EXPECT_EQ(errors.substr(errors.size() - kCause.size() - 1), kCause + "\n") << errors;
            refusedAtStart = true;
            continue;
        }
        bool replied = false;
        {
            // Not taken at all when no descriptor is left for the connection.
            running::Client client(veskd.port());
            client.send("LOGIN_CLIENT", {"alice"});
            ASSERT_TRUE(replyOrLine(client, veskd, &replied));
            if (replied) {
                ASSERT_EQ(client.reply().name, "CMD_OK");
                const running::Reply compiled = client.exchange("PML_COMPILE", {"s", "o", "text"});
                served = compiled == okReply({"o", "text"});
                if (!served) {
                    EXPECT_EQ(compiled, errorReply("PMLE_SYSTEM_ERROR"));
                    refusedToClient = true;
                }
            }
        }
        veskd.signal(SIGTERM);
        ASSERT_EQ(veskd.wait(10000), 0);
        const std::string log = veskd.rest() + veskd.errors();
        if (!served) {
            EXPECT_NE(log.find(kCause), std::string::npos) << log;
        }
    }
    EXPECT_TRUE(refusedAtStart);
    EXPECT_TRUE(refusedToClient);
    EXPECT_TRUE(served);
}

}  // namespace
