// The version check, login and logout, called on a slot as the host's
// session calls them: their replies, results and what they change.
#include <gtest/gtest.h>

#include <string>

#include "halvenor/session_handlers.h"
#include "halvenor/vocabulary.h"
#include "slot_command.h"

using running::errorReply;
using running::okReply;

namespace {

// Exercises the version check, login and logout handlers by writing a command into one of the
// server's client slots and calling the handler directly with a reply box, then comparing the
// reply document, the slot's ID and the server's user table. Each handler returns 1 when it
// accepts the command and 0 when it refuses it, and in both cases a reply is written. The fixture
// fills the command tables before each test and empties them after. It also sets the download
// address that the version error quotes. The last test shows that with empty tables every handler
// returns -1 and writes nothing, and a login made then is not kept.
const char* const kWrongCount = "Wrong number of command's parameters. Try help.";
const char* const kLoggedIn =
    "Login error. No another sessions for this user ID is possible.\nChange the user name in \"config.xml\" file!";
const char* const kNotRegistered = "User isn't registred!";

class SessionHandlers : public testing::Test {
protected:
    // The address must be set here because the version error reply quotes it, as ClientVersion
    // checks; initPMLCmds fills the tables without which the handlers give -1 and no reply.
    void SetUp() override {
        setPMLDownloadAddress("http://vesk.example/client");
        initPMLCmds();
    }
    // Empties the tables and clears the address again so that no test starts from another's state.
    void TearDown() override {
        cleanPMLCmds();
        setPMLDownloadAddress("");
    }

    using Handler = int (*)(MiddleWareServer*, TShContainer*, ClientSocket*);
    // Runs handler on slot i with the command's parameters; its result and reply.
    int call(Handler handler, int i, _TPMLCmds cmd, const std::vector<std::string>& params) {
        // put makes the slot's parameter pointers point into command's own strings, so they stay
        // valid during the handler call and until the next call.
        command.put(server.slots[static_cast<size_t>(i)].get(), cmd, params);
        // A length of zero reads back as no reply, so a handler that writes nothing is not
        // mistaken for the previous call's reply.
        reply.length = 0;
        return handler(&server, &reply, server.slots[static_cast<size_t>(i)].get());
    }
    const char* idOf(int i) { return server.slots[static_cast<size_t>(i)]->getClient_ID(); }

