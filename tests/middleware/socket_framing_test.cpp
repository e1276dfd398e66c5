// Messages over a real loopback connection: the bytes on the wire, the table
// of declared lengths, prefixes in pieces, peers that close or stall.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <thread>

#include "loopback.h"

using loopback::Container;
using loopback::prefix;
using loopback::writeRaw;

namespace {

// Tests Socket send and recv over a connected loopback Pair. A message goes out as a four-byte
// length, lowest byte first, followed by the text without a terminator. recv checks the declared
// length against the container's room, terminates the text, and returns the length, or 0 when it
// refuses or fails. Cases cover out-of-range lengths, prefixes that arrive in pieces, peers that
// close, stall or do not read, the message and send timeouts, and a stop descriptor that ends a
// blocked receive or send. Each case builds its own Pair, so a closed or reset connection never
// carries into the next case.
constexpr int kCapacity = 64;
// Five bytes of a container's capacity are not payload room: a 64-byte container takes at most 59
// characters, and a message of kLarge characters needs kLarge + 5.
constexpr int kRoom = kCapacity - 5;

// Flushes stdout first, so that buffered printf output reaches the capture before the capture
// ends.
std::string capturedStdout() {
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(SocketFraming, MessageTravelsAsLengthThenTextWithoutTerminator) {
    loopback::Pair pair;
    Container out(kCapacity);
    std::strcpy(out.text, "<COMMAND>x");
    out.length = 10;
    EXPECT_EQ(pair.client.send(&out), 1);
    // Closing the client's end lets readAll on the accepted side see the end of the stream and
    // return every byte that was sent.
    pair.client.unaccept();
    // 14 bytes arrive: the prefix for 10, then the ten characters, with no null sent.
    EXPECT_EQ(loopback::readAll(pair.accepted.get_fd()), std::string("\x0a\0\0\0<COMMAND>x", 14));
}

TEST(SocketFraming, ReceivedTextIsTerminatedAndReusesTheContainer) {
    loopback::Pair pair;
    Container out(kCapacity), in(kCapacity);
    // The longer message goes first, so the terminator of the short one must cut off the leftover
    // characters in the reused container.
    for (const char* text : {"a longer first message", "short"}) {
        std::strcpy(out.text, text);
        out.length = static_cast<int32_t>(std::strlen(text));
        ASSERT_EQ(pair.client.send(&out), 1);
        EXPECT_EQ(pair.accepted.recv(&in), out.length);
        EXPECT_STREQ(in.text, text);
    }
    EXPECT_EQ(pair.accepted.getError(), 0);
}

TEST(SocketFraming, DeclaredLengthsAgainstTheCapacity) {
    struct Case {
        const char* what;
        int32_t declared;
        int result;
        int error;
        std::string printed;
    };
    // Zero is an empty message without error. The room itself is accepted, and one more is refused
    // with the error flag set. Negative lengths are printed and refused without the flag.
    // INT32_MAX is refused like any length above the room.
    const Case cases[] = {
        {"zero", 0, 0, 0, ""},
        {"exactly the room", kRoom, kRoom, 0, ""},
        {"one above the room", kRoom + 1, 0, 1, ""},
        {"negative", -3, 0, 0, "Socket::recv(): received wrong count of byte, recsize = \n-3"},
        {"most negative", INT32_MIN, 0, 0, "Socket::recv(): received wrong count of byte, recsize = \n-2147483648"},
        {"largest", INT32_MAX, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loopback::Pair pair;
        Container in(kCapacity);
        // Text follows the prefix only when the declared length fits; otherwise only the prefix is
        // written.
        std::string text(c.declared > 0 && c.declared <= kRoom ? static_cast<size_t>(c.declared) : 0, 'x');
        writeRaw(pair.client.get_fd(), prefix(c.declared) + text);
        testing::internal::CaptureStdout();
        EXPECT_EQ(pair.accepted.recv(&in), c.result);
        EXPECT_EQ(capturedStdout(), c.printed);
        EXPECT_EQ(pair.accepted.getError(), c.error);
        // Each case leaves the text equal to what was sent and terminated at length, so a refused
        // message leaves an empty, terminated text.
        EXPECT_EQ(in.textOf(), text);
        EXPECT_EQ(in.text[in.length], '\0');
    }
}

TEST(SocketFraming, RefusedMessageEndsTheStreamInsteadOfReadingTextAsALength) {
    loopback::Pair pair;
    Container in(kCapacity);
    writeRaw(pair.client.get_fd(), prefix(kRoom + 1) + std::string(kRoom + 1, 'x'));
    EXPECT_EQ(pair.accepted.recv(&in), 0);
    // The second receive also gives 0 instead of taking the first four 'x' bytes as a new length.
    EXPECT_EQ(pair.accepted.recv(&in), 0);
    EXPECT_EQ(loopback::readAll(pair.client.get_fd()), "");  // the client sees the end of the connection
}

TEST(SocketFraming, PrefixInTwoPiecesIsOneMessage) {
    loopback::Pair pair;
    Container in(kCapacity);
    const std::string message = prefix(5) + "hello";
    // Two bytes of the prefix go first and the rest 50 ms later, so recv must wait for the whole
    // prefix rather than act on a short read.
    std::thread peer([&] {
        writeRaw(pair.client.get_fd(), message.substr(0, 2));
        sleepMs(50);
        writeRaw(pair.client.get_fd(), message.substr(2));
    });
    EXPECT_EQ(pair.accepted.recv(&in), 5);
    peer.join();
    EXPECT_STREQ(in.text, "hello");
    EXPECT_EQ(pair.accepted.getError(), 0);
}

TEST(SocketFraming, PeerClosingBeforeDuringAndAfterThePrefix) {
    struct Case {
        const char* what;
        std::string sent;
        int error;
    };
    // Closing with nothing sent or with half a prefix sets the error flag. Closing after a whole
    // prefix with only part of the text returns 0 without the flag. In every case the container is
    // left empty.
    const Case cases[] = {
        {"nothing sent", "", 1},
        {"half a prefix", prefix(10).substr(0, 2), 1},
        {"prefix and part of the text", prefix(10) + "abc", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loopback::Pair pair;
        Container in(kCapacity);
        writeRaw(pair.client.get_fd(), c.sent);
        pair.client.unaccept();
        EXPECT_EQ(pair.accepted.recv(&in), 0);
        EXPECT_EQ(pair.accepted.getError(), c.error);
        EXPECT_EQ(in.length, 0);
        EXPECT_STREQ(in.text, "");
    }
}

TEST(SocketFraming, StallInsideAMessageGivesUpButAnIdlePeerIsWaitedFor) {
    loopback::Pair pair;
    // The message timeout is 100 ms, but the peer waits 300 ms before its first byte and the
    // receive still succeeds, so the timeout applies only once a message has begun.
    pair.accepted.setMessageTimeout(100);
    Container in(kCapacity);
    std::thread idle([&] {
        sleepMs(300);
        writeRaw(pair.client.get_fd(), prefix(2) + "ok");
    });
    EXPECT_EQ(pair.accepted.recv(&in), 2);
    idle.join();

    // The prefix announces 10 characters but only 3 follow, so recv gives up at the timeout,
    // prints the status and ETIMEDOUT, and sets the error flag.
    writeRaw(pair.client.get_fd(), prefix(10) + "abc");
    testing::internal::CaptureStdout();
    EXPECT_EQ(pair.accepted.recv(&in), 0);
    EXPECT_EQ(capturedStdout(), "status == -1   errno == " + std::to_string(ETIMEDOUT) + "  in Socket::recv\n");
    EXPECT_EQ(pair.accepted.getError(), 1);
    EXPECT_EQ(in.length, 0);

    loopback::Pair other;
    other.accepted.setMessageTimeout(100);
    // Three of the four prefix bytes: a stall inside the prefix also ends at the timeout with the
    // error flag set.
    writeRaw(other.client.get_fd(), prefix(10).substr(0, 3));
    EXPECT_EQ(other.accepted.recv(&in), 0);
    EXPECT_EQ(other.accepted.getError(), 1);
}

// The stop of a server ends a receive at once wherever the message stands,
// long before its timeout (which would say so on standard output).
TEST(SocketFraming, TheStopEndsAReceiveInTheMiddleOfAMessage) {
    for (const std::string& sent : {prefix(10).substr(0, 2), prefix(10) + "abc"}) {
        SCOPED_TRACE(sent.size());
        loopback::Pair pair;
        // The 30-second timeout cannot run out during the test, so only the stop can end this
        // receive; the empty output confirms that the timeout path was not taken.
        pair.accepted.setMessageTimeout(30000);
        int stop[2];
        // The pipe's read end is the stop descriptor; writing one byte to the other end is what
        // stops the receive.
        ASSERT_EQ(pipe(stop), 0);
        pair.accepted.setStopFd(stop[0]);
        writeRaw(pair.client.get_fd(), sent);
        std::thread stopper([&] {
            sleepMs(50);
            EXPECT_EQ(write(stop[1], "x", 1), 1);
        });
        Container in(kCapacity);
        testing::internal::CaptureStdout();
        EXPECT_EQ(pair.accepted.recv(&in), 0);
        EXPECT_EQ(capturedStdout(), "");
        stopper.join();
        EXPECT_EQ(pair.accepted.getError(), 1);
        EXPECT_EQ(in.length, 0);
        close(stop[0]);
        close(stop[1]);
    }
}

// A message larger than a loopback connection buffers, to a peer that does
// not read: abandoned at the send's timeout, and at a stop that comes while
// it waits, the connection reset; a stop that was there before the send
// began lets it go out whole to a peer that reads.
TEST(SocketFraming, ASendThePeerDoesNotTakeEndsAtItsTimeoutOrAtTheStop) {
    constexpr int kLarge = 8 << 20;
    // Five bytes beyond the payload, as every container needs.
    Container out(kLarge + 5);
    std::memset(out.text, 'x', kLarge);
    out.length = kLarge;
    // Reads until the connection ends; true only when it ends in ECONNRESET rather than a clean
    // end of stream.
    const auto resetSeen = [](int fd) {
        char chunk[4096];
        ssize_t got;
        while ((got = ::recv(fd, chunk, sizeof chunk, 0)) > 0) {
        }
        return got < 0 && errno == ECONNRESET;
    };
    {
        loopback::Pair pair;
        // The client never reads, so the send stalls and is abandoned after 100 ms with 0 and the
        // error flag; closing then resets the connection.
        pair.accepted.setSendTimeout(100);
        EXPECT_EQ(pair.accepted.send(&out), 0);
        EXPECT_EQ(pair.accepted.getError(), 1);
        pair.accepted.unaccept();
        EXPECT_TRUE(resetSeen(pair.client.get_fd()));
    }
    int stop[2];
    // One pipe serves the last two blocks. The byte written in the second block is the stop
    // already present when the third block's send begins.
    ASSERT_EQ(pipe(stop), 0);
    {
        loopback::Pair pair;
        pair.accepted.setStopFd(stop[0]);
        std::thread stopper([&] {
            sleepMs(50);
            EXPECT_EQ(write(stop[1], "x", 1), 1);
        });
        testing::internal::CaptureStdout();
        EXPECT_EQ(pair.accepted.send(&out), 0);
        EXPECT_EQ(capturedStdout(), "");
        stopper.join();
        pair.accepted.unaccept();
        EXPECT_TRUE(resetSeen(pair.client.get_fd()));
    }
    {
        loopback::Pair pair;
        pair.accepted.setStopFd(stop[0]);
        size_t received = 0;
        // The reader drains the client while the send runs, so the whole message can go out; it
        // receives the prefix plus kLarge characters.
        std::thread reader([&] { received = loopback::readAll(pair.client.get_fd()).size(); });
        EXPECT_EQ(pair.accepted.send(&out), 1);
        pair.accepted.unaccept();
        reader.join();
        EXPECT_EQ(received, static_cast<size_t>(kLarge) + 4);
    }
    close(stop[0]);
    close(stop[1]);
}

TEST(SocketFraming, SendingToAClosedPeerFailsWithoutKillingTheProcess) {
    loopback::Pair pair;
    Container out(kCapacity);
    out.length = 3;
    pair.client.unaccept();
    testing::internal::CaptureStdout();
    int sent = 1;
    // A send to the closed peer may still succeed until the close is seen, so it is retried every
    // 5 ms, at most 100 times. It must end in one "send error" line with the test process still
    // running.
    for (int attempt = 0; attempt < 100 && sent == 1; ++attempt, sleepMs(5)) sent = pair.accepted.send(&out);
    EXPECT_EQ(capturedStdout(), "send error\n");
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(pair.accepted.getError(), 1);
}

TEST(SocketFraming, SendRefusesPayloadLengthsOutsideTheContainer) {
    // -1, one past the room, and INT32_MAX are refused before anything is written, so the peer
    // reads nothing.
    for (int32_t length : {-1, kRoom + 1, INT32_MAX}) {
        SCOPED_TRACE(length);
        loopback::Pair pair;
        Container out(kCapacity);
        out.length = length;
        EXPECT_EQ(pair.client.send(&out), 0);
        EXPECT_EQ(pair.client.getError(), 1);
        pair.client.unaccept();
        EXPECT_EQ(loopback::readAll(pair.accepted.get_fd()), "");
    }
}

TEST(SocketFraming, ContainerWithoutBufferIsNeverWritten) {
    // None of 0, 4 (less than the five reserved bytes) or -1 gives a buffer. recv refuses even a
    // waiting zero-length message, and send refuses too.
    for (int size : {0, 4, -1}) {
        Container none(size);
        EXPECT_EQ(none.raw, nullptr);
        EXPECT_EQ(none.capacity, 0);
        loopback::Pair pair;
        writeRaw(pair.client.get_fd(), prefix(0));
        EXPECT_EQ(pair.accepted.recv(&none), 0);
        EXPECT_EQ(pair.accepted.send(&none), 0);
        EXPECT_EQ(pair.accepted.getError(), 1);
    }
}

}  // namespace
