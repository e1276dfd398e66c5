#ifndef HALVENOR_CLIENT_SOCKET_H
#define HALVENOR_CLIENT_SOCKET_H
// One client slot of the server: its connection, the command last received
// on it, the logged-in user's ID and the record its session thread is started
// with. While the slot is busy only its own session thread uses its members;
// the free flag is shared with the accepting thread.
#include <pthread.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "halvenor/vocabulary.h"
#include "vesk/halvenor_export.h"
#include "sordane/comlayer.h"
#include "sordane/document.h"

class MiddleWareServer;
class ClientSocket;

// What the session function is started with: the address of the slot's record.
struct TSessionArgs {
    MiddleWareServer* server;
    ClientSocket* client;
};

class HALVENOR_EXPORT ClientSocket {
public:
    // Free, not logged in, with an idle connection of either layer.
    explicit ClientSocket(tagCOMLAYRTYPE type);
    ClientSocket(const ClientSocket&) = delete;
    ClientSocket& operator=(const ClientSocket&) = delete;

    // Receives one message into c and, when anything came, reads its command
    // into cmd, paramCount and params (which point into c's text). The payload
    // length; 0 when nothing came, the three members then as they were.
    int recvCmd(TShContainer* c);
    // True when the connection sent the whole message.
    bool sendCmd(TShContainer* c);

    void setClient_ID(const char* id);
    // The logged-in user's ID; null before login.
    const char* getClient_ID();
    void releaseClient_ID();

    TSessionArgs session;
    std::atomic<bool> isFree;
    pthread_t thread;
    int paramCount;
    char* params[kMaxCmdParams];
    _TPMLCmds cmd;
    std::unique_ptr<COMLAYER> connection;

private:
    std::optional<std::string> clientID;
};

#endif
