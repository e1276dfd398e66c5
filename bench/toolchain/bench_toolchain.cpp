// The assembler and disassembler generated from the load/store example beside
// GNU as and objdump -d, on programs of the same shape and length, and the
// object file library's load of the assembled file beside a plain read of it.
// Prints the processor time (user and system, best of a few runs) and the
// peak resident memory of each tool, the ratios, and how time grows when the
// program doubles.
// Usage: bench_toolchain [lines] (default 1,000,000).
#include <fcntl.h>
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
#include <tuple>
#include <vector>

#include "objectfile/object_file.h"
#include "programs.h"

namespace {

constexpr long kDefaultLines = 1000000;
constexpr int kRepeats = 3;
constexpr const char* kAs = "/usr/bin/as";
constexpr const char* kObjdump = "/usr/bin/objdump";

struct Run {
    double seconds = 1e30;  // processor time
    double peakMiB = 0;
};

double Seconds(const struct timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// The best time of a few runs of the program in the folder, standard output
// going to the named file there, and its peak memory.
Run Time(const std::vector<std::string>& words, const std::string& dir, const std::string& stdoutFile) {
    Run best;
    for (int k = 0; k < kRepeats; ++k) {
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
        best.seconds = std::min(best.seconds, Seconds(usage.ru_utime) + Seconds(usage.ru_stime));
        best.peakMiB = std::max(best.peakMiB, static_cast<double>(usage.ru_maxrss) / 1024.0);
    }
    return best;
}

// The processor time of this process, as the tools' is taken: a loaded
// machine stretches wall time, not this.
double ProcessorSeconds() {
    struct timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double Since(double start) { return ProcessorSeconds() - start; }

// Processor times of the best of a few loads of the object file and of reading it line by line.
std::pair<double, double> LoadAndRead(const std::string& path) {
    double load = 1e30, read = 1e30;
    for (int k = 0; k < kRepeats; ++k) {
        double start = ProcessorSeconds();
        {
            ObjectFile::CObjectFile file(0, ObjectFile::boNotSet, true);
            file.LoadFile(path);
        }
        load = std::min(load, Since(start));
        start = ProcessorSeconds();
        std::ifstream in(path);
        std::string line;
        long lines = 0;
        while (std::getline(in, line)) ++lines;
        read = std::min(read, Since(start));
        if (lines == 0) std::exit(1);
    }
    return {load, read};
}

// The loads run in a child of their own: what they leave of the heap would
// otherwise count in the peak memory of every tool started after them, since
// a started program's peak begins with this process's memory.
std::pair<double, double> InChild(std::pair<double, double> (*measure)(const std::string&), const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(1);
    const pid_t pid = fork();
    if (pid == 0) {
        const std::pair<double, double> figures = measure(path);
        _exit(write(fds[1], &figures, sizeof figures) == sizeof figures ? 0 : 1);
    }
    close(fds[1]);
    std::pair<double, double> figures;
    const bool read = ::read(fds[0], &figures, sizeof figures) == sizeof figures;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(1);
    return figures;
}

struct Figures {
    Run assembler, as, disassembler, objdump;
    double load = 0, read = 0;
    std::uintmax_t objectBytes = 0;
};

Figures Measure(long lines, const std::string& dir) {
    bench::WriteLoadStore(dir + "/prog.s", lines);
    bench::WriteX86(dir + "/prog_x86.s", lines);
    Figures f;
    f.assembler = Time({ASSEMBLER, "-i", "prog.s", "-o", "prog"}, dir, "asm.out");
    f.as = Time({kAs, "-o", "prog_x86.o", "prog_x86.s"}, dir, "as.out");
    f.disassembler = Time({DISASSEMBLER, "-i", "prog.abs", "-o", "prog.lst"}, dir, "dsm.out");
    f.objdump = Time({kObjdump, "-d", "prog_x86.o"}, dir, "prog_x86.lst");
    std::tie(f.load, f.read) = InChild(LoadAndRead, dir + "/prog.abs");
    f.objectBytes = std::filesystem::file_size(dir + "/prog.abs");
    return f;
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
    std::printf("  object file of %.1f MB: load %.3f s, plain read %.3f s\n",
                static_cast<double>(f.objectBytes) / 1e6, f.load, f.read);
}

}  // namespace

int main(int argc, char** argv) {
    const long lines = argc > 1 ? std::atol(argv[1]) : kDefaultLines;
    if (lines < 100) {
        std::fprintf(stderr, "usage: bench_toolchain [lines >= 100]\n");
        return 1;
    }
    char pattern[] = "/tmp/bench_toolchain.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string dir = pattern;

    const Figures one = Measure(lines, dir);
    const Figures two = Measure(2 * lines, dir);
    Report(lines, one);
    Report(2 * lines, two);
    std::printf("ratios at %ld lines (goal):\n", lines);
    std::printf("  assembler / as:          time %.2f (at most 1.0), memory %.2f (at most 1.0)\n",
                one.assembler.seconds / one.as.seconds, one.assembler.peakMiB / one.as.peakMiB);
    std::printf("  disassembler / objdump:  time %.2f (at most 1.0), memory %.2f (at most 2.0)\n",
                one.disassembler.seconds / one.objdump.seconds, one.disassembler.peakMiB / one.objdump.peakMiB);
    std::printf("  load / plain read:       %.2f (at most 3.0)\n", one.load / one.read);
    std::printf("time for the doubled program (at most 2.1): assembler %.2f, disassembler %.2f, load %.2f\n",
                two.assembler.seconds / one.assembler.seconds, two.disassembler.seconds / one.disassembler.seconds,
                two.load / one.load);
    std::filesystem::remove_all(dir);
    return 0;
}
