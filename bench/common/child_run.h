#ifndef VESK_BENCH_CHILD_RUN_H
#define VESK_BENCH_CHILD_RUN_H
// A program of a benchmark run as a child of its own, in a folder, with what
// the kernel counted of it.
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    double wall = 0;       // seconds
    double processor = 0;  // user and system seconds
    double peakMiB = 0;
    int failure = 0;  // the exit status of a run that failed, -1 when it did not exit; else 0
};

// words[0] is the program's path. It runs in dir, its standard output going
// to stdoutFile there and its standard error to stderrFile there when one is
// named, else where this process's goes.
ChildRun RunChild(const std::vector<std::string>& words, const std::string& dir,
                  const std::string& stdoutFile = "/dev/null", const std::string& stderrFile = "");

}  // namespace bench

#endif
