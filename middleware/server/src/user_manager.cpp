/*
 * Keeps a fixed-size table of registered user IDs behind one mutex. The public methods take the
 * lock and the *Locked helpers assume it is held, so a public method must not call another public
 * one while it holds the lock.
 */
#include "halvenor/user_manager.h"

#include <algorithm>

// A negative capacity gives an empty table, so every registration reports a full table.
UserManager::UserManager(int capacity) : entries(static_cast<size_t>(std::max(capacity, 0))) {}

int UserManager::findLocked(const char* id) const {
    if (!id) return -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] && *entries[i] == id) return static_cast<int>(i);
    return -1;
}

int UserManager::emptyLocked() const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (!entries[i]) return static_cast<int>(i);
    return -1;
}

int UserManager::findUser(const char* id) {
    std::lock_guard<std::mutex> hold(lock);
    return findLocked(id);
}

int UserManager::getEmptySlot() {
    std::lock_guard<std::mutex> hold(lock);
    return emptyLocked();
}

int UserManager::regUser(const char* id) {
    std::lock_guard<std::mutex> hold(lock);
    // The duplicate check comes before the room check, so a full table still reports an existing
    // user as already registered; a null ID finds nothing and gets kUserTableFull.
    if (findLocked(id) >= 0) return kUserAlreadyRegistered;
    const int free = emptyLocked();
    if (!id || free < 0) return kUserTableFull;
    entries[static_cast<size_t>(free)] = id;
    return kUserRegistered;
}

int UserManager::unRegUser(const char* id) {
    std::lock_guard<std::mutex> hold(lock);
    const int found = findLocked(id);
    if (found < 0) return kUserNotRegistered;
    // A removal also reports success as kUserRegistered.
    entries[static_cast<size_t>(found)].reset();
    return kUserRegistered;
}

bool UserManager::isUser(const char* id) { return findUser(id) >= 0; }
