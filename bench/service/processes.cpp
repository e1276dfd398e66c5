/*
 * Starts programs with posix_spawn in a chosen directory, with standard input from /dev/null and
 * standard output to a given descriptor or /dev/null, then waits for them. It also reads a
 * process's descriptor count, thread count and resident memory from /proc, and lists every path
 * under a directory tree. startProgram ends the whole process when a spawn fails.
 */
#include "processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

pid_t startProgram(const std::vector<std::string>& argv, const std::string& cwd, const std::vector<std::string>& env,
                   int outFd) {
    // The words are copied because posix_spawn takes non-const char pointers, and the copies must
    // outlive the call.
    std::vector<std::string> words = argv;
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    // The entries added replace those of the same name.
    std::vector<std::string> added = env;
    std::vector<char*> environment;
    for (std::string& entry : added) environment.push_back(entry.data());
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const std::string& own : added)
            replaced = replaced || text.rfind(own.substr(0, own.find('=') + 1), 0) == 0;
        if (!replaced) environment.push_back(*entry);
    }
    environment.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addchdir_np(&files, cwd.c_str());
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&files, outFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int status = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environment.data());
    posix_spawn_file_actions_destroy(&files);
    if (status != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0].c_str());
        std::exit(1);
    }
    return pid;
}

int waitProgram(pid_t pid) {
    int status = 0;
    // A wait cut short by a signal is retried, and any other error gives -1.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A child killed by SIGTERM (15) gives 128 + 15 = 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

namespace {

int entriesOf(const std::string& dir) {
    int n = 0;
    for (auto it = std::filesystem::directory_iterator(dir); it != std::filesystem::directory_iterator(); ++it) ++n;
    return n;
}

}  // namespace

TProcessState processState(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    // residentKiB stays -1 when no VmRSS line is found.
    TProcessState state{entriesOf(proc + "/fd"), entriesOf(proc + "/task"), -1};
    std::ifstream status(proc + "/status");
    for (std::string key; status >> key;) {
        if (key == "VmRSS:") {
            status >> state.residentKiB;
            break;
        }
        // The rest of the line is skipped, so the next word read is the next key.
        status.ignore(4096, '\n');
    }
    return state;
}

std::set<std::string> listTree(const std::string& root) {
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        entries.insert(std::filesystem::relative(entry.path(), root).string());
    return entries;
}
