#include "running_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

#include "halvenor/vocabulary.h"
#include "loopback.h"
#include "serve.h"
#include "session.h"
#include "sordane/document.h"

namespace running {

namespace {

constexpr int kClientContainerSize = 1 << 16;

}  // namespace

Tables::Tables() {
    initPMLCmds();
    setSessionContainerSize(kTestSessionContainerSize);
}

Tables::~Tables() {
    setSessionContainerSize(kDefaultSessionContainerSize);
    cleanPMLCmds();
}

Server::Server(int maxUsers) : server("127.0.0.1", 0, 0, maxUsers, TCPIP, runSession) {
    if (server.getError() || server.isErrorConnectionPresentLayer() || pipe2(stop, O_CLOEXEC) != 0)
        throw std::runtime_error("no server");
    listeningPort = dynamic_cast<Socket&>(*server.listener).get_port();
    acceptor = std::thread([this] { serveClients(server, stop[0]); });
}

Server::~Server() {
    if (write(stop[1], "x", 1) != 1) std::terminate();
    acceptor.join();
    server.listener->unaccept();
    waitForSessions(server);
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

Reply Client::reply(int timeoutMs) {
    pollfd ready = {connection.get_fd(), POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) != 1) return Reply();
    loopback::Container in(kClientContainerSize);
    if (connection.recv(&in) == 0) return Reply();
    return readReply(&in);
}

}  // namespace running
