// The assembler and disassembler generated from the load/store example beside
// GNU as and objdump -d, on programs of the same shape and length, and the
// object file library's load of the assembled file beside a plain read of it.
// Prints the processor time (user and system, best of five runs) and the
// peak resident memory of each tool, the ratios, and how time grows when the
// program doubles. Every run is on one processor; `taskset -c N` chooses it.
// Usage: bench_toolchain [lines] (default 1,000,000).
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "objectfile/object_file.h"
#include "programs.h"

namespace {

constexpr long kDefaultLines = 1000000;
constexpr int kRounds = 5;
constexpr const char* kAs = "/usr/bin/as";
constexpr const char* kObjdump = "/usr/bin/objdump";

struct Run {
    double seconds = 1e30;  // processor time
    double peakMiB = 0;
};

double Seconds(const struct timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// One run of the program in the folder, standard output going to the named
// file there: its processor time and peak memory.
Run RunOnce(const std::vector<std::string>& words, const std::string& dir, const std::string& stdoutFile) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        const int out = open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0) _exit(126);
        std::vector<char*> argv;
        for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_toolchain: %s failed (status %d)\n", words[0].c_str(), status);
        std::exit(1);
    }
    return {Seconds(usage.ru_utime) + Seconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// The best time and the highest peak of the runs so far.
void Keep(Run& best, const Run& run) {
    best.seconds = std::min(best.seconds, run.seconds);
    best.peakMiB = std::max(best.peakMiB, run.peakMiB);
}

// The processor time of this process, as the tools' is taken: a loaded
// machine stretches wall time, not this.
double ProcessorSeconds() {
    struct timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double Since(double start) { return ProcessorSeconds() - start; }

// Processor times of loading the object file, the first time in a process
// and once more, and of reading it line by line. The first load also pays
// for the first touch of every page its objects take.
struct Loads {
    double first = 1e30, again = 1e30, read = 1e30;
};

double LoadOnce(const std::string& path) {
    const double start = ProcessorSeconds();
    ObjectFile::CObjectFile file(0, ObjectFile::boNotSet, true);
    file.LoadFile(path);
    return Since(start);
}

Loads LoadAndRead(const std::string& path) {
    Loads loads;
    loads.first = LoadOnce(path);
    loads.again = LoadOnce(path);
    const double start = ProcessorSeconds();
    std::ifstream in(path);
    std::string line;
    long lines = 0;
    while (std::getline(in, line)) ++lines;
    loads.read = Since(start);
    if (lines == 0) std::exit(1);
    return loads;
}

// The loads run in a child of their own: what they leave of the heap would
// otherwise count in the peak memory of every tool started after them, since
// a started program's peak begins with this process's memory.
Loads InChild(const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(1);
    const pid_t pid = fork();
    if (pid == 0) {
        const Loads loads = LoadAndRead(path);
        _exit(write(fds[1], &loads, sizeof loads) == sizeof loads ? 0 : 1);
    }
    close(fds[1]);
    Loads loads;
    const bool read = ::read(fds[0], &loads, sizeof loads) == sizeof loads;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(1);
    return loads;
}

struct Figures {
    Run assembler, as, disassembler, objdump;
    Loads loads;
    std::uintmax_t objectBytes = 0;
};

// The programs of that many lines in a folder of their own.
std::string Prepare(long lines, const std::string& top) {
    const std::string dir = top + "/" + std::to_string(lines);
    std::filesystem::create_directory(dir);
    bench::WriteLoadStore(dir + "/prog.s", lines);
    bench::WriteX86(dir + "/prog_x86.s", lines);
    return dir;
}

// One run of every tool and of the loads; the best of each is kept.
void Round(const std::string& dir, Figures& f) {
    Keep(f.assembler, RunOnce({ASSEMBLER, "-i", "prog.s", "-o", "prog"}, dir, "asm.out"));
    Keep(f.as, RunOnce({kAs, "-o", "prog_x86.o", "prog_x86.s"}, dir, "as.out"));
    Keep(f.disassembler, RunOnce({DISASSEMBLER, "-i", "prog.rel", "-o", "prog.lst"}, dir, "dsm.out"));
    Keep(f.objdump, RunOnce({kObjdump, "-d", "prog_x86.o"}, dir, "prog_x86.lst"));
    const Loads loads = InChild(dir + "/prog.rel");
    f.loads.first = std::min(f.loads.first, loads.first);
    f.loads.again = std::min(f.loads.again, loads.again);
    f.loads.read = std::min(f.loads.read, loads.read);
    f.objectBytes = std::filesystem::file_size(dir + "/prog.rel");
}

void Print(const char* name, const Run& run) {
    std::printf("  %-22s %8.3f s  peak %7.1f MiB\n", name, run.seconds, run.peakMiB);
}

void Report(long lines, const Figures& f) {
    std::printf("%ld lines:\n", lines);
    Print("generated assembler", f.assembler);
    Print("as", f.as);
    Print("generated disassembler", f.disassembler);
    Print("objdump -d", f.objdump);
    std::printf("  object file of %.1f MB: load %.3f s (the first in a process %.3f s), plain read %.3f s\n",
                static_cast<double>(f.objectBytes) / 1e6, f.loads.again, f.loads.first, f.loads.read);
}

}  // namespace

int main(int argc, char** argv) {
    const long lines = argc > 1 ? std::atol(argv[1]) : kDefaultLines;
    if (lines < 100) {
        std::fprintf(stderr, "usage: bench_toolchain [lines >= 100]\n");
        return 1;
    }
    // Every run on the processor this one starts on: on a shared host the
    // processors differ in speed from moment to moment, and a ratio wants
    // both tools on the same one.
    cpu_set_t processor;
    CPU_ZERO(&processor);
    CPU_SET(sched_getcpu(), &processor);
    sched_setaffinity(0, sizeof processor, &processor);
    char pattern[] = "/tmp/bench_toolchain.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string dir = pattern;

    // The rounds take turns between the two lengths, so that a machine busy
    // for a while slows both alike.
    const std::string oneDir = Prepare(lines, dir), twoDir = Prepare(2 * lines, dir);
    Figures one, two;
    for (int round = 0; round < kRounds; ++round) {
        Round(oneDir, one);
        Round(twoDir, two);
    }
    Report(lines, one);
    Report(2 * lines, two);
    std::printf("ratios at %ld lines (goal):\n", lines);
    std::printf("  assembler / as:          time %.2f (at most 1.0), memory %.2f (at most 1.0)\n",
                one.assembler.seconds / one.as.seconds, one.assembler.peakMiB / one.as.peakMiB);
    std::printf("  disassembler / objdump:  time %.2f (at most 1.0), memory %.2f (at most 2.0)\n",
                one.disassembler.seconds / one.objdump.seconds, one.disassembler.peakMiB / one.objdump.peakMiB);
    std::printf("  load / plain read:       %.2f (at most 3.0); the first in a process %.2f\n",
                one.loads.again / one.loads.read, one.loads.first / one.loads.read);
    std::printf("time for the doubled program (at most 2.1): assembler %.2f, disassembler %.2f, load %.2f\n",
                two.assembler.seconds / one.assembler.seconds, two.disassembler.seconds / one.disassembler.seconds,
                two.loads.again / one.loads.again);
    std::filesystem::remove_all(dir);
    return 0;
}
