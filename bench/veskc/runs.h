#ifndef VESKC_BENCH_RUNS_H
#define VESKC_BENCH_RUNS_H
// Programs of the build run as processes of their own, as veskc runs, on
// descriptions written to temporary files.
#include <string>
#include <vector>

// Runs of a program, the best of them kept.
constexpr int PROCESS_ROUNDS = 5;

// Writes the text to a new temporary file and returns its path (the caller
// removes it); ends the benchmark when it cannot.
std::string write_text(const std::string& text);

// One run: its wall-clock time, its peak resident memory and what it printed.
struct Run {
    double seconds;
    double megabytes;
    int status;  // the exit status, -1 when it did not exit
    std::string output;
};

// argv[0] is the program's path; its standard error goes to /dev/null.
Run run_program(std::vector<const char*> argv);
// The least time and the least memory of PROCESS_ROUNDS runs.
Run best_run(const std::vector<const char*>& argv);

#endif
