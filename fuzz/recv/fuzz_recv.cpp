// Arbitrary bytes from a peer over a loopback connection: the first byte
// chooses the receiving container's capacity, the rest is what the peer
// sends before it resets the connection. Every receive must stay inside the
// container and report a length that it holds.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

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
constexpr int kConnectAttempts = 100;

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

// Connects a new peer; a machine short of ports for a moment (other programs
// use loopback too) is given a few tries before the run counts as broken.
std::unique_ptr<Socket> connectPeer() {
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        auto peer = std::make_unique<Socket>();
        if (peer->create() && peer->connect("127.0.0.1", port)) return peer;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    fault("no connection");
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
    std::unique_ptr<Socket> peer = connectPeer();
    Socket accepted;
    if (!listener->accept(&accepted)) fault("not accepted");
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
