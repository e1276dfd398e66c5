// Names from clients, and what of them veskd prints: a name that could pass
// for another or drive a terminal is refused, and whatever reaches veskd's
// own streams, from its messages or its tools, is printable ASCII.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "program.h"
#include "service_fixture.h"
#include "slot_command.h"

using running::errorReply;
using running::okReply;

namespace {

const char* const kCopy = "%s %s %s; cp \"$2\" \"$3\"";

TEST(VeskdNames, ControlsFormatCharactersAndBrokenUtf8AreRefused) {
    harness::TempDir dir;
    Service service(writePlugins(dir, {{"PML_COMPILE", kCopy, 3}}));
    const std::vector<std::string> refused = {"a\xc2\x85",     "\xc2\x9b", "a\x9b",        "ab\342\200\256cod",
                                              "a\xe2\x80\xa8", "\xc0\xaf", "a\xed\xa0\x80"};
    running::Client stranger(service.port());
    auto alice = service.login("alice");
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(stranger.exchange("LOGIN_CLIENT", {name.c_str()}), errorReply("PMLE_PARAM_UNKNOWN"));
        EXPECT_EQ(alice->exchange("PML_COMPILE", {name.c_str(), "o", "text"}), errorReply("PMLE_PARAM_UNKNOWN"));
        EXPECT_EQ(alice->exchange("PML_COMPILE", {"s", name.c_str(), "text"}), errorReply("PMLE_PARAM_UNKNOWN"));
    }
    EXPECT_EQ(alice->exchange("PML_COMPILE", {"caf\xc3\xa9.vesk", "\xe6\xa8\xa1.xml", "text"}),
              okReply({"\xe6\xa8\xa1.xml", "text"}));
}

// The shortest forms at the lower bounds of three and four bytes are names;
// the same lengths one character lower, overlong ('/' among them), are not.
TEST(VeskdNames, OverlongUtf8IsRefusedAndTheShortestFormsAtTheBoundsAreTaken) {
    harness::TempDir dir;
    Service service(writePlugins(dir, {{"PML_COMPILE", kCopy, 3}}));
    for (const char* overlong : {"\xe0\x80\xaf", "\xf0\x80\x80\xaf", "\xe0\x9f\xbf", "\xf0\x8f\xbf\xbf"}) {
        SCOPED_TRACE(overlong);
        running::Client client(service.port());
        EXPECT_EQ(client.exchange("LOGIN_CLIENT", {overlong}), errorReply("PMLE_PARAM_UNKNOWN"));
    }
    for (const char* shortest : {"\xe0\xa0\x80", "\xf0\x90\x80\x80"}) {
        SCOPED_TRACE(shortest);
        EXPECT_EQ(service.login(shortest)->exchange("PML_COMPILE", {"s", "o", "text"}), okReply({"o", "text"}));
    }
}

TEST(VeskdNames, WhatReachesVeskdsStreamsIsPrintableAscii) {
    harness::TempDir dir;
    Service service(writePlugins(
        dir, {{"PML_COMPILE", kCopy, 3}, {"PML_SIMULATOR", "%s %s; printf '\\233[2J\\342\\200\\256\\n' >&2", 1}}));
    {
        auto client = service.login("alice");
        EXPECT_EQ(client->exchange("PML_COMPILE", {"s", "o", "text"}), okReply({"o", "text"}));
        // A directory where the source is saved: refused, and the path printed.
        ASSERT_EQ(mkdir(service.data("alice/caf\xc3\xa9.vesk").c_str(), 0700), 0);
        EXPECT_EQ(client->exchange("PML_COMPILE", {"caf\xc3\xa9.vesk", "o", "text"}), errorReply("PMLE_NO_SRC_FILE"));
        EXPECT_EQ(client->exchange("PML_SIMULATOR", {"out"}), errorReply("No output of program! Wrong input file?"));
    }
    service.process().signal(SIGTERM);
    ASSERT_EQ(service.process().wait(10000), 0);
    const std::string errors = service.process().errors();
    EXPECT_NE(errors.find("Error while reading file alice/caf\\xc3\\xa9.vesk"), std::string::npos) << errors;
    EXPECT_NE(errors.find("\\x9b[2J\\xe2\\x80\\xae\n"), std::string::npos) << errors;
    for (char c : errors + service.process().rest()) EXPECT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << int(c);
}

}  // namespace
