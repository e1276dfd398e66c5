#ifndef MIDDLEWARE_TEST_LOOPBACK_H
#define MIDDLEWARE_TEST_LOOPBACK_H
// Connections over 127.0.0.1 on ports the system chose, and what the tests
// need to play a peer that sends arbitrary bytes.
#include <string>
#include <string_view>

#include "sordane/container.h"
#include "sordane/socket.h"

namespace loopback {

// A listener on 127.0.0.1 with a port the system chose.
struct Listener {
    Socket socket;
    int port = -1;
    Listener();
};

// A client connected to a listener of its own, and the connection that the
// listener accepted for it.
struct Pair {
    Listener listener;
    Socket client;
    Socket accepted;
    Pair();
};

// Writes bytes on a descriptor, all of them.
void writeRaw(int fd, std::string_view bytes);
// The four prefix bytes of a declared length, little-endian.
std::string prefix(int32_t length);
// Everything the peer of fd sends until it closes.
std::string readAll(int fd);

// A container that frees itself.
struct Container : TShContainer {
    explicit Container(int size) { allocShContainer(this, size); }
    ~Container() { releaseShContainer(this); }
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    std::string textOf() const { return std::string(text, static_cast<size_t>(length)); }
};

}  // namespace loopback

#endif
