// Clients that never read their replies: a reply that is not taken within
// the idle limit that applies closes the connection and logs its user out,
// so that such a client holds its slot no longer than an idle one, and a
// stop ends a session that waits to send at once.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "loopback.h"
#include "program.h"
#include "running_server.h"
#include "service_fixture.h"

namespace {

// A download address so long that a few wrong-version replies are more than
// a connection buffers.
const std::string kLongAddress = "http://" + std::string(100000, 'u');
constexpr int kChecksSent = 200;
// A tool output far larger than a connection buffers.
const char* const kLargeOutput = "%s %s %s; yes | head -c 8000000 > \"$3\"";

const std::string kStopping = "veskd: stopping once the running sessions end\n";

// True once the server has begun a reply on fd (without taking it).
bool replyBegun(int fd, int timeoutMs = 10000) {
    pollfd ready = {fd, POLLIN, 0};
    return poll(&ready, 1, timeoutMs) == 1;
}

// True once the server has closed the connection of fd, seen without reading
// what it sent.
bool closedByServer(int fd, int timeoutMs) {
    pollfd ready = {fd, POLLRDHUP, 0};
    return poll(&ready, 1, timeoutMs) == 1 && (ready.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// A connection that pipelines wrong-version checks and never reads: its
// session ends up waiting to send replies nobody takes.
struct NeverReads {
    explicit NeverReads(int port) : client(port) {
        const std::string text =
            "<COMMAND><ID>PML_CHECK_CLIENT_VERSION</ID><PARAMS><ITEM>9.9</ITEM></PARAMS></COMMAND>";
        std::string frames;
        for (int i = 0; i < kChecksSent; ++i) frames += loopback::prefix(static_cast<int32_t>(text.size())) + text;
        loopback::writeRaw(fd(), frames);
    }
    int fd() { return client.socket().get_fd(); }
    running::Client client;
};

TEST(VeskdUnreadReplies, TenClientsThatNeverReadHoldTheirSlotsOnlyUntilTheLoginIdleEnds) {
    Service service(SHIPPED_PLUGIN_FILE, {"--login-idle", "2", "-u", kLongAddress});
    std::vector<std::unique_ptr<NeverReads>> ten;
    for (int i = 0; i < kSlotCount; ++i) {
        ten.push_back(std::make_unique<NeverReads>(service.port()));
        ASSERT_TRUE(replyBegun(ten.back()->fd()));
    }
    running::Client eleventh(service.port());
    eleventh.send("PML_CHECK_CLIENT_VERSION", {"0.2"});
    EXPECT_EQ(eleventh.reply(10000).name, "CMD_OK");
    for (auto& client : ten) EXPECT_TRUE(closedByServer(client->fd(), 10000));
}

TEST(VeskdUnreadReplies, ALoggedInClientThatNeverReadsIsClosedAndLoggedOutAtTheSessionIdle) {
    harness::TempDir dir;
    Service service(writePlugins(dir, {{"PML_COMPILE", kLargeOutput, 3}}), {"--session-idle", "2"});
    auto alice = service.login("alice");
    alice->send("PML_COMPILE", {"s", "o", "text"});
    const int fd = alice->socket().get_fd();
    ASSERT_TRUE(replyBegun(fd));
    EXPECT_TRUE(closedByServer(fd, 10000));
    EXPECT_NO_THROW(service.login("alice"));
}

TEST(VeskdUnreadReplies, AStopEndsTheSessionsThatWaitToSendAtOnce) {
    harness::TempDir dir;
    Service service(writePlugins(dir, {{"PML_COMPILE", kLargeOutput, 3}}),
                    {"--login-idle", "600", "--session-idle", "600", "-u", kLongAddress});
    auto alice = service.login("alice");
    alice->send("PML_COMPILE", {"s", "o", "text"});
    NeverReads stranger(service.port());
    ASSERT_TRUE(replyBegun(alice->socket().get_fd()));
    ASSERT_TRUE(replyBegun(stranger.fd()));
    service.process().signal(SIGTERM);
    EXPECT_EQ(service.process().wait(5000), 0);
    EXPECT_EQ(service.process().rest(), kStopping);
}

}  // namespace
