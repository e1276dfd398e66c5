#include "halvenor/data_directory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "own_directory.h"

namespace {

constexpr mode_t kOthersWrite = 022;

// DATA_DIR_OWN when no directory from dir up to the root lets another user
// rename what it holds, DATA_DIR_RENAMABLE when one does, DATA_DIR_UNUSABLE
// (errno says why) when they cannot all be looked at. Walked through "..",
// so that the directories checked are those above dir itself, however its
// path was spelled.
TDataDirProblem checkAncestry(int dir) {
    int current = dup(dir);
    TDataDirProblem found = current >= 0 ? DATA_DIR_OWN : DATA_DIR_UNUSABLE;
    while (found == DATA_DIR_OWN) {
        struct stat here, up;
        const int parent = openat(current, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent < 0 || fstat(current, &here) != 0 || fstat(parent, &up) != 0)
            found = DATA_DIR_UNUSABLE;
        else if ((here.st_uid != 0 && here.st_uid != geteuid()) ||
                 ((here.st_mode & kOthersWrite) != 0 && (here.st_mode & S_ISVTX) == 0))
            found = DATA_DIR_RENAMABLE;
        const int cause = errno;
        close(current);
        errno = cause;
        current = parent;
        if (found == DATA_DIR_OWN && here.st_dev == up.st_dev && here.st_ino == up.st_ino) break;  // the root
    }
    if (current >= 0) close(current);
    return found;
}

// The lock on the marker of dir, an own directory; -1 when another holds it
// or it cannot be taken.
int lockMarker(int dir, TDataDirProblem* problem) {
    const int marker = openat(dir, kOwnMarker, O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (marker >= 0 && flock(marker, LOCK_EX | LOCK_NB) == 0) return marker;
    const int cause = errno;
    if (marker >= 0) close(marker);
    *problem = cause == EWOULDBLOCK ? DATA_DIR_IN_USE : DATA_DIR_UNUSABLE;
    errno = cause;
    return -1;
}

}  // namespace

int openDataDirectory(const char* path, TDataDirProblem* problem, int* lock) {
    std::string above = path ? path : "";
    while (above.size() > 1 && above.back() == '/') above.pop_back();
    const size_t slash = above.rfind('/');
    const std::string name = slash == std::string::npos ? above : above.substr(slash + 1);
    above = slash == std::string::npos ? "." : slash == 0 ? "/" : above.substr(0, slash);
    const int parent = open(above.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
        *problem = DATA_DIR_UNUSABLE;
        return -1;
    }
    int fd = -1;
    const TDataDirProblem ancestry = checkAncestry(parent);
    if (ancestry != DATA_DIR_OWN)
        *problem = ancestry;
    else
        fd = makeOwnDirectory(parent, name.empty() || name == "/" ? "." : name.c_str(), true, problem);
    if (fd >= 0 && (*lock = lockMarker(fd, problem)) < 0) {
        const int cause = errno;
        close(fd);
        errno = cause;
        fd = -1;
    }
    const int cause = errno;
    close(parent);
    errno = cause;
    return fd;
}
