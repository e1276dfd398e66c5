/*
 * Runs built programs for tests and keeps scratch folders for their files. run makes three pipes,
 * start forks the program into a process group of its own with those pipes as its standard
 * streams, and pump writes the input while reading both outputs until they close or the time limit
 * passes. run then reaps the program, or on time-out kills its whole group and throws.
 */
#include "program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace harness {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vesk-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, null-terminated copy
    // of the path.
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    m_path = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void TempDir::write(const std::string& name, const std::string& content) const {
    std::ofstream f(file(name), std::ios::binary);
    f << content;
    // Checked after writing, so both a failure to open and a failure to write throw.
    if (!f) throw std::runtime_error("cannot write " + file(name));
}

std::string TempDir::read(const std::string& name) const { return readFile(file(name)); }

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

std::set<std::string> TempDir::names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) names.insert(entry.path().filename().string());
    return names;
}

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

namespace {

// Far above what any program of the suite takes, even under the sanitizers on
// a busy machine, and below the test's own time limit: a hung program fails
// its test instead of holding up the whole run.
constexpr int kRunLimitSeconds = 300;

using Clock = std::chrono::steady_clock;

// Feeds the child's standard input and drains both output pipes together, so
// that a program writing much to one stream never blocks on the other.
// False when the deadline came first.
bool pump(int inFd, const std::string& input, int outFd, int errFd, Result& r, Clock::time_point deadline) {
    size_t written = 0;
    // With no input, standard input is closed at once, so a program that reads it sees end of file
    // instead of waiting.
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    }
    while (outFd >= 0 || errFd >= 0) {
        pollfd fds[3];
        int n = 0;
        int iOut = -1, iErr = -1, iIn = -1;
        if (outFd >= 0) {
            fds[n] = {outFd, POLLIN, 0};
            iOut = n++;
        }
        if (errFd >= 0) {
            fds[n] = {errFd, POLLIN, 0};
            iErr = n++;
        }
        if (inFd >= 0) {
            fds[n] = {inFd, POLLOUT, 0};
            iIn = n++;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // A deadline already passed counts as a poll that timed out.
        const int ready = left > 0 ? poll(fds, n, static_cast<int>(left)) : 0;
        if (ready == 0) {
            for (int fd : {inFd, outFd, errFd})
                if (fd >= 0) close(fd);
            return false;
        }
        if (ready < 0) {
            // A signal interrupting poll is retried; any other poll error ends the loop as if both
            // outputs had closed.
            if (errno == EINTR) continue;
            break;
        }
        char buf[65536];
        auto drain = [&](int idx, int& fd, std::string& into) {
            if (idx < 0 || !(fds[idx].revents & (POLLIN | POLLHUP | POLLERR))) return;
            ssize_t k = read(fd, buf, sizeof buf);
            // End of file or a read error closes that stream and takes it out of the poll.
            if (k > 0)
                into.append(buf, static_cast<size_t>(k));
            else {
                close(fd);
                fd = -1;
            }
        };
        drain(iOut, outFd, r.out);
        drain(iErr, errFd, r.err);
        if (iIn >= 0 && (fds[iIn].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t k = write(inFd, input.data() + written, input.size() - written);
            if (k > 0) written += static_cast<size_t>(k);
            // Writes may be partial, and written advances until all input is sent; a failed write,
            // as on a pipe the program closed, gives up on the rest.
            if (k <= 0 || written == input.size()) {
                close(inFd);
                inFd = -1;
            }
        }
    }
    // Input is still open here only when both outputs closed before all of it was written.
    if (inFd >= 0) close(inFd);
    return true;
}

}  // namespace

pid_t start(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
            const std::array<int, 3>& streams, const std::vector<int>& closed, const std::string& argv0) {
    std::vector<std::string> words;
    words.push_back(argv0.empty() ? exe : argv0);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into words, which lives until execv; it is built before fork so that the child
    // only duplicates, closes, changes directory and executes.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        setpgid(0, 0);
        for (int fd = 0; fd < 3; ++fd)
            if (streams[fd] >= 0) dup2(streams[fd], fd);
        // Closing after dup2 keeps the copies on 0 to 2; for run, every original pipe end is
        // closed in the child.
        for (int fd : closed) close(fd);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        execv(exe.c_str(), argv.data());
        // The caller sees status 126 when cwd cannot be entered and 127 when exe cannot be
        // executed.
        _exit(127);
    }
    setpgid(pid, pid);  // the group exists whichever of the two runs first
    return pid;
}

Result run(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
           const std::string& stdinText, const std::string& argv0) {
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err)) throw std::runtime_error("pipe failed");
    const pid_t pid =
        start(exe, args, cwd, {in[0], out[1], err[1]}, {in[0], in[1], out[0], out[1], err[0], err[1]}, argv0);
    // The parent drops the child's ends, or its reads would never reach end of file.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Ignored, so writing to a program that has ended fails with EPIPE instead of killing the
    // test.
    signal(SIGPIPE, SIG_IGN);
    Result r;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(kRunLimitSeconds);
    bool ended = pump(in[1], stdinText, out[0], err[0], r, deadline);
    int st = 0;
    // A program may close its streams and go on running.
    while (ended) {
        const pid_t done = waitpid(pid, &st, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (Clock::now() >= deadline) ended = false;
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!ended) {
        // The negative id sends the signal to the whole group that start made.
        kill(-pid, SIGKILL);
        while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
        }
        throw std::runtime_error(exe + " did not end within " + std::to_string(kRunLimitSeconds) +
                                 " seconds; its process group was killed");
    }
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

Result runWithFileLimit(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd) {
    // With sh -c, $0 is exe and $@ the remaining args; exec replaces the shell, so the status and
    // streams are the program's, with the ignored SIGXFSZ and the size limit carried over.
    std::vector<std::string> words = {"-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"", exe};
    words.insert(words.end(), args.begin(), args.end());
    return run("/bin/sh", words, cwd);
}

}  // namespace harness
