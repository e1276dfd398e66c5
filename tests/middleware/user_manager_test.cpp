// The table of logged-in users, alone and under concurrent logins.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "halvenor/user_manager.h"

namespace {

// With two entries, a name already in the table is refused without taking a second entry; a null
// name, or a table made with a negative size, gets the full-table result.
TEST(UserManager, RegistrationResults) {
    UserManager users(2);
    EXPECT_EQ(users.getEmptySlot(), 0);
    EXPECT_EQ(users.regUser("alice"), kUserRegistered);
    EXPECT_EQ(users.regUser("alice"), kUserAlreadyRegistered);
    EXPECT_EQ(users.regUser("bob"), kUserRegistered);
    EXPECT_EQ(users.regUser("carol"), kUserTableFull);
    EXPECT_EQ(users.getEmptySlot(), -1);
    EXPECT_EQ(users.findUser("bob"), 1);
    EXPECT_EQ(users.unRegUser("carol"), kUserNotRegistered);
    // Removing alice frees entry 0, so carol, registered next, takes that entry rather than a
    // later one.
    EXPECT_EQ(users.unRegUser("alice"), kUserRegistered);
    EXPECT_FALSE(users.isUser("alice"));
    EXPECT_EQ(users.regUser("carol"), kUserRegistered);
    EXPECT_EQ(users.findUser("carol"), 0);  // the lowest free entry
    EXPECT_EQ(users.findUser(nullptr), -1);
    EXPECT_EQ(users.regUser(nullptr), kUserTableFull);
    EXPECT_EQ(UserManager(-1).regUser("x"), kUserTableFull);
}

// In each of ten rounds, sixteen threads race for five entries of a fresh table: exactly five must
// register and the other eleven must see the table full.
TEST(UserManager, ConcurrentLoginsTakeExactlyTheCapacity) {
    constexpr int kCapacity = 5, kClients = 16, kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        UserManager users(kCapacity);
        std::atomic<int> registered{0}, full{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> clients;
        for (int i = 0; i < kClients; ++i) {
            // Each thread spins until go is set, so the registrations overlap as much as the
            // scheduler allows.
            clients.emplace_back([&, i] {
                while (!go) std::this_thread::yield();
                const std::string id = "user" + std::to_string(i);
                // Every result is counted once, so registered plus full always equals the number
                // of threads.
                const int result = users.regUser(id.c_str());
                (result == kUserRegistered ? registered : full)++;
                EXPECT_TRUE(result == kUserRegistered || result == kUserTableFull);
                // A thread that registered must find its own name in the table at once.
                EXPECT_TRUE(result != kUserRegistered || users.isUser(id.c_str()));
            });
        }
        go = true;
        for (std::thread& client : clients) client.join();
        ASSERT_EQ(registered, kCapacity);
        ASSERT_EQ(full, kClients - kCapacity);
        ASSERT_EQ(users.getEmptySlot(), -1);
    }
}

// Eight sessions each register and drop one shared name 200 times; the counter reaches 2 only if
// two sessions hold the name together.
TEST(UserManager, OneIdLogsInOnceAmongConcurrentSessions) {
    UserManager users(10);
    std::atomic<int> registered{0};
    std::vector<std::thread> sessions;
    for (int i = 0; i < 8; ++i)
        sessions.emplace_back([&] {
            for (int n = 0; n < 200; ++n) {
                if (users.regUser("shared") == kUserRegistered) {
                    EXPECT_EQ(++registered, 1);
                    --registered;
                    EXPECT_EQ(users.unRegUser("shared"), kUserRegistered);
                }
            }
        });
    for (std::thread& session : sessions) session.join();
    // Every successful registration was undone, so the name must be gone.
    EXPECT_FALSE(users.isUser("shared"));
}

}  // namespace
