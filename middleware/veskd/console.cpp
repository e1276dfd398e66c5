#include "console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "texts.h"

namespace {

// Where fd goes, opened anew so that its own flag keeps writes from waiting
// and nobody else sharing the old description is touched. Files never make a
// writer wait and are written as they are; a socket is sent to without
// waiting. kNowhere when nobody reads the pipe any more; -1, with errno set,
// when the place cannot be opened.
constexpr int kNowhere = -2;

int openDestination(int fd, bool* isSocket) {
    struct stat info;
    if (fstat(fd, &info) != 0) return -1;
    *isSocket = S_ISSOCK(info.st_mode);
    if (S_ISREG(info.st_mode) || S_ISBLK(info.st_mode) || *isSocket) return fd;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const int opened = open(self.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    return opened < 0 && errno == ENXIO ? kNowhere : opened;
}

void closeAll(std::initializer_list<int> fds) {
    for (int fd : fds)
        if (fd >= 0) close(fd);
}

}  // namespace

Console::~Console() { finish(); }

bool Console::start() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line goes on as soon as it is whole
    std::fflush(stderr);
    const int fds[] = {STDOUT_FILENO, STDERR_FILENO};
    const char* names[] = {VeskdTexts::kStandardOutput, VeskdTexts::kStandardError};
    int pipes[2][2] = {{-1, -1}, {-1, -1}};
    bool made = (quit = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) >= 0;
    for (int i = 0; i < 2 && made; ++i) {
        TStream& s = streams[i];
        s.fd = fds[i];
        s.name = names[i];
        made = (s.saved = fcntl(s.fd, F_DUPFD_CLOEXEC, 3)) >= 0 && pipe2(pipes[i], O_CLOEXEC) == 0;
        s.pipeIn = pipes[i][0];
        made = made && fcntl(s.pipeIn, F_SETFL, O_NONBLOCK) == 0;
        if (made) s.destination = openDestination(s.saved, &s.isSocket);
        made = made && s.destination != -1;
    }
    if (!made) {
        closeAll({pipes[0][1], pipes[1][1]});
        release();
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        dup2(pipes[i][1], streams[i].fd);  // the copy at 1 or 2 is inherited by the tools
        close(pipes[i][1]);
    }
    thread = std::thread(&Console::relay, this);
    return true;
}

void Console::finish() {
    if (!thread.joinable()) return;
    std::fflush(stdout);
    std::fflush(stderr);
    for (TStream& s : streams) dup2(s.saved, s.fd);
    eventfd_write(quit, 1);
    thread.join();
    for (const TStream& s : streams) {
        if (s.droppedInAll == 0) continue;
        char count[128];
        const int n = std::snprintf(count, sizeof count, VeskdTexts::kDroppedInAll, s.droppedInAll, s.name);
        passOn(streams[1], count, static_cast<size_t>(n));
    }
    release();
}

void Console::release() {
    for (TStream& s : streams) {
        closeAll({s.pipeIn, s.saved, s.destination == s.saved ? -1 : s.destination});
        s = TStream();
    }
    closeAll({quit});
    quit = -1;
}

// Drains both pipes as data comes, until told to quit; then takes what is
// left in them and passes on the last lines, whole or not.
void Console::relay() {
    pollfd watched[] = {{streams[0].pipeIn, POLLIN, 0}, {streams[1].pipeIn, POLLIN, 0}, {quit, POLLIN, 0}};
    for (bool quitting = false; !quitting;) {
        if (poll(watched, 3, -1) < 0 && errno != EINTR) break;
        quitting = watched[2].revents != 0;
        for (int i = 0; i < 2; ++i)
            if ((watched[i].revents != 0 || quitting) && !drain(streams[i])) watched[i].fd = -1;
    }
    for (TStream& s : streams)
        if (s.length > 0) passLine(s);
}

bool Console::drain(TStream& s) {
    char chunk[kLineBytes];
    for (;;) {
        const ssize_t got = read(s.pipeIn, chunk, sizeof chunk);
        if (got == 0) return false;  // every writer has gone
        if (got < 0) {
            if (errno == EINTR) continue;
            return true;  // nothing more for now
        }
        for (ssize_t i = 0; i < got; ++i) take(s, chunk[i]);
    }
}

void Console::take(TStream& s, char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto c = static_cast<unsigned char>(byte);
    const bool plain = c == '\n' || (c >= ' ' && c <= '~');
    const char escaped[] = {'\\', 'x', kHex[c >> 4], kHex[c & 0xf]};
    const int n = plain ? 1 : static_cast<int>(sizeof escaped);
    if (s.length + n > kLineBytes) passLine(s);
    std::memcpy(s.line + s.length, plain ? &byte : escaped, static_cast<size_t>(n));
    s.length += n;
    if (byte == '\n' || s.length == kLineBytes) passLine(s);
}

void Console::passLine(TStream& s) {
    bool through = true;
    if (s.dropped > 0) {
        char count[128];
        const int n = std::snprintf(count, sizeof count, VeskdTexts::kDroppedHere, s.dropped, s.name);
        through = passOn(s, count, static_cast<size_t>(n));
        if (through) s.dropped = 0;
    }
    if (!through || !passOn(s, s.line, static_cast<size_t>(s.length))) {
        ++s.dropped;
        ++s.droppedInAll;
    }
    s.length = 0;
}

bool Console::passOn(TStream& s, const char* text, size_t length) {
    if (s.destination < 0) return false;
    for (size_t done = 0; done < length;) {
        const ssize_t went = s.isSocket ? send(s.destination, text + done, length - done, MSG_DONTWAIT | MSG_NOSIGNAL)
                                        : write(s.destination, text + done, length - done);
        if (went < 0 && errno == EINTR) continue;
        if (went <= 0) return false;
        done += static_cast<size_t>(went);
    }
    return true;
}
