// Stopping veskd: each stop signal ends a session in the middle of a message
// at once, a second stop kills the running tools and ends veskd at once, a
// tool dies with a veskd that was killed, and a veskd started with its
// standard output closed stops as any other.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "loopback.h"
#include "process_counts.h"
#include "program.h"
#include "running_server.h"
#include "server_process.h"
#include "service_fixture.h"

namespace {

const std::string kStopping = "veskd: stopping once the running sessions end\n";

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

TEST(VeskdStop, EachStopSignalEndsASessionInTheMiddleOfAMessageAtOnce) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        harness::TempDir dir;
        // The default message timeout: the session would hold the stop for minutes.
        ServerProcess veskd(VESKD_PATH, {"-p", "0"}, dir.path());
        ASSERT_GT(veskd.port(), 0) << veskd.firstLine();
        running::Client halfway(veskd.port());
        loopback::writeRaw(halfway.socket().get_fd(), loopback::prefix(100) + "<COM");
        // Time for the session to take the first bytes and wait for the rest.
        usleep(100 * 1000);
        veskd.signal(sig);
        EXPECT_TRUE(halfway.closedByServer());
        EXPECT_EQ(veskd.wait(10000), 0);
        EXPECT_EQ(veskd.rest(), kStopping);
    }
}

// The tool would run for half a minute, and leaves a process in the
// background; its command still cleans up after it.
TEST(VeskdStop, ASecondStopKillsTheRunningToolsAndEndsAtOnce) {
    harness::TempDir dir;
    const std::string plugins = writePlugins(
        dir, {{"PML_COMPILE",
               "%s %s %s; echo $$ > \"$3.pid\"; sleep 30 > /dev/null & echo $! > \"$3.bg\"; exec sleep 30", 3}});
    Service service(plugins);
    auto client = service.login("alice");
    client->send("PML_COMPILE", {"s", "o", "text"});
    ASSERT_TRUE(running::eventually([&] { return exists(service.data("alice/models/o.bg")); }));
    ServerProcess& veskd = service.process();
    veskd.signal(SIGTERM);
    ASSERT_TRUE(veskd.printed(kStopping));
    EXPECT_EQ(veskd.wait(0), -1);  // it waits for the tool
    veskd.signal(SIGTERM);
    EXPECT_EQ(veskd.wait(10000), 0);
    EXPECT_EQ(veskd.rest(), kStopping + "veskd: stopping now: the running tools are killed\n");
    EXPECT_TRUE(harness::Ended(harness::readFile(service.data("alice/models/o.pid"))));
    EXPECT_TRUE(harness::Ended(harness::readFile(service.data("alice/models/o.bg"))));
    EXPECT_FALSE(exists(service.data("alice/s")));  // the saved source
}

// The shell waits for a child of its own, which veskd did not start.
TEST(VeskdStop, AToolDiesWithAKilledServer) {
    harness::TempDir dir;
    const std::string plugins = writePlugins(
        dir, {{"PML_SIMULATOR",
               "%s %s; echo $$ > \"$2.pid\"; sh -c 'echo $$ > \"$1.child\"; exec sleep 30' x \"$2\"; true", 1}});
    ServerProcess veskd(VESKD_PATH, {"-p", "0", "-c", plugins, "-d", "data"}, dir.path());
    ASSERT_GT(veskd.port(), 0) << veskd.firstLine();
    running::Client client(veskd.port());
    ASSERT_EQ(client.exchange("LOGIN_CLIENT", {"alice"}).name, "CMD_OK");
    client.send("PML_SIMULATOR", {"out"});
    const std::string pidFile = dir.file("data/alice/models/out.pid");
    const std::string childFile = dir.file("data/alice/models/out.child");
    ASSERT_TRUE(running::eventually([&] { return exists(childFile) && !harness::readFile(childFile).empty(); }));
    veskd.signal(SIGKILL);
    EXPECT_EQ(veskd.wait(10000), 128 + SIGKILL);
    EXPECT_TRUE(harness::Ended(harness::readFile(pidFile)));
    EXPECT_TRUE(harness::Ended(harness::readFile(childFile)));
}

// Nothing of veskd's may take the number of the closed stream before the
// console takes it over, or the stop could never be seen.
TEST(VeskdStop, StartedWithStandardOutputClosedItStopsAsAnyOther) {
    harness::TempDir dir;
    const int port = loopback::Listener().port;  // free once the listener is gone
    ServerProcess veskd = ServerProcess::withoutStandardOutput(VESKD_PATH, {"-p", std::to_string(port)}, dir.path());
    std::unique_ptr<running::Client> idle;
    ASSERT_TRUE(running::eventually([&] {
        try {
            idle = std::make_unique<running::Client>(port);
        } catch (const std::exception&) {
        }
        return idle || veskd.wait(0) >= 0;
    }));
    ASSERT_TRUE(idle) << "veskd ended with " << veskd.wait(0);
    EXPECT_EQ(idle->exchange("PML_CHECK_CLIENT_VERSION", {"0.2"}).name, "CMD_OK");
    veskd.signal(SIGTERM);
    EXPECT_TRUE(idle->closedByServer());
    EXPECT_EQ(veskd.wait(10000), 0);
}

}  // namespace
