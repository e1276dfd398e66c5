// The server core with the host's session: ten slots, the eleventh client,
// the dispatch of commands, and what a session leaves.
#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "halvenor/commands.h"
#include "halvenor/server.h"
#include "loopback.h"
#include "process_counts.h"
#include "running_server.h"
#include "serve.h"
#include "session.h"

using running::Client;
using running::eventually;

namespace {

// The thread count once it has stopped changing: threads of an earlier
// test's sessions may still be on their way out.
int settledThreads() {
    // Samples every 10 ms and returns once about ten samples in a row agree; any change restarts
    // the count.
    int last = harness::Threads();
    for (int same = 0; same < 10; ++same) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const int now = harness::Threads();
        if (now != last) same = 0;
        last = now;
    }
    return last;
}

// The reply parameters for a command the session does not dispatch, such as CMD_OK sent as a
// command.
const std::vector<std::string> kUnknown = {"PMLE_CMD_UNKNOWN"};

// Ten clients, each served once, so that every slot holds a session.
std::vector<std::unique_ptr<Client>> holdEverySlot(running::Server& server) {
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < kSlotCount; ++i) {
        clients.push_back(std::make_unique<Client>(server.port()));
        // Waiting for each reply makes sure that client's session holds a slot before the next
        // client connects.
        EXPECT_EQ(clients.back()->exchange("CMD_OK").params, kUnknown);
    }
    return clients;
}

TEST(Server, TenClientsHoldAllSlotsAndTheEleventhIsServedWhenOneFrees) {
    running::Server server;
    std::vector<std::unique_ptr<Client>> clients = holdEverySlot(server);
    EXPECT_EQ(server.busySlots(), kSlotCount);
    Client eleventh(server.port());
    eleventh.send("CMD_OK");
    // Nothing within 300 ms: the eleventh connection waits for a slot.
    EXPECT_FALSE(eleventh.reply(300).received);
    // Closing one client ends its session, and its freed slot goes to the waiting connection.
    clients.front()->socket().unaccept();
    running::Reply late = eleventh.reply();
    EXPECT_TRUE(late.received);
    EXPECT_EQ(late.params, kUnknown);
    EXPECT_EQ(clients.back()->exchange("CMD_OK").params, kUnknown);  // the others are still served
}

// Waiting for a slot wakes on a clock nowhere: while every slot is busy the
// accepting loop sleeps until a session ends, and so does the wait for the
// sessions at the stop; a session's end wakes either at once.
constexpr int kQuietMs = 500;
constexpr long kMostWaits = 2;  // the one it is in, and one for an earlier session's end

TEST(Server, AcceptingSleepsWhileEverySlotIsBusy) {
    running::Server server;
    std::vector<std::unique_ptr<Client>> clients = holdEverySlot(server);
    Client eleventh(server.port());
    eleventh.send("CMD_OK");
    // The baseline is taken after the eleventh client is waiting, so any later wake-up of the
    // accepting thread is counted.
    const long waits = running::waitsOf(server.acceptorId());
    EXPECT_FALSE(eleventh.reply(kQuietMs).received);
    // At most two switches in 500 ms: a loop that woke every 5 ms would add about a hundred.
    EXPECT_LE(running::waitsOf(server.acceptorId()) - waits, kMostWaits);
    clients.front()->socket().unaccept();
    EXPECT_EQ(eleventh.reply().params, kUnknown);
}

TEST(Server, WaitingForTheSessionsSleepsUntilTheyEnd) {
    running::Tables tables;
    // Built without an accepting thread: one acceptUsrConnection call by hand puts the client into
    // a slot.
    MiddleWareServer server("127.0.0.1", 0, 0, kSlotCount, TCPIP, runSession);
    Client client(dynamic_cast<Socket&>(*server.listener).get_port());
    ASSERT_TRUE(server.acceptUsrConnection());
    std::atomic<pid_t> waiter{0};
    std::thread waiting([&] {
        waiter = gettid();
        waitForSessions(server);
    });
    ASSERT_TRUE(eventually([&] { return waiter != 0; }));
    const long waits = running::waitsOf(waiter);
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    EXPECT_LE(running::waitsOf(waiter) - waits, kMostWaits);
    // Closing the client ends its session, which is what lets waitForSessions return.
    client.socket().unaccept();
    waiting.join();
    // waitForSessions has returned, so the session's slot is already free.
    EXPECT_TRUE(server.slots[0]->isFree);
}

