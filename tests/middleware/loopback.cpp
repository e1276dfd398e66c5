#include "loopback.h"

#include <sys/socket.h>

#include <stdexcept>

namespace loopback {

Listener::Listener() {
    if (!socket.create() || !socket.bind("127.0.0.1", 0) || !socket.listen())
        throw std::runtime_error("no loopback listener");
    port = socket.get_port();
}

Pair::Pair() {
    if (!client.create() || !client.connect("127.0.0.1", listener.port) || !listener.socket.accept(&accepted))
        throw std::runtime_error("no loopback connection");
}

void writeRaw(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error here instead of a SIGPIPE.
        ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) throw std::runtime_error("raw write failed");
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

std::string prefix(int32_t length) {
    // The cast keeps negative lengths: -5 becomes 0xFFFFFFFB, sent as bytes FB FF FF FF.
    uint32_t bits = static_cast<uint32_t>(length);
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xff);
    return bytes;
}

std::string readAll(int fd) {
    std::string all;
    char chunk[4096];
    for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;) all.append(chunk, static_cast<size_t>(n));
    return all;
}

}  // namespace loopback
