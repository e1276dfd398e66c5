#ifndef SORDANE_COMLAYER_H
#define SORDANE_COMLAYER_H
// The connection interface of the remote tool service and the choice of
// connection layer. The server reaches its connections only through COMLAYER.
#include "sordane/container.h"
#include "vesk/sordane_export.h"

class SORDANE_EXPORT COMLAYER {
public:
    COMLAYER() = default;
    COMLAYER(const COMLAYER&) = delete;
    COMLAYER& operator=(const COMLAYER&) = delete;

    // The ten operations, in this slot order; "fail" sets the error flag.
    virtual bool create() = 0;
    virtual bool bind(int port) = 0;
    virtual bool listen() = 0;
    // Accepts one client of this listener into connection.
    virtual bool accept(COMLAYER* connection) = 0;
    virtual bool connect(const char* host, int port) = 0;
    // 1 when the whole message went, else 0.
    virtual int send(TShContainer* c) = 0;
    // The payload length received; 0 when nothing was.
    virtual int recv(TShContainer* c) = 0;
    virtual bool is_valid() = 0;
    // 1 once any operation failed; never cleared.
    virtual int getError() = 0;
    // Closes the connection and leaves the object idle for the next accept.
    virtual void unaccept() = 0;

    // A connection deleted through the interface closes its descriptor.
    virtual ~COMLAYER();
};

// The connection layer asked for; both create a Socket.
enum tagCOMLAYRTYPE { TCPIP = 0, IPC = 1 };

// The names of the connection layers, indexed by tagCOMLAYRTYPE.
constexpr int kComLayerTypeCount = 2;
constexpr int kComLayerTypeNameSize = 32;
inline constexpr char comLayerTypeNames[kComLayerTypeCount][kComLayerTypeNameSize] = {"TCPIP", "IPC"};

#endif
