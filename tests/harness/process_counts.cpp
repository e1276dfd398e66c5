/*
 * Counts a process's open descriptors and threads from its /proc folders, and polls its stat file
 * until it has ended.
 */
#include "process_counts.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace harness {

namespace {

int EntriesOf(pid_t pid, const char* list) {
    const std::string dir = "/proc/" + (pid == 0 ? std::string("self") : std::to_string(pid)) + "/" + list;
    int n = 0;
    // Throws std::filesystem::filesystem_error when the folder is missing, as it is for a process
    // that has gone.
    for (auto it = std::filesystem::directory_iterator(dir); it != std::filesystem::directory_iterator(); ++it) ++n;
    return n;
}

}  // namespace

int OpenDescriptors(pid_t pid) { return EntriesOf(pid, "fd"); }

int Threads(pid_t pid) { return EntriesOf(pid, "task"); }

bool Ended(pid_t pid, int timeoutMs) {
    const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
    // Checks every 10 ms; with the default 10000 ms that is up to 1001 reads.
    for (int waited = 0;; waited += 10) {
        std::ifstream file(stat);
        std::string text;
        std::getline(file, text);
        // The state follows the name in parentheses, which may hold anything.
        const size_t state = text.rfind(") ");
        // An unreadable stat file leaves text empty, so a process already gone counts as ended;
        // 'Z' is the zombie state.
        if (state == std::string::npos || text[state + 2] == 'Z') return true;
        if (waited >= timeoutMs) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool Ended(const std::string& pid, int timeoutMs) { return Ended(static_cast<pid_t>(std::stol(pid)), timeoutMs); }

}  // namespace harness
