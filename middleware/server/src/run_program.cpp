// Running a plugin's tool: the command line with every client value quoted,
// the shell started on it with its standard output in a pipe, and what the
// tool printed.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "argument_format.h"
#include "halvenor/tool_actions.h"
#include "replies.h"
#include "texts.h"

namespace {

constexpr const char* kShell = "/bin/sh";
constexpr const char* kNullDevice = "/dev/null";
// The tool's output is read in pieces of at most this many characters.
constexpr size_t kReadPiece = 255;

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

// Starts the shell on line with standard input /dev/null and standard output
// the write end of a pipe; the child's pid, or -1 with errno set. The child
// gets the default dispositions and no blocked signal, whatever the server's
// threads block or ignore.
pid_t startShell(const std::string& line, int output) {
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&files) != 0) return -1;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&files);
        return -1;
    }
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGTERM, SIGINT}) sigaddset(&defaults, sig);
    std::string text = line;
    char shellName[] = "sh", command[] = "-c";
    char* argv[] = {shellName, command, text.data(), nullptr};
    pid_t pid = -1;
    int status = posix_spawn_file_actions_addopen(&files, STDIN_FILENO, kNullDevice, O_RDONLY, 0);
    if (status == 0) status = posix_spawn_file_actions_adddup2(&files, output, STDOUT_FILENO);
    if (status == 0) status = posix_spawnattr_setsigmask(&attributes, &none);
    if (status == 0) status = posix_spawnattr_setsigdefault(&attributes, &defaults);
    if (status == 0) status = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (status == 0) status = posix_spawn(&pid, kShell, &files, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (status != 0) {
        errno = status;
        return -1;
    }
    return pid;
}

// Runs line and keeps the first kMaxToolOutput characters it prints; the
// rest is read to the end and dropped. False, with errno set, when the tool
// cannot be started. Its exit status is not looked at.
bool captureOutput(const std::string& line, std::string* printed) {
    int pipeFds[2];
    // Close-on-exec, so that no other session's tool holds this pipe open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    const pid_t pid = startShell(line, pipeFds[1]);
    const int cause = errno;
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        errno = cause;
        return false;
    }
    char piece[kReadPiece];
    for (;;) {
        const ssize_t n = read(pipeFds[0], piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const size_t room = static_cast<size_t>(kMaxToolOutput) - printed->size();
        printed->append(piece, std::min(static_cast<size_t>(n), room));
    }
    close(pipeFds[0]);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace

bool run_program(TShContainer* reply, const _TPlugin* plugin, const std::vector<TToolValue>& values) {
    if (!plugin || plugin->executables.empty()) return refuse(reply, PMLE_PROGRAM_UNKNOWN);
    const std::optional<std::string> line = commandLine(plugin->executables.front(), values);
    if (!line || line->size() > static_cast<size_t>(kMaxCommandLine)) return refuse(reply, PMLE_PROGRAM_UNKNOWN);
    std::string printed;
    if (!captureOutput(*line, &printed)) {
        std::perror(HalvenorTexts::kPipeProblem);
        return refuse(reply, PMLE_PROGRAM_UNKNOWN);
    }
    if (printed.empty()) return true;
    const char* params[] = {getPMLError(PMLE_PROGRAM_OUTPUT), printed.c_str()};
    replyData(reply, CMD_ERROR, 2, params);
    return false;
}
