/*
 * Sets up and tears down IPv4 TCP connections: create makes a close-on-exec socket with address
 * reuse, a server then binds, listens and accepts into another Socket, and a client connects by
 * resolving a host name. Each failure sets the error flag through fail; nothing here clears it,
 * and fd -1 means no descriptor.
 */
#include "sordane/socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "texts.h"

namespace {

bool portFits(int port) { return port >= 0 && port <= 65535; }

}  // namespace

Socket::Socket()
    : fd(-1), address{}, error(0), messageTimeoutMs(kDefaultMessageTimeoutMs), sendTimeoutMs(-1), stopFd(-1) {}

// Closes only a descriptor still held; after unaccept fd is -1, so nothing is closed twice.
Socket::~Socket() {
    if (is_valid()) close(fd);
}

bool Socket::fail() {
    error = 1;
    return false;
}

bool Socket::create() {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        fd = -1;
        return fail();
    }
    int reuse = 1;
    // A failed option leaves the descriptor open and is_valid true, though create reports failure.
    if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0) return fail();
    return true;
}

bool Socket::bind(int port) { return bindAddress(htonl(INADDR_ANY), port); }

bool Socket::bind(const char* text, int port) {
    in_addr parsed{};
    if (!text || inet_pton(AF_INET, text, &parsed) != 1) return fail();
    return bindAddress(parsed.s_addr, port);
}

bool Socket::bindAddress(in_addr_t where, int port) {
    // create must come first; the port check keeps the 16-bit cast from wrapping, as 70000 would
    // become 4464.
    if (!is_valid() || !portFits(port)) return fail();
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = where;
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return fail();
    return true;
}

bool Socket::listen() {
    if (!is_valid() || ::listen(fd, kListenBacklog) != 0) return fail();
    return true;
}

bool Socket::accept(COMLAYER* connection) {
    Socket* into = dynamic_cast<Socket*>(connection);
    // A connection of another layer fails before accept4 is called.
    if (!into) return fail();
    int got;
    do got = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    while (got < 0 && errno == EINTR);
    // -1 on failure, so the connection reads as invalid.
    into->fd = got < 0 ? -1 : got;
    if (got < 0) return fail();
    return true;
}

bool Socket::connect(const char* host, int port) {
    if (!is_valid() || !portFits(port)) return fail();
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // Only the first IPv4 result is used, with the caller's port.
    if (!host || getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) {
        std::fputs(SordaneTexts::kUnresolvedHost, stdout);
        return fail();
    }
    address.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return fail();
    return true;
}

bool Socket::is_valid() { return fd != -1; }

int Socket::getError() { return error; }

void Socket::unaccept() {
    if (is_valid()) close(fd);
    fd = -1;
}

int Socket::get_fd() { return fd; }

int Socket::get_port() {
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    // After bind(0) this gives the port the system chose.
    if (!is_valid() || getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size) != 0) return -1;
    return ntohs(bound.sin_port);
}

void Socket::setMessageTimeout(int milliseconds) { messageTimeoutMs = milliseconds; }

void Socket::setSendTimeout(int milliseconds) { sendTimeoutMs = milliseconds; }

void Socket::setStopFd(int stop) { stopFd = stop; }
