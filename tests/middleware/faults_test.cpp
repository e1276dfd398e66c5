// Clients that misbehave while another is served: veskd keeps serving it,
// ends with the descriptors and threads it started with, and no file outside
// the users' directories is made or removed. Bounded: each fault takes at
// most about a second.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data_dir.h"
#include "loopback.h"
#include "service_fixture.h"
#include "slot_command.h"

using running::okReply;

namespace {

constexpr int kTrickleBytes = 40;
constexpr int kTrickleGapMs = 25;
// The trickling client holds its connection until the steady one has been
// served this often, so that the check does not hang on how fast a loaded
// machine compiles; past the deadline it gives up and the check fails.
constexpr int kServedWhileFaulting = 2;
constexpr int kTrickleHoldMs = 20000;
constexpr int kSettledPolls = 10;
constexpr int kSettlePollMs = 20;

// A raw connection to the service that sends what it is told.
struct Raw {
    explicit Raw(int port) : client(port) {}
    int fd() { return client.socket().get_fd(); }
    void send(const std::string& bytes) { loopback::writeRaw(fd(), bytes); }
    // Waits until the service closes the connection.
    std::string untilClosed() { return loopback::readAll(fd()); }
    running::Client client;
};

std::string document(const std::string& text) { return loopback::prefix(static_cast<int32_t>(text.size())) + text; }

TEST(Faults, MisbehavingClientsLeaveTheOthersServedAndNothingBehind) {
    Service service(std::string(TOOLS_DIR) + "/plugins.xml");
    // The start is taken after one session has come and gone, since a
    // sanitizer's runtime may start a thread of its own at the first one.
    service.login("warm");
    int descriptors = -1, threads = -1;
    for (int same = 0; same < kSettledPolls; ++same) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSettlePollMs));
        if (service.descriptors() != descriptors || service.threads() != threads) same = 0;
        descriptors = service.descriptors();
        threads = service.threads();
    }
    const std::set<std::string> before = service.outsideUsers();
    std::atomic<int> steadyServed{0};

    const std::vector<std::function<void()>> faults = {
        [&] {  // disconnects in the middle of a message
            Raw raw(service.port());
            raw.send(loopback::prefix(100) + "<COMMAND><ID>");
        },
        [&] {  // disconnects while its tool runs
            auto leaver = service.login("leaver");
            leaver->send("PML_COMPILE", {"s.vesk", "s.xml", "text"});
        },
        [&] {  // a length prefix larger than any container, and a negative one
            for (int32_t declared : {INT32_MAX, -5}) {
                Raw raw(service.port());
                raw.send(loopback::prefix(declared));
                EXPECT_EQ(raw.untilClosed(), "");
            }
        },
        [&] {  // sends a message one byte at a time, then gives up
            Raw raw(service.port());
            const std::string whole = document("<COMMAND><ID>LOGIN_CLIENT</ID><PARAMS><ITEM>slow</ITEM></PARAMS>");
            for (int i = 0; i < kTrickleBytes; ++i) {
                raw.send(whole.substr(static_cast<size_t>(i), 1));
                std::this_thread::sleep_for(std::chrono::milliseconds(kTrickleGapMs));
            }
            for (int held = 0; held < kTrickleHoldMs && steadyServed < kServedWhileFaulting; held += kTrickleGapMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(kTrickleGapMs));
        },
        [&] { Raw raw(service.port()); },  // connects and goes
    };
    std::atomic<bool> faulting{true};
    std::vector<std::thread> running;
    for (const auto& fault : faults) running.emplace_back(fault);
    std::thread finished([&] {
        for (std::thread& t : running) t.join();
        faulting = false;
    });
    {
        auto steady = service.login("steady");
        int servedDuringFaults = 0;
        for (int served = 0; faulting || served < 3; ++served) {
            const std::string text = "request " + std::to_string(served);
            ASSERT_EQ(steady->exchange("PML_COMPILE", {"s.vesk", "s.xml", text.c_str()}), okReply({"s.xml", text}));
            // Looked at before the count is published: the trickler leaves on it.
            if (faulting) ++servedDuringFaults;
            ++steadyServed;
        }
        finished.join();
        EXPECT_GE(servedDuringFaults, kServedWhileFaulting);
    }
    EXPECT_TRUE(running::eventually(
        [&] { return service.descriptors() == descriptors && service.threads() == threads; }, 20000))
        << "descriptors " << service.descriptors() - descriptors << ", threads " << service.threads() - threads
        << " above the start";
    std::set<std::string> after = before;
    after.insert({"data/leaver", "data/steady"});
    EXPECT_EQ(service.outsideUsers(), after);
    // The leaver's tool ran to its end, and its files were removed after it.
    EXPECT_EQ(listTree(service.data("leaver")), (std::set<std::string>{"..veskd", "models"}));
}

}  // namespace
