/*
 * Starts the host program as a child with pipes on its standard output and error and reads its
 * first output line, from which port takes the number after the last "port ". printed accumulates
 * output in seen, which rest returns together with what follows up to end of file. wait polls
 * waitpid and caches the status, and signal sends nothing once it is cached, so a reaped process
 * id is never signalled; the destructor checks once and kills and reaps a program still running.
 */
#include "server_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "program.h"

namespace {

constexpr int kStartTimeoutMs = 10000;

// Reads until end of file, so it returns only once the program has closed the descriptor or ended.
std::string readToEnd(int fd) {
    std::string text;
    char chunk[4096];
    for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(n));
    return text;
}

}  // namespace

ServerProcess::ServerProcess(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd)
    : ServerProcess(exe, args, cwd, true) {}

ServerProcess ServerProcess::withoutStandardOutput(const std::string& exe, const std::vector<std::string>& args,
                                                   const std::string& cwd) {
    return ServerProcess(exe, args, cwd, false);
}

ServerProcess::ServerProcess(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                             bool standardOutput)
    : pid(-1), out(-1), err(-1), status(-1) {
    int pipeFds[2], errFds[2];
    if (pipe(pipeFds) != 0 || pipe(errFds) != 0) throw std::runtime_error("pipe failed");
    std::vector<int> closed = {pipeFds[0], pipeFds[1], errFds[0], errFds[1]};
    if (!standardOutput) closed.push_back(STDOUT_FILENO);
    pid = harness::start(exe, args, cwd, {-1, pipeFds[1], errFds[1]}, closed);
    // The parent's copies of the writing ends are closed so reads see end of file once the program
    // exits.
    close(pipeFds[1]);
    close(errFds[1]);
    out = pipeFds[0];
    err = errFds[0];
    // One byte per read, so nothing past the first newline is consumed; ten seconds of silence or
    // end of file leaves line partial or empty.
    for (char c; standardOutput && (line.empty() || line.back() != '\n');) {
        pollfd ready = {out, POLLIN, 0};
        if (poll(&ready, 1, kStartTimeoutMs) != 1 || read(out, &c, 1) != 1) break;
        line += c;
    }
}

ServerProcess::~ServerProcess() {
    if (wait(0) < 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    closeOutput();
    close(err);
}

void ServerProcess::closeOutput() {
    if (out >= 0) close(out);
    out = -1;
}

int ServerProcess::port() const {
    const size_t at = line.rfind("port ");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + 5));
}

void ServerProcess::signal(int number) {
    if (status < 0) kill(pid, number);  // once reaped, the number may be another process's
}

int ServerProcess::wait(int timeoutMs) {
    for (int waited = 0; status < 0; waited += 10) {
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid) {
            // For example a program killed by SIGKILL gives 128 + 9 = 137.
            status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            break;
        }
        if (waited >= timeoutMs) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

bool ServerProcess::printed(const std::string& text, int timeoutMs) {
    for (char chunk[4096]; seen.find(text) == std::string::npos;) {
        pollfd ready = {out, POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) != 1) return false;
        const ssize_t n = read(out, chunk, sizeof chunk);
        if (n <= 0) return false;
        seen.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

std::string ServerProcess::rest() { return seen + readToEnd(out); }

std::string ServerProcess::errors() { return readToEnd(err); }
