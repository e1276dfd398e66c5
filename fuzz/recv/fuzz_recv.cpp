// Arbitrary bytes from a peer over a loopback connection: the first byte
// chooses the receiving container's capacity, the rest is what the peer
// sends before it resets the connection. Every receive must stay inside the
// container and report a length that it holds.
#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "sordane/socket.h"

namespace {

constexpr int kReceivesPerInput = 64;
// A connect that waits for a retransmit (the first comes after a second) is
// given up and tried again, for at most half of libFuzzer's time limit of an
// input (scripts/fuzz gives 10 s): past it the loopback counts as broken.
constexpr int kConnectTryMs = 1000;
constexpr int kConnectingMs = 5000;
constexpr int kConnectPauseMs = 10;

Socket* listener = nullptr;
int port = -1;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "%s: %s\n", what, std::strerror(errno));
    std::abort();
}

void sendAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) fault("peer could not send");
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// The peer resets the connection rather than closing it: hundreds of
// thousands of connections a run would otherwise use up the ports in their
// wait state. What it sent before stays readable; then the receive fails.
void resetConnection(Socket& peer) {
    linger reset = {1, 0};
    setsockopt(peer.get_fd(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    peer.unaccept();
}

// Connects fd to the listener within timeoutMs: a blocking connect on a busy
// loopback waits for the kernel's retransmits, far past libFuzzer's time
// limit. The descriptor is left blocking again.
bool connectWithin(int fd, int timeoutMs) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return false;
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd writable = {fd, POLLOUT, 0};
        int failure = 0;
        socklen_t size = sizeof failure;
        connected = poll(&writable, 1, timeoutMs) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &size) == 0 &&
                    failure == 0;
    }
    return fcntl(fd, F_SETFL, flags) == 0 && connected;
}

// The port of fd's own end of its connection, or of the other end.
int portOf(int fd, bool otherEnd) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    const int got = otherEnd ? getpeername(fd, reinterpret_cast<sockaddr*>(&address), &size)
                             : getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    return got == 0 ? ntohs(address.sin_port) : -1;
}

// Connects a new peer and accepts it into accepted. A machine short of ports
// or slow to connect for a moment (other programs use loopback too) is given
// tries for kConnectingMs before the run counts as broken. A connection of a
// try given up, in this input or an earlier one, may still wait to be
// accepted before the peer's: it is passed over.
std::unique_ptr<Socket> connectPeer(Socket* accepted) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kConnectingMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) fault("no connection");
        auto peer = std::make_unique<Socket>();
        if (!peer->create() ||
            !connectWithin(peer->get_fd(), static_cast<int>(std::min<long long>(left, kConnectTryMs)))) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kConnectPauseMs));
            continue;
        }
        const int own = portOf(peer->get_fd(), false);
        for (;;) {
            if (!listener->accept(accepted)) fault("not accepted");
            if (portOf(accepted->get_fd(), true) == own) return peer;
            accepted->unaccept();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The receive's own texts would only fill the log.
    int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, 1) < 0) fault("no /dev/null");
    close(null);
    listener = new Socket;
    if (!listener->create() || !listener->bind("127.0.0.1", 0) || !listener->listen()) fault("no listener");
    port = listener->get_port();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int capacity = 5 + data[0];
    Socket accepted;
    std::unique_ptr<Socket> peer = connectPeer(&accepted);
    sendAll(peer->get_fd(), data + 1, size - 1);
    resetConnection(*peer);

    TShContainer c;
    allocShContainer(&c, capacity);
    for (int i = 0; i < kReceivesPerInput && !accepted.getError(); ++i) {
        const int got = accepted.recv(&c);
        if (got < 0 || got > capacity - 5 || got != c.length || c.text[got] != '\0') fault("receive out of bounds");
    }
    releaseShContainer(&c);
    return 0;
}