    MiddleWareServer server{"127.0.0.1", 0, 0, 2, TCPIP, nullptr};
    SlotCommand command;
    ReplyBox reply;
};

// The result is 1 for the accepted version "0.2" and 0 for "0.1"; both cases write a reply.
TEST_F(SessionHandlers, ClientVersion) {
    EXPECT_EQ(call(checkClientVersion, 0, PML_CHECK_CLIENT_VERSION, {"0.2"}), 1);
    EXPECT_EQ(reply.read(), okReply());
    EXPECT_EQ(call(checkClientVersion, 0, PML_CHECK_CLIENT_VERSION, {"0.1"}), 0);
    EXPECT_EQ(reply.read(), errorReply("Wrong client version.\nDownload the newest one from the URL "
                                       "http://vesk.example/client."));
    // No parameter and two parameters get the same count error, even when the two are a valid
    // version, so the count is checked before the version.
    for (const std::vector<std::string>& params : {std::vector<std::string>{}, {"0.2", "0.2"}}) {
        EXPECT_EQ(call(checkClientVersion, 0, PML_CHECK_CLIENT_VERSION, params), 0);
        EXPECT_EQ(reply.read(), errorReply(kWrongCount));
    }
}

TEST_F(SessionHandlers, LoginRegistersTheUserAsTheSlotsID) {
    EXPECT_EQ(call(doLogin, 0, LOGIN_CLIENT, {"alice"}), 1);
    EXPECT_EQ(reply.read(), okReply());
    EXPECT_STREQ(idOf(0), "alice");
    EXPECT_TRUE(server.users->isUser("alice"));

    // A user may hold only one slot: the second slot is refused and keeps no ID.
    EXPECT_EQ(call(doLogin, 1, LOGIN_CLIENT, {"alice"}), 0);  // another slot, the same user
    EXPECT_EQ(reply.read(), errorReply(kLoggedIn));
    EXPECT_EQ(idOf(1), nullptr);
    // A slot that already has a user cannot log in again under a new name; it gets the same text
    // as the duplicate user, and the refused name is not registered.
    EXPECT_EQ(call(doLogin, 0, LOGIN_CLIENT, {"bob"}), 0);  // the same slot again
    EXPECT_EQ(reply.read(), errorReply(kLoggedIn));
    EXPECT_STREQ(idOf(0), "alice");
    EXPECT_FALSE(server.users->isUser("bob"));

    // Count errors are checked on slot 1, which still has no user after the refusal above.
    EXPECT_EQ(call(doLogin, 1, LOGIN_CLIENT, {}), 0);
    EXPECT_EQ(reply.read(), errorReply(kWrongCount));
    EXPECT_EQ(call(doLogin, 1, LOGIN_CLIENT, {"bob", "carol"}), 0);
    EXPECT_EQ(reply.read(), errorReply(kWrongCount));
}

// The ID names the user's directory: one that is no plain name is refused
// at the login, and nobody is registered.
TEST_F(SessionHandlers, LoginRefusesAnIDThatIsNotAPlainName) {
    // Refused IDs: a dot, a parent reference with a slash, the empty name, a name with a slash,
    // and 65 characters. 64 characters is accepted below, so the limit lies between the two.
    for (const std::string& id :
         {std::string("."), std::string("../x"), std::string(""), std::string("a/b"), std::string(65, 'n')}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(call(doLogin, 0, LOGIN_CLIENT, {id}), 0);
        // The refusal carries the bare code name as its text.
        EXPECT_EQ(reply.read(), errorReply("PMLE_PARAM_UNKNOWN"));
        EXPECT_EQ(idOf(0), nullptr);
        EXPECT_FALSE(server.users->isUser(id.c_str()));
    }
    EXPECT_EQ(call(doLogin, 0, LOGIN_CLIENT, {std::string(64, 'n')}), 1);
}

TEST_F(SessionHandlers, LoginToAFullUserTable) {
    // ASSERT, because the refusal below only follows from these two users being in the table.
    ASSERT_EQ(call(doLogin, 0, LOGIN_CLIENT, {"alice"}), 1);
    ASSERT_EQ(call(doLogin, 1, LOGIN_CLIENT, {"bob"}), 1);
    EXPECT_EQ(call(doLogin, 2, LOGIN_CLIENT, {"carol"}), 0);
    EXPECT_EQ(reply.read(), errorReply("To much users to server connected! Try later. Thanks "));
    EXPECT_EQ(idOf(2), nullptr);
}

TEST_F(SessionHandlers, LogoutOnlyOfTheSlotsOwnUser) {
    ASSERT_EQ(call(doLogin, 0, LOGIN_CLIENT, {"alice"}), 1);
    ASSERT_EQ(call(doLogin, 1, LOGIN_CLIENT, {"bob"}), 1);
    // Slot 0 names bob, who is logged in on slot 1: this is answered as if bob were not
    // registered, and bob stays logged in.
    EXPECT_EQ(call(doLogout, 0, LOGOUT_CLIENT, {"bob"}), 0);
    EXPECT_EQ(reply.read(), errorReply(kNotRegistered));
    EXPECT_TRUE(server.users->isUser("bob"));
    EXPECT_STREQ(idOf(0), "alice");
    EXPECT_EQ(call(doLogout, 0, LOGOUT_CLIENT, {}), 0);
    EXPECT_EQ(reply.read(), errorReply(kWrongCount));

    // Logging out under the slot's own name clears the slot ID and removes the user. A second
    // logout is therefore refused, and the same slot can log in again.
    EXPECT_EQ(call(doLogout, 0, LOGOUT_CLIENT, {"alice"}), 1);
    EXPECT_EQ(reply.read(), okReply());
    EXPECT_EQ(idOf(0), nullptr);
    EXPECT_FALSE(server.users->isUser("alice"));
    EXPECT_EQ(call(doLogout, 0, LOGOUT_CLIENT, {"alice"}), 0);  // no login any more
    EXPECT_EQ(reply.read(), errorReply(kNotRegistered));
    EXPECT_EQ(call(doLogin, 0, LOGIN_CLIENT, {"alice"}), 1);  // and in again
}

TEST_F(SessionHandlers, NoReplyBeforeTheTablesAreFilled) {
    // Empties the tables that SetUp filled, so every call below meets the state before
    // initPMLCmds.
    cleanPMLCmds();
    EXPECT_EQ(call(checkClientVersion, 0, PML_CHECK_CLIENT_VERSION, {"0.2"}), -1);
    EXPECT_EQ(call(doLogin, 0, LOGIN_CLIENT, {"alice"}), -1);
    EXPECT_FALSE(server.users->isUser("alice"));  // a login nobody was told of does not stay
    EXPECT_EQ(idOf(0), nullptr);
    EXPECT_EQ(call(doLogout, 0, LOGOUT_CLIENT, {"alice"}), -1);
    // No call wrote anything, because call resets the length to zero before each handler.
    EXPECT_EQ(reply.length, 0);
}

}  // namespace
