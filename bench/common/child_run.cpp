/*
 * Runs one program as a child in a folder with its output redirected and waits for it. It returns
 * the wall time taken around the fork and the wait, and the user and system time and peak resident
 * memory that wait4 reports.
 */
#include "child_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace bench {

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// The file in place of the descriptor, or false.
bool Redirect(const std::string& path, int descriptor) {
    // The file is created with mode 0600, or emptied if it already exists.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    return file >= 0 && dup2(file, descriptor) >= 0;
}

}  // namespace

ChildRun RunChild(const std::vector<std::string>& words, const std::string& dir, const std::string& stdoutFile,
                  const std::string& stderrFile) {
    // What this process has printed goes out once, not again with a child's stream.
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Setup failures exit with 126 and a failed execv with 127; either one shows in the result
        // as a failure.
        if (chdir(dir.c_str()) != 0 || !Redirect(stdoutFile, STDOUT_FILENO)) _exit(126);
        if (!stderrFile.empty() && !Redirect(stderrFile, STDERR_FILENO)) _exit(126);
        std::vector<char*> argv;
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    ChildRun run;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.processor = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    // ru_maxrss counts kilobytes on Linux, so dividing by 1024 gives MiB.
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // A child ended by a signal did not exit, so it gives -1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) run.failure = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace bench
