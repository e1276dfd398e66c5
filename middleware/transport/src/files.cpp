#include "sordane/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// Opens path in dir for reading when it is a regular file of a size an int
// holds, and gives its size; -1 otherwise. Opening does not wait on a FIFO
// or device. When own is set, a link is not followed and the file must be
// this process's user's, of a single link.
int openRegular(int dir, const char* path, bool own, int* size) {
    int fd = openat(dir, path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (own ? O_NOFOLLOW : 0));
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > INT_MAX ||
        (own && (info.st_nlink != 1 || info.st_uid != geteuid()))) {
        close(fd);
        return -1;
    }
    *size = static_cast<int>(info.st_size);
    return fd;
}

char* readWhole(int dir, const char* path, bool own) {
    if (!path) return nullptr;
    int size = 0;
    int fd = openRegular(dir, path, own, &size);
    if (fd < 0) return nullptr;
    char* text = size > 0 ? static_cast<char*>(std::calloc(static_cast<size_t>(size) + 1, 1)) : nullptr;
    int have = 0;
    while (text && have < size) {
        ssize_t got = read(fd, text + have, static_cast<size_t>(size - have));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        have += static_cast<int>(got);
    }
    close(fd);
    if (have < size) {
        std::free(text);
        return nullptr;
    }
    return text;
}

}  // namespace

int getFileSize(const char* path) {
    if (!path) return -1;
    int size = 0;
    int fd = openRegular(AT_FDCWD, path, false, &size);
    if (fd < 0) return 0;
    close(fd);
    return size;
}

char* getFileContent(const char* path) { return readWhole(AT_FDCWD, path, false); }

char* getOwnFileContent(const char* path, int dir) { return readWhole(dir, path, true); }
