#ifndef HALVENOR_USER_MANAGER_H
#define HALVENOR_USER_MANAGER_H
// The user IDs that are logged in, shared by all session threads: every
// operation runs under the table's one lock, so two logins never take the
// same entry.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "vesk/halvenor_export.h"

// Results of regUser and unRegUser.
constexpr int kUserRegistered = 0;
constexpr int kUserAlreadyRegistered = 1;
constexpr int kUserNotRegistered = 2;
constexpr int kUserTableFull = 3;

class HALVENOR_EXPORT UserManager {
public:
    // A capacity below 0 counts as 0.
    explicit UserManager(int capacity);
    UserManager(const UserManager&) = delete;
    UserManager& operator=(const UserManager&) = delete;

    // The lowest entry holding id, or -1 (also for a null id).
    int findUser(const char* id);
    // The lowest free entry, or -1.
    int getEmptySlot();
    // kUserRegistered, kUserAlreadyRegistered or kUserTableFull (also for a null id).
    int regUser(const char* id);
    // kUserRegistered once id is removed, else kUserNotRegistered.
    int unRegUser(const char* id);
    bool isUser(const char* id);

private:
    int findLocked(const char* id) const;
    int emptyLocked() const;

    std::mutex lock;
    std::vector<std::optional<std::string>> entries;
};

#endif
