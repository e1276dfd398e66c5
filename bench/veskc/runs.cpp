// Runs of the build's programs, timed.
#include "runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

// mkstemp turns the X's into a new file's name and opens it; a failure to create, write or close
// ends the process with status 1, so a returned path always names a file that holds the whole
// text.
std::string write_text(const std::string& text) {
    char path[] = "/tmp/bench_veskc_XXXXXX";
    int fd = mkstemp(path);
    FILE* f = fd >= 0 ? fdopen(fd, "w") : nullptr;
    if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path);
        std::exit(1);
    }
    return path;
}

Run run_program(std::vector<const char*> argv) {
    // posix_spawn needs argv ended by a null pointer; the vector is a by-value copy, so the
    // caller's stays unchanged.
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    // Spawned, not forked: the copy of this process and its large texts
    // would be part of the time.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // The child keeps the pipe's write end only as its standard output.
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    auto start = std::chrono::steady_clock::now();
    pid_t child;
    int failed = posix_spawn(&child, argv[0], &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Until the parent drops its own write end, the read loop below would never see end of file.
    close(fds[1]);
    if (failed != 0) {
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        std::exit(1);
    }
    Run run{0, 0, -1, ""};
    char buffer[256];
    // Draining the pipe before wait4 keeps a child whose output fills the pipe from blocking.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    struct rusage usage;
    wait4(child, &status, 0, &usage);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    run.seconds = took.count();
    run.megabytes = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    // A child ended by a signal keeps status -1.
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

Run best_run(const std::vector<const char*>& argv) {
    Run best = run_program(argv);
    // Status and output stay the first run's; time and memory may come from different runs, e.g.
    // 0.5 s/10 MB and 0.4 s/12 MB give 0.4 s and 10 MB.
    for (int i = 1; i < PROCESS_ROUNDS; ++i) {
        Run r = run_program(argv);
        best.seconds = std::min(best.seconds, r.seconds);
        best.megabytes = std::min(best.megabytes, r.megabytes);
    }
    return best;
}
