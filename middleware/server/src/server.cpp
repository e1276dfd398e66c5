/*
 * Accepts middleware clients: a listening socket and a fixed set of client slots, each of which,
 * once a connection is accepted into it, is marked busy and served by a detached session thread
 * given that slot's own session arguments. A failed socket creation is recorded in error, which
 * getError returns.
 */
#include "halvenor/server.h"

#include "sordane/socket.h"
#include "texts.h"

MiddleWareServer::MiddleWareServer(int port, int unused, int maxUsers, tagCOMLAYRTYPE type, SessionFunction fn)
    : MiddleWareServer(nullptr, port, unused, maxUsers, type, fn) {}

MiddleWareServer::MiddleWareServer(const char* address, int port, int, int maxUsers, tagCOMLAYRTYPE type,
                                   SessionFunction fn)
    : session(fn), error(0), extensions(new Extensions), users(new UserManager(maxUsers)) {
    for (auto& slot : slots) slot.reset(new ClientSocket(type));
    auto socket = std::make_unique<Socket>();
    // The raw pointer is taken before the move, since socket is empty afterwards.
    Socket* own = socket.get();
    listener = std::move(socket);
    if (!own->create()) {
        error = 1;
        return;
    }
    // A failed bind skips listen and leaves error at 0.
    if (address ? own->bind(address, port) : own->bind(port)) own->listen();
}

MiddleWareServer::~MiddleWareServer() {
    extensions.reset();
    listener.reset();
    users.reset();
    for (auto& slot : slots) slot.reset();
}

int MiddleWareServer::getError() { return error; }

bool MiddleWareServer::isErrorConnectionPresentLayer() { return listener->getError() != 0; }

bool MiddleWareServer::acceptUsrConnection() {
    // Only the first free slot is tried; with none free, or when accept fails, the result is
    // false.
    for (auto& slot : slots) {
        if (!slot->isFree) continue;
        if (!listener->accept(slot->connection.get())) return false;
        startSession(slot.get(), session);
        return true;
    }
    return false;
}

void MiddleWareServer::startSession(ClientSocket* slot, SessionFunction fn) {
    // Kept in the slot, so the pointer handed to the thread stays valid after this call returns.
    slot->session = TSessionArgs{this, slot};
    slot->isFree = false;
    // Started detached, so that no thread is ever left running undetached.
    pthread_attr_t detached;
    bool started = pthread_attr_init(&detached) == 0;
    if (started) {
        started = pthread_attr_setdetachstate(&detached, PTHREAD_CREATE_DETACHED) == 0 &&
                  pthread_create(&slot->thread, &detached, fn, &slot->session) == 0;
        pthread_attr_destroy(&detached);
    }
    if (!started) {
        slot->connection->unaccept();  // no client is left connected and unserved
        slot->isFree = true;
    }
}

const char* MiddleWareServer::getProgramVersion() { return HalvenorTexts::kProgramVersion; }
