#ifndef MIDDLEWARE_TEST_RUNNING_SERVER_H
#define MIDDLEWARE_TEST_RUNNING_SERVER_H
// The host's server in-process on 127.0.0.1 and a port the system chose,
// accepting on a thread of its own, and clients that talk to it.
#include <sys/types.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "halvenor/server.h"
#include "session.h"
#include "sordane/socket.h"

namespace running {

// Sessions with small containers, so that a thousand of them stay cheap
// under the sanitizers, and the host's other settings.
constexpr int kTestSessionContainerSize = 1 << 16;
TSessionHost testHost();

// Fills the command tables for its lifetime, before the server starts and
// after it ends, and runs the sessions with testHost().
struct Tables {
    Tables();
    ~Tables();
};

class Server {
public:
    // Sessions run with host, whose stop is this server's.
    explicit Server(int maxUsers = kSlotCount, const TSessionHost& host = testHost());
    // Stops accepting and the idle sessions, closes the listener and waits
    // until every session ended.
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    MiddleWareServer& core() { return server; }
    int port() const { return listeningPort; }
    int busySlots();
    // The accepting thread's id, once it runs.
    pid_t acceptorId();

private:
    Tables tables;
    MiddleWareServer server;
    int listeningPort;
    int stop[2];
    std::atomic<pid_t> acceptorTid{0};
    std::thread acceptor;
};

// How often the thread tid of this process has given up the processor to
// wait: a thread that sleeps until something happens adds none meanwhile.
long waitsOf(pid_t tid);

struct Reply {
    bool received = false;
    std::string name;
    std::vector<std::string> params;
};

// The document in c, read in place.
Reply readReply(TShContainer* c);

// A client connected to the server.
class Client {
public:
    explicit Client(int port);
    void send(const char* command, const std::vector<const char*>& params = {});
    // The next reply; none when nothing arrives within timeoutMs.
    Reply reply(int timeoutMs = 10000);
    Reply exchange(const char* command, const std::vector<const char*>& params = {}) {
        send(command, params);
        return reply();
    }
    Socket& socket() { return connection; }
    // True once the server closed the connection (what it still sends is
    // dropped), false when it stays open for timeoutMs.
    bool closedByServer(int timeoutMs = 10000);

private:
    Socket connection;
};

// Polls condition every few milliseconds until it holds or timeoutMs passed.
template <class Condition>
bool eventually(Condition condition, int timeoutMs = 10000) {
    for (int waited = 0; !condition(); waited += 5) {
        if (waited >= timeoutMs) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace running

#endif