// A connection idle for its time is closed: before a login after the short
// time, logged in after the long one, and the user can then log in again.
TEST(Server, IdleConnectionsAreClosed) {
    constexpr int kShortMs = 100;
    TSessionHost loginIdle = running::testHost();
    // Only the idle time before a login is short here, so the logged-in client outlives the other
    // two.
    loginIdle.loginIdleMs = kShortMs;
    {
        running::Server server(kSlotCount, loginIdle);
        Client loggedIn(server.port());
        EXPECT_EQ(loggedIn.exchange("LOGIN_CLIENT", {"alice"}).name, "CMD_OK");
        Client silent(server.port());
        Client checked(server.port());
        // A version check is no login, so this connection is still under the short limit.
        EXPECT_EQ(checked.exchange("PML_CHECK_CLIENT_VERSION", {"0.2"}).name, "CMD_OK");
        EXPECT_TRUE(silent.closedByServer());
        EXPECT_TRUE(checked.closedByServer());
        // Idle longer than the silent one by now, and still served.
        EXPECT_EQ(loggedIn.exchange("CMD_OK").params, kUnknown);
    }
    TSessionHost sessionIdle = running::testHost();
    // Now only logged-in connections have the short limit; a second login as alice after the close
    // shows the first session's login was released.
    sessionIdle.sessionIdleMs = kShortMs;
    running::Server server(kSlotCount, sessionIdle);
    Client alice(server.port());
    EXPECT_EQ(alice.exchange("LOGIN_CLIENT", {"alice"}).name, "CMD_OK");
    EXPECT_TRUE(alice.closedByServer());
    Client again(server.port());
    EXPECT_EQ(again.exchange("LOGIN_CLIENT", {"alice"}).name, "CMD_OK");
}

TEST(Server, ThousandConnectCloseCyclesLeaveNoDescriptorOrThread) {
    // Counted before the server starts, so the difference below is the threads the running server
    // keeps.
    const int threads = settledThreads();
    running::Server server;
    // Taken after the server starts, so its listener and pipe are part of the baseline.
    const int fds = harness::OpenDescriptors();
    const int serverThreads = harness::Threads() - threads;
    for (int cycle = 0; cycle < 1000; ++cycle) {
        Client client(server.port());
        // Even cycles exchange one command; odd ones connect and close without sending anything.
        if (cycle % 2 == 0) {
            const running::Reply r = client.exchange("CMD_OK");
            ASSERT_EQ(r.name, "CMD_ERROR");
            ASSERT_EQ(r.params, kUnknown);
        }
    }
    // Sessions end after their clients close, so the counts are polled until slots, descriptors
    // and threads are back at their baselines.
    EXPECT_TRUE(eventually([&] {
        return server.busySlots() == 0 && harness::OpenDescriptors() == fds &&
               harness::Threads() == threads + serverThreads;
    })) << "busy slots "
        << server.busySlots() << ", descriptors " << harness::OpenDescriptors() - fds << " and threads "
        << harness::Threads() - threads - serverThreads << " above the start";
}

