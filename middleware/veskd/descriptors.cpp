#include "descriptors.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kFirstInherited = 3;

// For kernels without the flag of close_range: each descriptor that
// /proc/self/fd lists, read whole before any is changed.
bool markEachCloseOnExec() {
    DIR* listing = opendir("/proc/self/fd");
    if (!listing) return false;
    std::vector<int> open;
    while (const dirent* entry = readdir(listing)) {
        const int fd = std::atoi(entry->d_name);
        if (fd >= kFirstInherited && fd != dirfd(listing)) open.push_back(fd);
    }
    closedir(listing);
    for (int fd : open)
        if (fcntl(fd, F_SETFD, FD_CLOEXEC) != 0 && errno != EBADF) return false;
    return true;
}

}  // namespace

bool settleDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        // The lowest free number, which is fd: those below it are open by now.
        const int null = open("/dev/null", O_RDWR);
        if (null == fd) continue;
        if (null >= 0) {
            close(null);
            errno = EBADF;
        }
        return false;
    }
    return close_range(kFirstInherited, ~0U, CLOSE_RANGE_CLOEXEC) == 0 || markEachCloseOnExec();
}
