#include "sordane/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// Opens path for reading when it is a regular file of a size an int holds,
// and gives its size; -1 otherwise. Opening does not wait on a FIFO or device.
int openRegular(const char* path, int* size) {
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > INT_MAX) {
        close(fd);
        return -1;
    }
    *size = static_cast<int>(info.st_size);
    return fd;
}

}  // namespace

int getFileSize(const char* path) {
    if (!path) return -1;
    int size = 0;
    int fd = openRegular(path, &size);
    if (fd < 0) return 0;
    close(fd);
    return size;
}

char* getFileContent(const char* path) {
    if (!path) return nullptr;
    int size = 0;
    int fd = openRegular(path, &size);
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
