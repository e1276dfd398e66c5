/*
 * Runs work in a forked child whose standard output and error go to temporary files, which the
 * parent reads after reaping it, and helps a child switch to an unused user id.
 */
#include "child.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace harness {

namespace {

// Rewinds first, because the child's writes moved the file offset that dup2 shares with this FILE;
// the file is closed afterwards.
std::string ReadAll(std::FILE* file) {
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

}  // namespace

Result RunInChild(const std::function<void()>& work) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (!out || !err) throw std::runtime_error("tmpfile failed");
    // Flushed before fork, so output still pending in a buffer is not written a second time by the
    // child.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(fileno(out), 1);
        dup2(fileno(err), 2);
        work();
        std::fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Result result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}

unsigned UnusedId() {
    constexpr unsigned kFirstTried = 54321;
    unsigned id = kFirstTried;
    while (getpwuid(id) || getgrgid(id)) ++id;
    return id;
}

// setgroups and setgid need root, so they must come before setuid gives that up.
bool BecomeUser(unsigned id) { return setgroups(0, nullptr) == 0 && setgid(id) == 0 && setuid(id) == 0; }

}  // namespace harness
