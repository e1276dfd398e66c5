#ifndef SORDANE_SOCKET_H
#define SORDANE_SOCKET_H
// The connection layer over IPv4 TCP. One message on the wire is its payload
// length n (signed 32-bit, little-endian) followed by n text bytes, no terminator.
// Descriptors are close-on-exec, and sending never raises SIGPIPE.
#include <netinet/in.h>

#include "sordane/comlayer.h"
#include "vesk/sordane_export.h"

class SORDANE_EXPORT Socket : public COMLAYER {
public:
    // How long a message, once its first byte has arrived, may take to arrive
    // whole; an idle connection between messages is waited for without end.
    static constexpr int kDefaultMessageTimeoutMs = 300000;
    static constexpr int kListenBacklog = 10;

    Socket();
    ~Socket() override;

    bool create() override;
    // Binds every local address; a port outside 0..65535 fails (0: the system chooses).
    bool bind(int port) override;
    // Binds the given numeric IPv4 address ("0.0.0.0": every address).
    bool bind(const char* address, int port);
    bool listen() override;
    // Stores the new descriptor in connection, which must be a Socket, whatever
    // the outcome; a failure sets this listener's error flag, not connection's.
    bool accept(COMLAYER* connection) override;
    // Prints "Couldn't resolve host" when host has no IPv4 address.
    bool connect(const char* host, int port) override;
    int send(TShContainer* c) override;
    int recv(TShContainer* c) override;
    bool is_valid() override;
    int getError() override;
    void unaccept() override;

    int get_fd();
    // The local port the descriptor is bound to, -1 when none.
    int get_port();
    void setMessageTimeout(int milliseconds);
    // How long the next messages sent may take to go out whole, however
    // slowly the peer takes them; -1, the default: without end. A message
    // not taken in time is abandoned: the connection is reset, and send
    // gives 0 with the error flag set.
    void setSendTimeout(int milliseconds);
    // A descriptor that, once readable, ends every receive at once, also one
    // in the middle of a message, and every send that waits for the peer,
    // unless it was readable already when that send began: the stop of a
    // server, which still lets the answer to a running command go out. -1: none.
    void setStopFd(int stop);

private:
    bool fail();
    bool bindAddress(in_addr_t address, int port);
    // Waits until fd is ready for events; false with errno ETIMEDOUT past
    // the deadline (or -1: none), ECANCELED once stop (-1: none) is readable.
    bool awaitReady(short events, int stop, long long deadlineMs);
    long receiveSome(char* into, long want, long long deadlineMs);
    int refuseMessage(TShContainer* c, bool abandon);
    int abandonSend();

    int fd;
    sockaddr_in address;
    int error;
    int messageTimeoutMs;
    int sendTimeoutMs;
    int stopFd;
};

#endif
