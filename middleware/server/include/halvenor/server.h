#ifndef HALVENOR_SERVER_H
#define HALVENOR_SERVER_H
// The core of the multi-user tool server: a listener, ten client slots whose
// sessions run the host's session function on detached threads, the user
// table and the plugin table. The host calls acceptUsrConnection in a loop;
// its session function frees the slot when the session ends, since nothing
// here does.
#include <array>
#include <memory>

#include "halvenor/client_socket.h"
#include "halvenor/extensions.h"
#include "halvenor/user_manager.h"
#include "vesk/halvenor_export.h"
#include "sordane/comlayer.h"

constexpr int kSlotCount = 10;

class HALVENOR_EXPORT MiddleWareServer {
public:
    using SessionFunction = void* (*)(void*);

    // Creates the tables and slots, then creates the listener, binds it on
    // every local address and listens. The second number is not used. A port
    // outside 0..65535 fails the bind (0: the system chooses).
    MiddleWareServer(int port, int, int maxUsers, tagCOMLAYRTYPE type, SessionFunction session);
    // The same, bound on one numeric IPv4 address ("127.0.0.1": loopback only).
    MiddleWareServer(const char* address, int port, int, int maxUsers, tagCOMLAYRTYPE type, SessionFunction session);
    MiddleWareServer(const MiddleWareServer&) = delete;
    MiddleWareServer& operator=(const MiddleWareServer&) = delete;
    // Deletes the plugin table, the listener, the user table and the slots, in this order.
    virtual ~MiddleWareServer();

    // 1 when the listener could not be created.
    int getError();
    // True once the listener failed: create, bind, listen or any accept since.
    bool isErrorConnectionPresentLayer();
    // Takes the first free slot, waits for one client and starts its session;
    // false at once when no slot is free, and for a failed accept.
    bool acceptUsrConnection();
    // Marks the slot busy and starts fn with its session record on a detached
    // thread; a thread that cannot start closes the connection and frees the slot.
    void startSession(ClientSocket* slot, SessionFunction fn);
    // "0.2".
    const char* getProgramVersion();

    SessionFunction session;
    std::unique_ptr<COMLAYER> listener;
    int error;
    std::array<std::unique_ptr<ClientSocket>, kSlotCount> slots;
    std::unique_ptr<Extensions> extensions;
    std::unique_ptr<UserManager> users;
};

#endif
