/*
 * Runs the middleware server inside the test process on a loopback port the system picks,
 * accepting on its own thread, and gives clients that send command documents and read the replies.
 * Server's Tables member is declared before the server, so the command tables and the test host
 * exist before the server is built and are reset only after it is gone. One pipe stops everything:
 * its reading end is both every session's stopFd and the accepting loop's stop descriptor, and the
 * destructor writes it, joins the thread, closes the listener and waits for the sessions, in that
 * order.
 */
#include "running_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "halvenor/vocabulary.h"
#include "loopback.h"
#include "serve.h"
#include "sordane/document.h"

namespace running {

namespace {

// 64 KiB, the same as the sessions' container, for every document a client sends or reads.
constexpr int kClientContainerSize = 1 << 16;

}  // namespace

TSessionHost testHost() {
    TSessionHost host;
    host.containerBytes = kTestSessionContainerSize;
    return host;
}

Tables::Tables() {
    initPMLCmds();
    setSessionHost(testHost());
}

Tables::~Tables() {
    setSessionHost(TSessionHost());
    cleanPMLCmds();
}

Server::Server(int maxUsers, const TSessionHost& host) : server("127.0.0.1", 0, 0, maxUsers, TCPIP, runSession) {
    // The session-end descriptor too, before anyone counts descriptors.
    if (server.getError() || server.isErrorConnectionPresentLayer() || pipe2(stop, O_CLOEXEC) != 0 ||
        sessionEndedFd() < 0)
        throw std::runtime_error("no server");
    TSessionHost stoppable = host;
    stoppable.stopFd = stop[0];  // never read, so readable for every session once written
    setSessionHost(stoppable);
    // Port 0 asked the system for a port, so the one it chose is read back from the listener.
    listeningPort = dynamic_cast<Socket&>(*server.listener).get_port();
    acceptor = std::thread([this] {
        acceptorTid = gettid();
        serveClients(server, stop[0]);
    });
}

pid_t Server::acceptorId() {
    eventually([&] { return acceptorTid != 0; });
    return acceptorTid;
}

long waitsOf(pid_t tid) {
    std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
    const std::string key = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    // -1 when the file cannot be read or has no such line.
    return -1;
}

Server::~Server() {
    if (write(stop[1], "x", 1) != 1) std::terminate();
    acceptor.join();
    server.listener->unaccept();
    waitForSessions(server);
    // The pipe is closed only after the sessions ended, since they watch stop[0] until then.
    close(stop[0]);
    close(stop[1]);
}

int Server::busySlots() {
    int busy = 0;
    for (const auto& slot : server.slots) busy += slot->isFree ? 0 : 1;
    return busy;
}

Client::Client(int port) {
    if (!connection.create() || !connection.connect("127.0.0.1", port)) throw std::runtime_error("no connection");
}

void Client::send(const char* command, const std::vector<const char*>& params) {
    loopback::Container out(kClientContainerSize);
    if (!createCmdXMLDocument(command, &out, static_cast<int>(params.size()), params.data()) ||
        connection.send(&out) != 1)
        throw std::runtime_error("command not sent");
}

Reply readReply(TShContainer* c) {
    Reply r;
    char* name = nullptr;
    char* argv[kMaxCmdParams];
    int argc = 0;
    r.received = getCmdXMLDocument(&name, c, &argc, argv);
    if (r.received) r.name = name;
    for (int i = 0; i < argc; ++i) r.params.push_back(argv[i]);
    return r;
}

bool Client::closedByServer(int timeoutMs) {
    for (;;) {
        pollfd ready = {connection.get_fd(), POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) != 1) return false;
        char dropped[4096];
        const ssize_t got = ::recv(connection.get_fd(), dropped, sizeof dropped, 0);
        if (got <= 0) return true;
    }
}

Reply Client::reply(int timeoutMs) {
    pollfd ready = {connection.get_fd(), POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) != 1) return Reply();
    loopback::Container in(kClientContainerSize);
    if (connection.recv(&in) == 0) return Reply();
    return readReply(&in);
}

}  // namespace running
