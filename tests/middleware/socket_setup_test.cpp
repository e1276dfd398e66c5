// Setting connections up: ports, addresses, accepting, resolving, and what
// the descriptors carry.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "loopback.h"

namespace {

// Tests Socket setup on its own. Descriptors are close-on-exec. Ports outside 0 to 65535 and
// addresses that are not numeric IPv4 are refused with the error flag set, and operations without
// a descriptor fail. A failed accept marks only the listener, and unaccept leaves a slot ready for
// the next accept. The name table is indexed by the com layer value. closeOnExec reads the
// descriptor flags with fcntl.
bool closeOnExec(int fd) { return (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0; }

TEST(SocketSetup, DescriptorsAreCloseOnExec) {
    loopback::Pair pair;
    EXPECT_TRUE(closeOnExec(pair.listener.socket.get_fd()));
    EXPECT_TRUE(closeOnExec(pair.client.get_fd()));
    EXPECT_TRUE(closeOnExec(pair.accepted.get_fd()));
}

TEST(SocketSetup, PortsOutsideSixteenBitsAreRefusedNotCut) {
    // 65536 + 8080 would become 8080 if cut to 16 bits; it is refused instead, and the port stays
    // 0 on the created socket.
    for (int port : {-1, 65536, 65536 + 8080}) {
        SCOPED_TRACE(port);
        Socket socket;
        ASSERT_TRUE(socket.create());
        EXPECT_FALSE(socket.bind("127.0.0.1", port));
        EXPECT_FALSE(socket.bind(port));
        EXPECT_FALSE(socket.connect("127.0.0.1", port));
        EXPECT_EQ(socket.getError(), 1);
        EXPECT_EQ(socket.get_port(), 0);
    }
}

TEST(SocketSetup, AddressMustBeNumericIPv4) {
    // A name that needs lookup, an IPv6 literal, an octet above 255 and the empty string.
    for (const char* address : {"localhost", "::1", "127.0.0.256", ""}) {
        SCOPED_TRACE(address);
        Socket socket;
        ASSERT_TRUE(socket.create());
        EXPECT_FALSE(socket.bind(address, 0));
        EXPECT_EQ(socket.getError(), 1);
    }
}

TEST(SocketSetup, OperationsWithoutDescriptorFail) {
    Socket socket;
    EXPECT_FALSE(socket.is_valid());
    EXPECT_FALSE(socket.bind(0));
    EXPECT_FALSE(socket.listen());
    EXPECT_FALSE(socket.connect("127.0.0.1", 1));
    EXPECT_EQ(socket.getError(), 1);
    // The port is -1 without a descriptor, while a created but unbound socket gives 0, as the port
    // test shows.
    EXPECT_EQ(socket.get_port(), -1);
}

TEST(SocketSetup, FailedAcceptMarksTheListenerNotTheConnection) {
    Socket notListening, connection;
    ASSERT_TRUE(notListening.create());
    EXPECT_FALSE(notListening.accept(&connection));
    EXPECT_EQ(notListening.getError(), 1);
    EXPECT_EQ(connection.getError(), 0);
    EXPECT_EQ(connection.get_fd(), -1);
    EXPECT_FALSE(connection.is_valid());
}

TEST(SocketSetup, UnresolvedHostIsSaidWithoutNewline) {
    Socket socket;
    ASSERT_TRUE(socket.create());
    testing::internal::CaptureStdout();
    // The empty host cannot be resolved. The message has no newline, so the flush is needed before
    // the capture is read.
    EXPECT_FALSE(socket.connect("", 80));
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Couldn't resolve host");
    EXPECT_EQ(socket.getError(), 1);
}

TEST(SocketSetup, UnacceptLeavesTheSlotConnectionReadyForTheNext) {
    loopback::Listener listener;
    Socket slot;
    // One slot Socket takes an accept in each of two rounds: unaccept sets its descriptor to -1,
    // and the next accept succeeds on it again.
    for (int round = 0; round < 2; ++round) {
        Socket client;
        ASSERT_TRUE(client.create());
        ASSERT_TRUE(client.connect("127.0.0.1", listener.port));
        ASSERT_TRUE(listener.socket.accept(&slot));
        EXPECT_TRUE(slot.is_valid());
        slot.unaccept();
        EXPECT_FALSE(slot.is_valid());
        EXPECT_EQ(slot.get_fd(), -1);
    }
}

TEST(SocketSetup, ComLayerNamesByValue) {
    EXPECT_STREQ(comLayerTypeNames[TCPIP], "TCPIP");
    EXPECT_STREQ(comLayerTypeNames[IPC], "IPC");
}

}  // namespace
