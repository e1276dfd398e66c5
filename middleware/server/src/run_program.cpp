// Running a plugin's tool: the command line with every client value quoted,
// the run under a keeper (run_keeper.h) within the tool limits, with the
// tool's standard output in a pipe, and what the tool printed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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
#include "run_keeper.h"
#include "texts.h"
#include "tool_processes.h"

namespace {

using namespace HalvenorTexts;
using Clock = std::chrono::steady_clock;

// The tool's output is read in pieces of at most this many characters.
constexpr size_t kReadPiece = 255;
// poll takes its timeout as an int: a longer wall time is waited for in
// waits of at most this many milliseconds.
constexpr long long kLongestWaitMs = 1 << 30;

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

struct TRun {
    std::string printed;    // the first kMaxToolOutput characters of the output
    long long dropped = 0;  // the characters printed past them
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
    const size_t kept = std::min(static_cast<size_t>(n), room);
    run->printed.append(piece, kept);
    run->dropped += n - static_cast<ssize_t>(kept);
    return true;
}

// What the tool-output reply carries: the output kept, a line saying how
// much more there was, on a line of its own, and the line naming the limit
// that stopped the tool.
std::string replied(const TRun& run) {
    if (run.dropped == 0) return run.printed + run.stoppedBy;
    const std::string lineEnd = run.printed.back() == '\n' ? "" : "\n";
    return run.printed + lineEnd + limitLine(kToolOutputCut, run.dropped) + run.stoppedBy;
}

// Reads the output until the keeper has ended, which is once every process
// of the run has; what the reply cannot carry is counted. At the wall limit
// the keeper is told to end the run; false then.
bool readUntilTheRunEnds(int output, int ended, pid_t keeper, long long wallSeconds, TRun* run) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(wallSeconds);
    bool withinWall = true;
    pollfd watched[] = {{output, POLLIN, 0}, {ended, POLLIN, 0}};
    for (;;) {
        int waitMs = -1;
        if (wallSeconds > 0 && withinWall) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            waitMs = static_cast<int>(std::max<long long>(0, std::min<long long>(left, kLongestWaitMs)));
        }
        const int ready = poll(watched, 2, waitMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {  // nothing can be watched: the run ends here
            kill(keeper, kEndRunSignal);
            return withinWall;
        }
        if (ready == 0) {
            kill(keeper, kEndRunSignal);
            withinWall = false;
            continue;
        }
        if (watched[0].revents != 0 && !takePiece(output, run)) watched[0].fd = -1;
        if (watched[1].revents != 0) return withinWall;
    }
}

void closeBoth(const int fds[2]) {
    close(fds[0]);
    close(fds[1]);
}

// Runs line in folder and keeps what it prints, until every process of the
// run has ended. False, with errno set, when the tool cannot be started. Its
// exit status is looked at only for the signal of the limit that stopped it.
bool runLine(const std::string& line, int folder, TRun* run) {
    const TToolLimits limits = getToolLimits();
    std::string text = line;
    char shellName[] = "sh", command[] = "-c";
    char* argv[] = {shellName, command, text.data(), nullptr};
    // Close-on-exec, so that no tool holds them open.
    int output[2], ended[2];
    if (pipe2(output, O_CLOEXEC) != 0) return false;
    if (pipe2(ended, O_CLOEXEC) != 0) {
        closeBoth(output);
        return false;
    }
    const pid_t keeper = startKeeper({argv, environ, output[1], folder, limits}, ended[1]);
    const int cause = errno;
    close(output[1]);
    close(ended[1]);
    if (keeper < 0) {
        close(output[0]);
        close(ended[0]);
        errno = cause;
        return false;
    }
    rememberTool(keeper);
    const bool withinWall = readUntilTheRunEnds(output[0], ended[0], keeper, limits.wallSeconds, run);
    forgetTool(keeper);
    // What the tool wrote is all in the pipe by now.
    fcntl(output[0], F_SETFL, O_NONBLOCK);
    while (takePiece(output[0], run)) {
    }
    close(output[0]);
    close(ended[0]);
    int status = 0;
    while (waitpid(keeper, &status, 0) < 0 && errno == EINTR) {
    }
    const int shellSignal = WIFEXITED(status) ? WEXITSTATUS(status) : kShellNotStarted;
    if (shellSignal == kShellNotStarted) {
        errno = EAGAIN;
        return false;
    }
    if (!withinWall)
        run->stoppedBy = limitLine(kToolStoppedWall, limits.wallSeconds);
    else if (shellSignal == SIGXCPU)
        run->stoppedBy = limitLine(kToolStoppedCpu, limits.cpuSeconds);
    else if (shellSignal == SIGXFSZ)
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
        const int cause = errno;
        std::perror(HalvenorTexts::kPipeProblem);
        if (isOutOfDescriptors(cause)) {
            refuse(reply, PMLE_SYSTEM_ERROR);
            return TOOL_FAILED;
        }
        return notRun(reply);
    }
    if (run.printed.empty() && run.stoppedBy.empty()) return TOOL_CLEAN;
    replyToolOutput(reply, replied(run));
    return run.stoppedBy.empty() ? TOOL_FAILED : TOOL_STOPPED;
}
