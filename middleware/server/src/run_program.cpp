// Running a plugin's tool: the command line with every client value quoted,
// the shell started on it in a process group of its own within the tool
// limits, with its standard output in a pipe, and what the tool printed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>

#include "argument_format.h"
#include "halvenor/tool_actions.h"
#include "halvenor/tool_limits.h"
#include "replies.h"
#include "texts.h"
#include "tool_processes.h"

namespace {

using namespace HalvenorTexts;
using Clock = std::chrono::steady_clock;

constexpr const char* kShell = "/bin/sh";
constexpr const char* kNullDevice = "/dev/null";
// The tool's output is read in pieces of at most this many characters.
constexpr size_t kReadPiece = 255;
// What the tool's files may be at most readable by: the user's alone.
constexpr mode_t kToolUmask = 077;
constexpr int kExecFailed = 127;

// word in single quotes, each quote inside written as '\'' : the shell takes
// it as one word in which no character is special.
std::string quoted(const std::string& word) {
    std::string text = "'";
    for (char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// The command, a blank, and the format with the values put in; none when the
// format asks for another conversion or for more values than there are.
std::optional<std::string> commandLine(const _TExecutable& executable, const std::vector<TToolValue>& values) {
    std::string line = executable.command + " ";
    size_t next = 0;
    bool enough = true;
    const bool known = walkArgumentFormat(
        executable.arguments, [&](char c) { line += c; },
        [&] {
            if (next == values.size()) {
                enough = false;
                return;
            }
            const TToolValue& words = values[next++];
            for (size_t i = 0; i < words.size(); ++i) line += (i ? " " : "") + quoted(words[i]);
        });
    if (!known || !enough) return std::nullopt;
    return line;
}

// The soft limit value, and a hard one headroom above it: at the hard CPU
// limit the kernel kills without saying why, at the soft one it sends SIGXCPU.
void limitTo(int resource, long long value, long long headroom = 0) {
    if (value <= 0) return;
    const rlimit bound{static_cast<rlim_t>(value), static_cast<rlim_t>(value + headroom)};
    setrlimit(resource, &bound);
}

// Every signal as a program expects to find it: its default action, none
// blocked, whatever the server's threads block or ignore.
void defaultSignals() {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP) sigaction(sig, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Forks the shell on line in a process group of its own, in the directory
// folder, with standard input /dev/null, standard output the write end of a
// pipe, the tool limits, umask 077 and the default signals. It dies with the
// thread that started it, so that no tool outlives a server that was killed.
// Every other descriptor of the server is close-on-exec. The child's pid, or
// -1 with errno set. Between fork and exec only async-signal-safe calls are made.
pid_t startShell(const std::string& line, int output, int folder, const TToolLimits& limits) {
    std::string text = line;
    char shellName[] = "sh", command[] = "-c";
    char* argv[] = {shellName, command, text.data(), nullptr};
    const pid_t server = getpid();
    const pid_t pid = fork();
    if (pid != 0) {
        if (pid > 0) setpgid(pid, pid);  // so that the group exists before it is ever killed
        return pid;
    }
    setpgid(0, 0);
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != server) _exit(kExecFailed);
    defaultSignals();
    const int input = open(kNullDevice, O_RDONLY | O_CLOEXEC);
    if (input < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0) _exit(kExecFailed);
    if (folder != AT_FDCWD && fchdir(folder) != 0) _exit(kExecFailed);
    limitTo(RLIMIT_CPU, limits.cpuSeconds, 1);
    limitTo(RLIMIT_AS, limits.addressSpaceBytes);
    limitTo(RLIMIT_FSIZE, limits.fileSizeBytes);
    umask(kToolUmask);
    execve(kShell, argv, environ);
    _exit(kExecFailed);
}

// A descriptor that becomes readable once the process has ended. Called
// through syscall: the C library's declaration of it lacks C linkage in
// some versions.
int pidfdOf(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

struct TRun {
    std::string printed;    // the first kMaxToolOutput characters of the output
    std::string stoppedBy;  // the line naming the limit that stopped it, or empty
};

// Takes one piece of the output; false at its end or when nothing is there now.
bool takePiece(int output, TRun* run) {
    char piece[kReadPiece];
    ssize_t n;
    do n = read(output, piece, sizeof piece);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    const size_t room = static_cast<size_t>(kMaxToolOutput) - run->printed.size();
    run->printed.append(piece, std::min(static_cast<size_t>(n), room));
    return true;
}

// Reads the output until the shell ends, the rest of it dropped, whether or
// not the tool keeps its standard output open. At the wall limit the whole
// process group is killed; false then.
bool readUntilTheShellEnds(int output, int ended, pid_t group, long long wallSeconds, TRun* run) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(wallSeconds);
    bool withinWall = true;
    pollfd watched[] = {{output, POLLIN, 0}, {ended, POLLIN, 0}};
    for (;;) {
        int waitMs = -1;
        if (wallSeconds > 0 && withinWall) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            waitMs = static_cast<int>(std::max<long long>(0, std::min<long long>(left, 1 << 30)));
        }
        const int ready = poll(watched, 2, waitMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {  // nothing can be watched: the run ends here
            killpg(group, SIGKILL);
            return withinWall;
        }
        if (ready == 0) {
            killpg(group, SIGKILL);
            withinWall = false;
            continue;
        }
        if (watched[0].revents != 0 && !takePiece(output, run)) watched[0].fd = -1;
        if (watched[1].revents != 0) return withinWall;
    }
}

// Runs line in folder and keeps what it prints. When the shell ends, what it
// left running in its process group is killed too. False, with errno set,
// when the tool cannot be started. Its exit status is looked at only for the
// signal of the limit that stopped it.
bool runLine(const std::string& line, int folder, TRun* run) {
    const TToolLimits limits = getToolLimits();
    int pipeFds[2];
    // Close-on-exec, so that no other session's tool holds this pipe open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    const pid_t pid = startShell(line, pipeFds[1], folder, limits);
    close(pipeFds[1]);
    // Readable once the shell has ended, before it is reaped: its group can
    // still be killed then without reaching a process that took over its number.
    const int ended = pid < 0 ? -1 : pidfdOf(pid);
    if (ended < 0) {
        const int cause = errno;
        if (pid > 0) {
            killpg(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(pipeFds[0]);
        errno = cause;
        return false;
    }
    rememberTool(pid);
    const bool withinWall = readUntilTheShellEnds(pipeFds[0], ended, pid, limits.wallSeconds, run);
    killpg(pid, SIGKILL);
    forgetTool(pid);
    // What the shell wrote before it ended is all in the pipe by now.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    while (takePiece(pipeFds[0], run)) {
    }
    close(pipeFds[0]);
    close(ended);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const int sig = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (!withinWall)
        run->stoppedBy = limitLine(kToolStoppedWall, limits.wallSeconds);
    else if (sig == SIGXCPU)
        run->stoppedBy = limitLine(kToolStoppedCpu, limits.cpuSeconds);
    else if (sig == SIGXFSZ)
        run->stoppedBy = limitLine(kToolStoppedFileSize, limits.fileSizeBytes);
    return true;
}

TToolOutcome notRun(TShContainer* reply) {
    refuse(reply, PMLE_PROGRAM_UNKNOWN);
    return TOOL_FAILED;
}

}  // namespace

TToolOutcome run_program(TShContainer* reply, const _TPlugin* plugin, const std::vector<TToolValue>& values,
                         int folder) {
    if (!plugin || plugin->executables.empty()) return notRun(reply);
    const std::optional<std::string> line = commandLine(plugin->executables.front(), values);
    if (!line || line->size() > static_cast<size_t>(kMaxCommandLine)) return notRun(reply);
    TRun run;
    if (!runLine(*line, folder, &run)) {
        std::perror(HalvenorTexts::kPipeProblem);
        return notRun(reply);
    }
    if (run.printed.empty() && run.stoppedBy.empty()) return TOOL_CLEAN;
    replyToolOutput(reply, run.printed + run.stoppedBy);
    return run.stoppedBy.empty() ? TOOL_FAILED : TOOL_STOPPED;
}
