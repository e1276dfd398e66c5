#ifndef BENCH_SERVICE_PROCESSES_H
#define BENCH_SERVICE_PROCESSES_H
// The processes of the service benchmark: veskd in the background, veskc run
// locally, and what /proc says of a process.
#include <sys/types.h>

#include <set>
#include <string>
#include <vector>

// Starts argv in cwd with environment entries added; its standard output goes
// to outFd when that is not -1, else to /dev/null. Exits the benchmark when
// the program cannot be started.
pid_t startProgram(const std::vector<std::string>& argv, const std::string& cwd, const std::vector<std::string>& env,
                   int outFd);
// Waits for pid and gives its exit status (128 + signal when killed).
int waitProgram(pid_t pid);

struct TProcessState {
    int descriptors;
    int threads;
    long residentKiB;
};
TProcessState processState(pid_t pid);

// Every path below root, relative to it.
std::set<std::string> listTree(const std::string& root);

#endif
