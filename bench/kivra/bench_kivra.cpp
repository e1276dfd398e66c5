// Assembles a toy program of labels, relative and absolute references with
// toy_asm (both passes and the save through libkivra) and an x86 program of
// adds and jumps to labels with GNU as, the same number of lines each, as
// child processes on the same machine. Prints lines per second, peak memory,
// the ratio of the two times, and how the time grows when the program doubles.
// Times are the processor time (user and system) of the child, the best of a
// few runs, so that other load on a shared machine counts as little as it can;
// the wall time is shown beside it.
// Usage: bench_kivra [lines] (default 1,000,000).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr long kDefaultLines = 1000000;
constexpr int kRepeats = 5;
constexpr int kLowLabels = 16;  // jump targets near the start, reachable by an 8-bit absolute field
constexpr const char* kAs = "/usr/bin/as";

// The statements a program is made of, in the two languages.
struct Dialect {
    const char* header;
    const char* load;  // with the value behind it
    const char* add;
    const char* nearJump;
    const char* farJump;
    const char* halt;
};

constexpr Dialect kToy = {".text", "ldi r1, ", "addi r2, -3", "br", "jmp", "halt"};
constexpr Dialect kX86 = {".intel_syntax noprefix\n.text", "add eax, ", "add ebx, -3", "jmp", "jmp", "hlt"};

// Labels near the start, then blocks of four statements behind a label: a
// value, an add, a jump to the next block and one back to the start.
void Write(const std::string& path, long lines, const Dialect& d) {
    std::ofstream out(path);
    out << d.header << '\n';
    for (int e = 0; e < kLowLabels; ++e) out << "e" << e << ": nop\n";
    for (long i = kLowLabels; i < lines; ++i) {
        const long block = i / 4;
        switch (i % 4) {
            case 0:
                out << "L" << block << ": " << d.load << (i % 256) << '\n';
                break;
            case 1:
                out << "  " << d.add << '\n';
                break;
            case 2:
                out << "  " << d.nearJump << " L" << block + 1 << '\n';
                break;
            default:
                out << "  " << d.farJump << " e" << block % kLowLabels << '\n';
                break;
        }
    }
    out << "L" << (lines - 1) / 4 + 1 << ": " << d.halt << '\n';
}

struct Run {
    double seconds;  // processor time
    double wall;
    long peakKiB;
};

double Seconds(const struct timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// The best times of a few runs of the program and its peak resident memory.
Run Time(const std::vector<std::string>& words, const std::string& dir) {
    Run best{1e30, 1e30, 0};
    for (int k = 0; k < kRepeats; ++k) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            std::vector<char*> argv;
            for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        struct rusage usage {};
        wait4(pid, &status, 0, &usage);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "%s failed (status %d)\n", words[0].c_str(), status);
            std::exit(1);
        }
        best.seconds = std::min(best.seconds, Seconds(usage.ru_utime) + Seconds(usage.ru_stime));
        best.wall = std::min(best.wall, wall);
        best.peakKiB = std::max(best.peakKiB, usage.ru_maxrss);
    }
    return best;
}

struct Pair {
    Run toy;
    Run as;
};

Pair Measure(long lines, const std::string& dir) {
    Write(dir + "/prog.s", lines, kToy);
    Write(dir + "/prog_x86.s", lines, kX86);
    return {Time({TOY_ASM_PATH, "-i", "prog.s", "-o", "prog"}, dir), Time({kAs, "-o", "prog.o", "prog_x86.s"}, dir)};
}

void Print(const char* name, long lines, const Run& run) {
    std::printf("  %-8s %9ld lines %8.3f s (wall %.3f s) %10.0f lines/s  peak %7.1f MiB\n", name, lines, run.seconds,
                run.wall, static_cast<double>(lines) / run.seconds, static_cast<double>(run.peakKiB) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    const long lines = argc > 1 ? std::atol(argv[1]) : kDefaultLines;
    if (lines < 2 * kLowLabels) {
        std::fprintf(stderr, "usage: bench_kivra [lines >= %d]\n", 2 * kLowLabels);
        return 1;
    }
    char pattern[] = "/tmp/bench_kivra.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string dir = pattern;

    const Pair half = Measure(lines / 2, dir);
    const Pair full = Measure(lines, dir);
    std::printf("half the program:\n");
    Print("toy_asm", lines / 2, half.toy);
    Print("as", lines / 2, half.as);
    std::printf("the program:\n");
    Print("toy_asm", lines, full.toy);
    Print("as", lines, full.as);
    std::printf("toy_asm time / as time: %.2f (goal at most 1, never above 2)\n", full.toy.seconds / full.as.seconds);
    std::printf("time for the doubled program: toy_asm x%.2f, as x%.2f (linear: at most 2, within 20%%)\n",
                full.toy.seconds / half.toy.seconds, full.as.seconds / half.as.seconds);
    std::filesystem::remove_all(dir);
    return 0;
}