// The host's dispatch, in one session with an empty plugin table.
TEST(Server, SessionDispatchesEachCommand) {
    running::Server server;
    Client client(server.port());
    // Spelled as the server sends it.
    const std::vector<std::string> notLoggedIn = {"User isn't registred!"};
    const std::vector<std::string> noProgram = {"PMLE_PROGRAM_UNKNOWN"};
    struct Case {
        const char* command;
        std::vector<const char*> params;
        const char* reply;
        std::vector<std::string> replyParams;
    };
    // Order matters: before LOGIN_CLIENT the tool commands say the user is not registered, after
    // it they reach the empty plugin table and get PMLE_PROGRAM_UNKNOWN, and after LOGOUT_CLIENT
    // the first answer returns.
    const Case cases[] = {
        {"PML_ASSEMBLER", {"s", "o", "t"}, "CMD_ERROR", notLoggedIn},
        {"PML_LINKER", {"o"}, "CMD_ERROR", notLoggedIn},
        {"PML_COMPILE", {}, "CMD_ERROR", notLoggedIn},
        {"PML_CHECK_CLIENT_VERSION", {"0.2"}, "CMD_OK", {}},
        {"LOGIN_CLIENT", {"alice"}, "CMD_OK", {}},
        {"PML_COMPILE", {"s", "o", "t"}, "CMD_ERROR", noProgram},
        {"PML_COMP_ASM", {"m", "t"}, "CMD_ERROR", noProgram},
        {"RESOURES_STATE", {}, "CMD_ERROR", kUnknown},
        {"PML_SIMULATOR_START", {}, "CMD_ERROR", kUnknown},
        {"CMD_OK", {}, "CMD_ERROR", kUnknown},
        {"NO_SUCH_COMMAND", {"alice"}, "CMD_ERROR", kUnknown},
        {"LOGOUT_CLIENT", {"alice"}, "CMD_OK", {}},
        {"PML_COMPILE", {"s", "o", "t"}, "CMD_ERROR", notLoggedIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        running::Reply r = client.exchange(c.command, c.params);
        EXPECT_EQ(r.name, c.reply);
        EXPECT_EQ(r.params, c.replyParams);
    }
    loopback::Container garbage(64);
    std::strcpy(garbage.text, "no document at all");
    // 18 is the length of the text, sent as a whole message that holds no command document.
    garbage.length = 18;
    ASSERT_EQ(client.socket().send(&garbage), 1);
    const running::Reply unknown = client.reply();
    EXPECT_EQ(unknown.name, "CMD_ERROR");
    EXPECT_EQ(unknown.params, kUnknown);
}

TEST(Server, MessageTooLongForTheSessionEndsIt) {
    running::Server server;
    Client client(server.port());
    // A prefix announcing a message too large for the 64 KiB session container: the session ends
    // without a reply and its slot becomes free.
    loopback::writeRaw(client.socket().get_fd(), loopback::prefix(running::kTestSessionContainerSize - 4));
    EXPECT_FALSE(client.reply().received);
    EXPECT_TRUE(eventually([&] { return server.busySlots() == 0; }));
}

TEST(Server, NoFreeSlotRefusesAtOnceAndLeavesTheClientWaiting) {
    running::Tables tables;
    MiddleWareServer server("127.0.0.1", 0, 0, kSlotCount, TCPIP, runSession);
    Client waiting(dynamic_cast<Socket&>(*server.listener).get_port());
    // With every slot marked busy by hand, the accept is refused without a listener error and the
    // connection stays queued.
    for (auto& slot : server.slots) slot->isFree = false;
    EXPECT_FALSE(server.acceptUsrConnection());
    EXPECT_FALSE(server.isErrorConnectionPresentLayer());
    server.slots[3]->isFree = true;
    // With slot 3 free again the same queued connection is accepted into it.
    EXPECT_TRUE(server.acceptUsrConnection());
    EXPECT_EQ(waiting.exchange("CMD_OK").params, kUnknown);
    waiting.socket().unaccept();
    // The slot frees once the client's close ends the session.
    EXPECT_TRUE(eventually([&] { return server.slots[3]->isFree.load(); }));
}

TEST(Server, ListenerFailuresAreReported) {
    running::Tables tables;
    MiddleWareServer first("127.0.0.1", 0, 0, 1, TCPIP, runSession);
    const int taken = dynamic_cast<Socket&>(*first.listener).get_port();
    // Out of range, negative, and already taken: each construction succeeds by getError but
    // reports a listener error.
    for (int port : {65536, -1, taken}) {
        SCOPED_TRACE(port);
        MiddleWareServer server("127.0.0.1", port, 0, 1, IPC, runSession);
        EXPECT_EQ(server.getError(), 0);
        EXPECT_TRUE(server.isErrorConnectionPresentLayer());
    }
    MiddleWareServer everyAddress(65536 + 8080, 0, 1, TCPIP, runSession);  // refused before anything is bound
    EXPECT_TRUE(everyAddress.isErrorConnectionPresentLayer());
    EXPECT_FALSE(first.isErrorConnectionPresentLayer());
    // The working server still reports no listener error, and its version.
    EXPECT_STREQ(first.getProgramVersion(), "0.2");
}

TEST(Server, EndingASessionLogsOutReleasesAndDisconnects) {
    running::Tables tables;
    MiddleWareServer server("127.0.0.1", 0, 0, 2, TCPIP, runSession);
    loopback::Listener listener;
    Socket client;
    ASSERT_TRUE(client.create() && client.connect("127.0.0.1", listener.port));
    ClientSocket& slot = *server.slots[0];
    // The slot's connection is accepted from a loopback listener by hand, with no server thread,
    // and alice is registered and bound to the slot before endSession.
    ASSERT_TRUE(listener.socket.accept(slot.connection.get()));
    ASSERT_EQ(server.users->regUser("alice"), kUserRegistered);
    slot.setClient_ID("alice");
    endSession(&server, &slot);
    EXPECT_FALSE(server.users->isUser("alice"));
    EXPECT_EQ(slot.getClient_ID(), nullptr);
    EXPECT_FALSE(slot.connection->is_valid());
    // An empty read means the client got end of file.
    EXPECT_EQ(loopback::readAll(client.get_fd()), "");  // the client sees the end
}

TEST(Server, ReceiveOnAClosedConnectionKeepsTheLastCommand) {
    running::Tables tables;
    loopback::Listener listener;
    ClientSocket slot(TCPIP);
    Socket client;
    ASSERT_TRUE(client.create() && client.connect("127.0.0.1", listener.port));
    ASSERT_TRUE(listener.socket.accept(slot.connection.get()));
    loopback::Container out(256), in(256);
    const char* params[] = {"alice"};
    ASSERT_TRUE(createMiddleWareCmd(LOGIN_CLIENT, &out, 1, params));
    ASSERT_EQ(client.send(&out), 1);
    EXPECT_EQ(slot.recvCmd(&in), out.length);
    client.unaccept();
    // A receive on the closed connection returns 0 and leaves the command and parameters of the
    // last one received.
    EXPECT_EQ(slot.recvCmd(&in), 0);
    EXPECT_EQ(slot.cmd, LOGIN_CLIENT);
    ASSERT_EQ(slot.paramCount, 1);
    EXPECT_STREQ(slot.params[0], "alice");
}

}  // namespace
