// The assemblers and disassemblers generated from the load/store example and
// the RV32I, AVR and Z80 subsets beside GNU as and objdump -d, each peer in
// its own default form, on programs of the same shape and length, and the
// object file library's load of an assembled file beside a plain read of it.
// Prints the processor time (user and system, best of five runs) and the
// peak resident memory of each tool, each ratio beside its goal, and how time
// grows when the program doubles. Every run is on one processor; `taskset -c N`
// chooses it. A peer that is not installed leaves its rows out.
// The RV32I disassemblers list a program without labels, which nothing in
// the subset refers to: riscv64-linux-gnu-objdump's time grows with the
// square of a program's labels (2.8 s for 100,000 lines with a label every
// 16, 8.7 s for 200,000), which would hide the listing's own cost.
// Usage: bench_toolchain [lines] (default 1,000,000).
#include <sched.h>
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

#include "child_run.h"
#include "objectfile/object_file.h"
#include "programs.h"

namespace {

constexpr long kDefaultLines = 1000000;
constexpr int kRounds = 5;
constexpr double kNoGoal = 0;

struct Run {
    double seconds = 1e30;  // processor time
    double peakMiB = 0;
    int failure = 0;  // the status of a run that failed, else 0
};

// A program that one round runs: the words of its command line, the file it
// reads, where its standard output goes, and the best of its runs so far.
struct Tool {
    const char* name;
    bool generated;  // one of ours, not a peer
    std::vector<std::string> words;
    std::string input;
    std::string stdoutFile;
    Run best = {};
};

// The tools of the rounds, in the order they run: an assembler before the
// disassembler that lists its object file.
enum ToolIndex {
    kLoadStoreAsm,
    kAsAtt,
    kAsIntel,
    kRv32iAsm,
    kRiscvAs,
    kAvrAsm,
    kAvrAs,
    kZ80Asm,
    kZ80As,
    kLoadStoreDsm,
    kObjdump,
    kRv32iDsm,
    kRiscvObjdump,
    kAvrDsm,
    kAvrObjdump,
    kZ80Dsm,
    kZ80Objdump,
    kToolCount
};

// A ratio of a generated tool to its peer, with its goals (kNoGoal: none).
struct Row {
    const char* title;
    ToolIndex ours, peer;
    double timeGoal, memoryGoal;
};

constexpr Row kRows[] = {
    {"assembler, load/store / as, x86-64 AT&T", kLoadStoreAsm, kAsAtt, 1.0, 1.0},
    {"assembler, load/store / as, x86-64 Intel", kLoadStoreAsm, kAsIntel, kNoGoal, kNoGoal},
    {"assembler, RV32I / as -march=rv32i", kRv32iAsm, kRiscvAs, 1.0, 1.0},
    {"assembler, AVR / avr-as", kAvrAsm, kAvrAs, kNoGoal, kNoGoal},
    {"assembler, Z80 / z80-unknown-coff-as", kZ80Asm, kZ80As, 1.0, 1.0},
    {"disassembler, load/store / objdump -d, x86-64", kLoadStoreDsm, kObjdump, 1.0, 1.5},
    {"disassembler, RV32I / objdump -d", kRv32iDsm, kRiscvObjdump, 1.0, 1.5},
    {"disassembler, AVR / avr-objdump -d", kAvrDsm, kAvrObjdump, 1.0, 1.5},
    {"disassembler, Z80 / objdump -d", kZ80Dsm, kZ80Objdump, 1.0, 1.5},
};

// A generated tool: the command line -i input -o output.
Tool Ours(const char* name, const char* program, const std::string& input, const std::string& output,
          const std::string& stdoutFile) {
    return {name, true, {program, "-i", input, "-o", output}, input, stdoutFile};
}

// A peer: its options, then the input last.
Tool Peer(const char* name, std::vector<std::string> words, const std::string& stdoutFile) {
    const std::string input = words.back();
    return {name, false, std::move(words), input, stdoutFile};
}

// GNU as for RV32I, as the bench runs it.
Tool RiscvAs(const std::string& object, const std::string& source) {
    return Peer("riscv64-linux-gnu-as", {"/usr/bin/riscv64-linux-gnu-as", "-march=rv32i", "-o", object, source},
                "as.out");
}

std::vector<Tool> Tools() {
    std::vector<Tool> tools(kToolCount);
    tools[kLoadStoreAsm] = Ours("assembler, load/store", LOADSTORE_ASSEMBLER, "prog.s", "prog", "asm.out");
    tools[kAsAtt] = Peer("as, x86-64 AT&T", {"/usr/bin/as", "-o", "prog_att.o", "prog_att.s"}, "as.out");
    tools[kAsIntel] = Peer("as, x86-64 Intel", {"/usr/bin/as", "-o", "prog_intel.o", "prog_intel.s"}, "as.out");
    tools[kRv32iAsm] = Ours("assembler, RV32I", RV32I_ASSEMBLER, "prog_rv.s", "prog_rv", "asm.out");
    tools[kRiscvAs] = RiscvAs("prog_rv_gnu.o", "prog_rv_gnu.s");
    tools[kAvrAsm] = Ours("assembler, AVR", AVR_ASSEMBLER, "prog_avr.s", "prog_avr", "asm.out");
    tools[kAvrAs] = Peer("avr-as", {"/usr/bin/avr-as", "-o", "prog_avr_gnu.o", "prog_avr_gnu.s"}, "as.out");
    tools[kZ80Asm] = Ours("assembler, Z80", Z80_ASSEMBLER, "prog_z80.s", "prog_z80", "asm.out");
    tools[kZ80As] = Peer("z80-unknown-coff-as",
                         {"/usr/bin/z80-unknown-coff-as", "-o", "prog_z80_gnu.o", "prog_z80_gnu.s"}, "as.out");
    tools[kLoadStoreDsm] = Ours("disassembler, load/store", LOADSTORE_DISASSEMBLER, "prog.rel", "prog.lst", "dsm.out");
    tools[kObjdump] = Peer("objdump -d, x86-64", {"/usr/bin/objdump", "-d", "prog_att.o"}, "prog_att.lst");
    tools[kRv32iDsm] =
        Ours("disassembler, RV32I", RV32I_DISASSEMBLER, "prog_rv_plain.abs", "prog_rv_plain.lst", "dsm.out");
    tools[kRiscvObjdump] =
        Peer("riscv64-linux-gnu-objdump -d", {"/usr/bin/riscv64-linux-gnu-objdump", "-d", "prog_rv_plain_gnu.o"},
             "prog_rv_plain_gnu.lst");
    tools[kAvrDsm] = Ours("disassembler, AVR", AVR_DISASSEMBLER, "prog_avr.abs", "prog_avr.lst", "dsm.out");
    tools[kAvrObjdump] = Peer("avr-objdump -d", {"/usr/bin/avr-objdump", "-d", "prog_avr_gnu.o"}, "prog_avr_gnu.lst");
    tools[kZ80Dsm] = Ours("disassembler, Z80", Z80_DISASSEMBLER, "prog_z80.abs", "prog_z80.lst", "dsm.out");
    tools[kZ80Objdump] = Peer("z80-unknown-coff-objdump -d",
                              {"/usr/bin/z80-unknown-coff-objdump", "-d", "prog_z80_gnu.o"}, "prog_z80_gnu.lst");
    return tools;
}

bool Installed(const Tool& tool) { return access(tool.words[0].c_str(), X_OK) == 0; }

// Standard error of the tools, in their folder: what a run that failed said.
constexpr const char* kStderrFile = "stderr.txt";

// One run of the program in the folder, standard output going to the named
// file there: its processor time and peak memory, or the status it failed with.
Run RunOnce(const std::vector<std::string>& words, const std::string& dir, const std::string& stdoutFile) {
    const bench::ChildRun run = bench::RunChild(words, dir, stdoutFile, kStderrFile);
    return {run.processor, run.peakMiB, run.failure};
}

// The best time and the highest peak of the runs so far; a failure stays.
void Keep(Run& best, const Run& run) {
    if (best.failure != 0) return;
    if (run.failure != 0) {
        best.failure = run.failure;
        return;
    }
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
    std::vector<Tool> tools = Tools();
    Loads loads;
    std::uintmax_t objectBytes = 0;
};

// The programs of that many lines in a folder of their own.
std::string Prepare(long lines, const std::string& top) {
    const std::string dir = top + "/" + std::to_string(lines);
    std::filesystem::create_directory(dir);
    bench::WriteLoadStore(dir + "/prog.s", lines);
    bench::WriteX86Att(dir + "/prog_att.s", lines);
    bench::WriteX86Intel(dir + "/prog_intel.s", lines);
    bench::WriteRv32i(dir + "/prog_rv.s", lines, false, true);
    bench::WriteRv32i(dir + "/prog_rv_gnu.s", lines, true, true);
    bench::WriteAvr(dir + "/prog_avr.s", lines, false);
    bench::WriteAvr(dir + "/prog_avr_gnu.s", lines, true);
    bench::WriteZ80(dir + "/prog_z80.s", lines, false);
    bench::WriteZ80(dir + "/prog_z80_gnu.s", lines, true);
    // What the RV32I disassemblers list, assembled once.
    bench::WriteRv32i(dir + "/prog_rv_plain.s", lines, false, false);
    bench::WriteRv32i(dir + "/prog_rv_plain_gnu.s", lines, true, false);
    for (const Tool& tool : {Ours("", RV32I_ASSEMBLER, "prog_rv_plain.s", "prog_rv_plain", "asm.out"),
                             RiscvAs("prog_rv_plain_gnu.o", "prog_rv_plain_gnu.s")})
        if (Installed(tool)) RunOnce(tool.words, dir, tool.stdoutFile);
    return dir;
}

// One run of every installed tool and of the loads; the best of each is kept.
// A disassembler whose assembler failed has no file to list and is left out.
void Round(const std::string& dir, Figures& f) {
    for (Tool& tool : f.tools) {
        if (!Installed(tool) || !std::filesystem::exists(dir + "/" + tool.input)) continue;
        Keep(tool.best, RunOnce(tool.words, dir, tool.stdoutFile));
    }
    const Loads loads = InChild(dir + "/prog.rel");
    f.loads.first = std::min(f.loads.first, loads.first);
    f.loads.again = std::min(f.loads.again, loads.again);
    f.loads.read = std::min(f.loads.read, loads.read);
    f.objectBytes = std::filesystem::file_size(dir + "/prog.rel");
}

bool Measured(const Tool& tool) { return tool.best.failure == 0 && tool.best.seconds < 1e30; }

void Print(const Tool& tool) {
    const std::string name = (tool.generated ? "generated " : "") + std::string(tool.name);
    if (!Installed(tool)) {
        std::printf("  %-36s not installed\n", name.c_str());
    } else if (tool.best.failure != 0) {
        std::printf("  %-36s failed (status %d)\n", name.c_str(), tool.best.failure);
    } else if (!Measured(tool)) {
        std::printf("  %-36s no input\n", name.c_str());
    } else {
        std::printf("  %-36s %8.3f s  peak %7.1f MiB\n", name.c_str(), tool.best.seconds, tool.best.peakMiB);
    }
}

void Report(long lines, const Figures& f) {
    std::printf("%ld lines:\n", lines);
    for (const Tool& tool : f.tools) Print(tool);
    std::printf(
        "  object file of %.1f MB (load/store): load %.3f s (the first in a process %.3f s), plain read %.3f s\n",
        static_cast<double>(f.objectBytes) / 1e6, f.loads.again, f.loads.first, f.loads.read);
}

// "1.23 (at most 1.0)", or the ratio alone where there is no goal.
std::string Ratio(double ratio, double goal) {
    char text[64];
    if (goal == kNoGoal)
        std::snprintf(text, sizeof text, "%.2f", ratio);
    else
        std::snprintf(text, sizeof text, "%.2f (at most %.1f)", ratio, goal);
    return text;
}

void ReportRatios(long lines, const Figures& f) {
    std::printf("ratios at %ld lines (goal):\n", lines);
    for (const Row& row : kRows) {
        const Tool& ours = f.tools[row.ours];
        const Tool& peer = f.tools[row.peer];
        if (!Measured(ours) || !Measured(peer)) continue;
        std::printf("  %-46s time %-18s memory %s\n", row.title,
                    Ratio(ours.best.seconds / peer.best.seconds, row.timeGoal).c_str(),
                    Ratio(ours.best.peakMiB / peer.best.peakMiB, row.memoryGoal).c_str());
    }
    std::printf("  %-46s %.2f (at most 3.0); the first in a process %.2f\n", "load / plain read",
                f.loads.again / f.loads.read, f.loads.first / f.loads.read);
}

void ReportDoubling(const Figures& one, const Figures& two) {
    std::printf("time for the doubled program (at most 2.1):");
    const char* separator = " ";
    for (std::size_t i = 0; i < one.tools.size(); ++i) {
        const Tool& tool = one.tools[i];
        if (!tool.generated || !Measured(tool) || !Measured(two.tools[i])) continue;
        std::printf("%s%s %.2f", separator, tool.name, two.tools[i].best.seconds / tool.best.seconds);
        separator = ", ";
    }
    std::printf("%sload %.2f\n", separator, two.loads.again / one.loads.again);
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
    ReportRatios(lines, one);
    ReportDoubling(one, two);
    std::filesystem::remove_all(dir);
    return 0;
}
