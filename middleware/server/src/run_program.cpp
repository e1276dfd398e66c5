// Running a plugin's tool: the command line with every client value quoted,
// the shell started on it in a process group of its own within the tool
// limits, with its standard output in a pipe, and what the tool printed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
#include "tool_run.h"

namespace {

using namespace HalvenorTexts;
using Clock = std::chrono::steady_clock;

constexpr const char* kShell = "/bin/sh";
constexpr const char* kNullDevice = "/dev/null";
// The tool's output is read in pieces of at most this many characters.
constexpr size_t kReadPiece = 255;
// What the tool's files may be at most readable by: the user's alone.
constexpr mode_t kToolUmask = 077;
// A shell reports a command that a signal ended with this plus the signal.
constexpr int kShellSignalBase = 128;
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

// Forks the shell on line in a process group of its own, with standard input
// /dev/null, standard output the write end of a pipe, the tool limits, umask
// 077, the default dispositions and no blocked signal, whatever the server's
// threads block or ignore. The child's pid, or -1 with errno set. Between
// fork and exec only async-signal-safe calls are made.
pid_t startShell(const std::string& line, int output, const TToolLimits& limits) {
    std::string text = line;
    char shellName[] = "sh", command[] = "-c";
    char* argv[] = {shellName, command, text.data(), nullptr};
    const pid_t pid = fork();
    if (pid != 0) {
        if (pid > 0) setpgid(pid, pid);  // so that the group exists before it is ever killed
        return pid;
    }
    setpgid(0, 0);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int sig : {SIGPIPE, SIGTERM, SIGINT, SIGXCPU, SIGXFSZ}) sigaction(sig, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int input = open(kNullDevice, O_RDONLY);
    if (input < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0) _exit(kExecFailed);
    limitTo(RLIMIT_CPU, limits.cpuSeconds, 1);
    limitTo(RLIMIT_AS, limits.addressSpaceBytes);
    limitTo(RLIMIT_FSIZE, limits.fileSizeBytes);
    umask(kToolUmask);
    execve(kShell, argv, environ);
    _exit(kExecFailed);
}

// The signal that ended the tool: the shell's own, or the one it reports for
// the command it ran.
int endingSignal(int status) {
    if (WIFSIGNALED(status)) return WTERMSIG(status);
    if (WIFEXITED(status) && WEXITSTATUS(status) > kShellSignalBase) return WEXITSTATUS(status) - kShellSignalBase;
    return 0;
}

// One of the limit lines, with the limit put in.
std::string limitLine(const char* format, long long limit) {
    char text[128];
    std::snprintf(text, sizeof text, format, limit);
    return text;
}

struct TRun {
    std::string printed;      // the first kMaxToolOutput characters of the output
    std::string stoppedBy;    // the line naming the limit that stopped it, or empty
};

// Runs line and keeps what it prints; the rest is read to the end and
// dropped. At the wall limit the whole process group is killed. False, with
// errno set, when the tool cannot be started. Its exit status is looked at
// only for the limit that stopped it.
bool runLine(const std::string& line, TRun* run) {
    const TToolLimits limits = getToolLimits();
    int pipeFds[2];
    // Close-on-exec, so that no other session's tool holds this pipe open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    const pid_t pid = startShell(line, pipeFds[1], limits);
    const int cause = errno;
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        errno = cause;
        return false;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limits.wallSeconds);
    bool killed = false;
    char piece[kReadPiece];
    for (;;) {
        int waitMs = -1;
        if (limits.wallSeconds > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            waitMs = static_cast<int>(std::max<long long>(0, std::min<long long>(left, 1 << 30)));
        }
        pollfd readable{pipeFds[0], POLLIN, 0};
        const int ready = poll(&readable, 1, waitMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            killpg(pid, SIGKILL);
            killed = true;
            break;
        }
        const ssize_t n = ready < 0 ? -1 : read(pipeFds[0], piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const size_t room = static_cast<size_t>(kMaxToolOutput) - run->printed.size();
        run->printed.append(piece, std::min(static_cast<size_t>(n), room));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const int sig = endingSignal(status);
    if (killed)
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

TToolOutcome runTool(TShContainer* reply, const _TPlugin* plugin, const std::vector<TToolValue>& values) {
    if (!plugin || plugin->executables.empty()) return notRun(reply);
    const std::optional<std::string> line = commandLine(plugin->executables.front(), values);
    if (!line || line->size() > static_cast<size_t>(kMaxCommandLine)) return notRun(reply);
    TRun run;
    if (!runLine(*line, &run)) {
        std::perror(HalvenorTexts::kPipeProblem);
        return notRun(reply);
    }
    if (run.printed.empty() && run.stoppedBy.empty()) return TOOL_CLEAN;
    const std::string output = run.printed + run.stoppedBy;
    const char* params[] = {getPMLError(PMLE_PROGRAM_OUTPUT), output.c_str()};
    replyData(reply, CMD_ERROR, 2, params);
    return run.stoppedBy.empty() ? TOOL_FAILED : TOOL_STOPPED;
}

bool run_program(TShContainer* reply, const _TPlugin* plugin, const std::vector<TToolValue>& values) {
    return runTool(reply, plugin, values) == TOOL_CLEAN;
}
