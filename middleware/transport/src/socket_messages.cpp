// Framing of one message: the payload length as four little-endian bytes,
// then the text. Lengths are decoded byte by byte, never in the host's order,
// and checked against the container before a byte of text is read.
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "sordane/socket.h"
#include "texts.h"

namespace {

constexpr int kPrefixBytes = 4;
constexpr long long kNoDeadline = -1;

void encodeLength(int32_t n, char* into) {
    uint32_t bits = static_cast<uint32_t>(n);
    for (int i = 0; i < kPrefixBytes; ++i) into[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
}

int32_t decodeLength(const unsigned char* from) {
    uint32_t bits = 0;
    for (int i = 0; i < kPrefixBytes; ++i) bits |= static_cast<uint32_t>(from[i]) << (8 * i);
    // Two's complement, spelled out so that it does not rest on the compiler.
    return bits <= INT32_MAX ? static_cast<int32_t>(bits) : -static_cast<int32_t>(~bits) - 1;
}

// A receive given up while the peer may still be sending: the stream is left
// at an unknown place.
bool leftMidway(int cause) { return cause == ETIMEDOUT || cause == ECANCELED; }

long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool isReadable(int fd) {
    pollfd watched = {fd, POLLIN, 0};
    return fd >= 0 && poll(&watched, 1, 0) > 0;
}

}  // namespace

bool Socket::awaitReady(short events, int stop, long long deadlineMs) {
    for (;;) {
        int waitMs = -1;
        if (deadlineMs != kNoDeadline) {
            const long long left = deadlineMs - nowMs();
            if (left <= 0) {
                errno = ETIMEDOUT;
                return false;
            }
            waitMs = static_cast<int>(left);
        }
        // A negative descriptor is not watched.
        pollfd ready[] = {{fd, events, 0}, {stop, POLLIN, 0}};
        const int status = poll(ready, 2, waitMs);
        if (status < 0 && errno != EINTR) return false;
        if (status <= 0) continue;
        if (ready[1].revents != 0) {
            errno = ECANCELED;
            return false;
        }
        return true;
    }
}

// One send call for the whole frame, unless the send has a deadline or a
// stop to watch: then as many calls as the peer takes, each without waiting,
// and between them a wait for room.
int Socket::send(TShContainer* c) {
    if (!isShContainerReady(c) || c->length < 0 || c->length > getShContainerRoom(c)) {
        error = 1;
        return 0;
    }
    encodeLength(c->length, c->raw);
    const long total = c->length + kPrefixBytes;
    const bool bounded = sendTimeoutMs >= 0 || stopFd >= 0;
    const long long deadline = sendTimeoutMs >= 0 ? nowMs() + sendTimeoutMs : kNoDeadline;
    const int stop = isReadable(stopFd) ? -1 : stopFd;
    for (long sent = 0;;) {
        const long n =
            ::send(fd, c->raw + sent, static_cast<size_t>(total - sent), MSG_NOSIGNAL | (bounded ? MSG_DONTWAIT : 0));
        if (n < 0 && errno == EINTR) continue;
        const bool full = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        if (n < 0 && !full) {
            std::fputs(SordaneTexts::kSendError, stdout);
            error = 1;
            return 0;
        }
        if (!bounded) return n == total ? 1 : 0;
        if (n > 0) sent += n;
        if (sent == total) return 1;
        if (!awaitReady(POLLOUT, stop, deadline)) return abandonSend();
    }
}

// A message the peer did not take in time, or that the stop cut short: the
// stream is left at an unknown place, so nothing more goes over it, and the
// connection is reset when it is closed, so that neither the peer waits for
// the rest nor the system holds it to send.
int Socket::abandonSend() {
    const linger reset{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    shutdown(fd, SHUT_RDWR);
    error = 1;
    return 0;
}

// Receives up to want bytes as ::recv does; with a deadline (kNoDeadline: none)
// a wait beyond it gives -1 with errno ETIMEDOUT, and the stop gives -1 with
// errno ECANCELED, even when bytes are there.
long Socket::receiveSome(char* into, long want, long long deadlineMs) {
    for (;;) {
        if ((deadlineMs != kNoDeadline || stopFd >= 0) && !awaitReady(POLLIN, stopFd, deadlineMs)) return -1;
        long got = ::recv(fd, into, static_cast<size_t>(want), 0);
        if (got >= 0 || errno != EINTR) return got;
    }
}

// Ends a receive that brought no message. A stream left at an unknown place
// (text refused unread, or stalled) is shut down so that no later receive
// takes text for a length prefix; the descriptor stays for unaccept.
int Socket::refuseMessage(TShContainer* c, bool abandon) {
    if (abandon) shutdown(fd, SHUT_RDWR);
    c->length = 0;
    c->text[0] = '\0';
    return 0;
}

int Socket::recv(TShContainer* c) {
    if (!isShContainerReady(c)) {
        error = 1;
        if (c) c->length = 0;
        return 0;
    }
    // The prefix may come in pieces; only its first byte is waited for without end.
    unsigned char prefix[kPrefixBytes];
    long long deadline = kNoDeadline;
    for (long have = 0; have < kPrefixBytes;) {
        long got = receiveSome(reinterpret_cast<char*>(prefix) + have, kPrefixBytes - have, deadline);
        if (got <= 0) {
            error = 1;
            return refuseMessage(c, got < 0 && leftMidway(errno));
        }
        if (deadline == kNoDeadline) deadline = nowMs() + messageTimeoutMs;
        have += got;
    }
    const int32_t declared = decodeLength(prefix);
    c->text[0] = '\0';
    if (declared > getShContainerRoom(c)) {
        error = 1;
        return refuseMessage(c, true);
    }
    for (int32_t have = 0; have < declared;) {
        long got = receiveSome(c->text + have, declared - have, deadline);
        if (got < 0) {
            const int cause = errno;
            if (cause != ECANCELED) std::printf(SordaneTexts::kRecvErrorFormat, cause);
            error = 1;
            return refuseMessage(c, leftMidway(cause));
        }
        if (got == 0) return refuseMessage(c, false);  // the peer closed mid-message
        have += static_cast<int32_t>(got);
    }
    if (declared < 0) {
        std::printf(SordaneTexts::kWrongCountFormat, declared);
        return refuseMessage(c, false);
    }
    c->text[declared] = '\0';
    c->length = declared;
    return declared;
}
