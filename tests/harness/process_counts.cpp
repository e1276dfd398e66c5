#include "process_counts.h"

#include <filesystem>
#include <string>

namespace harness {

namespace {

int EntriesOf(pid_t pid, const char* list) {
    const std::string dir = "/proc/" + (pid == 0 ? std::string("self") : std::to_string(pid)) + "/" + list;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator(dir); it != std::filesystem::directory_iterator(); ++it) ++n;
    return n;
}

}  // namespace

int OpenDescriptors(pid_t pid) { return EntriesOf(pid, "fd"); }

int Threads(pid_t pid) { return EntriesOf(pid, "task"); }

}  // namespace harness
