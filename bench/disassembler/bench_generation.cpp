// drovik on large instruction sets and the disassembler it writes: one-word
// instructions of 16 bits, a 4-bit prefix and 12 bits below it, 4096 to a
// prefix. With 9 prefixes (36,864 instructions) the processor time and peak
// memory of drovik; with 3 (12,288) the wall time of bison, the compiler and
// the linker building the disassembler, on two processors as CI has them,
// and how long the disassembler takes to start and list a short file. Each
// figure is printed beside its goal.
// Usage: bench_generation [first processor of the two] (default 0).
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "objectfile/object_file.h"
#include "objectfile/section.h"

namespace {

// A coding is the prefix in the top 4 bits with the low 12 bits below it: prefix 2 and low 5 give
// 0010000000000101.
constexpr unsigned kPrefixBits = 4;
constexpr unsigned kLowBits = 12;
// 9 prefixes shifted by the 12 low bits give 9 << 12 = 36,864 instructions. This is the set whose
// drovik run is measured for processor time and memory.
constexpr int kCheckedPrefixes = 9;
// 3 prefixes give 12,288 instructions, the set whose disassembler is built and timed.
constexpr int kBuiltPrefixes = 3;
constexpr double kGoalDrovikSeconds = 2.0;
constexpr double kGoalDrovikMiB = 200.0;
constexpr double kGoalBuildSeconds = 180.0;
constexpr double kGoalStartMilliseconds = 20.0;
// The start of the disassembler is timed this many times, and the shortest wall time is kept.
constexpr int kStarts = 20;

std::string Binary(unsigned value, unsigned bits) {
    std::string digits;
    // Counts i from bits - 1 down to 0. The test comes before the decrement, so the unsigned i
    // never wraps into the loop body.
    for (unsigned i = bits; i-- > 0;) digits += (value >> i & 1u) ? '1' : '0';
    return digits;
}

// Each instruction is named p<prefix>_<low>, has a fixed coding with no fields, and is written as
// its name alone.
void WriteDescription(const std::string& path, int prefixes) {
    std::ofstream out(path);
    out << "RESOURCE { PC REGISTER bit[16] pc; MEMORY bit[16] mem { SIZE(65536); FLAGS(R, X); "
           "BLOCKSIZE(16, 16); }; }\n";
    std::string members;
    for (int p = 0; p < prefixes; ++p) {
        for (unsigned low = 0; low < 1u << kLowBits; ++low) {
            const std::string name = "p" + std::to_string(p) + "_" + std::to_string(low);
            out << "OPERATION " << name << " { CODING { 0b" << Binary(static_cast<unsigned>(p), kPrefixBits)
                << Binary(low, kLowBits) << " }; ASSEMBLER { \"" << name << "\" }; }\n";
            members += (members.empty() ? "" : ", ") + name;
        }
    }
    out << "GROUP instruction = " << members << ";\n"
        << "OPERATION insn { INSTANCE instruction; CODING { instruction }; ASSEMBLER { instruction }; }\n"
        << "OPERATION main { INSTANCE insn; CODINGROOT { insn(mem[pc]); }; }\n"
        << "OPERATION reset { BEHAVIOR { pc = 0; }; }\n";
}

// Splits on whitespace, so the command and flag macros become separate arguments; an argument
// holding a space would be split as well.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The model of that many prefixes' instructions in a folder of its own.
std::string Model(const std::string& top, int prefixes) {
    const std::string dir = top + "/" + std::to_string(prefixes);
    std::filesystem::create_directory(dir);
    WriteDescription(dir + "/cpu.vesk", prefixes);
    if (bench::RunChild({VESKC, "-i", "cpu.vesk", "-o", "cpu.xml"}, dir).failure != 0) {
        std::fprintf(stderr, "bench_generation: veskc failed in %s\n", dir.c_str());
        std::exit(1);
    }
    return dir;
}

void Fail(const char* what, const std::string& dir) {
    std::fprintf(stderr, "bench_generation: %s failed in %s\n", what, dir.c_str());
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    // std::atoi gives 0 for an argument that is not a number, and the two processors used are
    // first and first + 1.
    const int first = argc > 1 ? std::atoi(argv[1]) : 0;
    cpu_set_t processors;
    CPU_ZERO(&processors);
    CPU_SET(first, &processors);
    CPU_SET(first + 1, &processors);
    // Every child forked later inherits the affinity set here, so all the timed programs share the
    // same two processors.
    if (sched_setaffinity(0, sizeof processors, &processors) != 0) {
        std::fprintf(stderr, "bench_generation: cannot run on processors %d and %d\n", first, first + 1);
        return 1;
    }
    char pattern[] = "/tmp/bench_generation.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string top = pattern;

    const std::string checked = Model(top, kCheckedPrefixes);
    // The drovik figure printed is its processor time, not its wall time.
    const bench::ChildRun drovik = bench::RunChild({DROVIK, "-i", "cpu.xml"}, checked);
    if (drovik.failure != 0) Fail("drovik", checked);
    std::printf("drovik, %d instructions: %.2f s (at most %.1f), peak %.1f MiB (at most %.0f)\n",
                kCheckedPrefixes << kLowBits, drovik.processor, kGoalDrovikSeconds, drovik.peakMiB, kGoalDrovikMiB);

    const std::string built = Model(top, kBuiltPrefixes);
    // The four build steps run one after another in the built folder. Their failures are checked
    // together only after all four have run, so a later step still runs when an earlier one
    // failed.
    const bench::ChildRun generate = bench::RunChild({DROVIK, "-i", "cpu.xml"}, built);
    const bench::ChildRun grammar = bench::RunChild({BISON, "-o", "dsmparser.tab.cpp", "dsmparser.yy"}, built);
    std::vector<std::string> compile = Words(std::string(CXX) + " " + CXX_FLAGS + " " + INCLUDES);
    compile.insert(compile.end(), {"-c", "dsmparser.tab.cpp", "-o", "dsmparser.tab.o"});
    const bench::ChildRun object = bench::RunChild(compile, built);
    std::vector<std::string> link = Words(std::string(CXX) + " " + CXX_FLAGS + " dsmparser.tab.o -o dis " + LIBRARIES);
    const bench::ChildRun program = bench::RunChild(link, built);
    if (generate.failure != 0 || grammar.failure != 0 || object.failure != 0 || program.failure != 0)
        Fail("the build of the disassembler", built);
    // The build time printed is the sum of the four wall times.
    std::printf(
        "disassembler of %d instructions built in %.1f s on 2 processors (at most %.0f): drovik %.1f s, "
        "bison %.1f s, compiler %.1f s, linker %.1f s; dsmparser.yy of %.1f MB\n",
        kBuiltPrefixes << kLowBits, generate.wall + grammar.wall + object.wall + program.wall, kGoalBuildSeconds,
        generate.wall, grammar.wall, object.wall, program.wall,
        static_cast<double>(std::filesystem::file_size(built + "/dsmparser.yy")) / 1e6);

    // A few instructions and a word of data.
    ObjectFile::CObjectFile file(16, ObjectFile::boSecond, false);
    ObjectFile::CSection* code = file.CreateSection(ObjectFile::CSection::stText, "code");
    // Four 16-bit words are saved as short.obj in the built folder for the start-up timing.
    for (const char* word : {"0000000000000000", "0001000000000001", "0010111111111111", "1111000000000000"})
        code->AddData(word, nullptr);
    file.SaveFile(built + "/short.obj");
    double best = 1e30;
    for (int k = 0; k < kStarts; ++k) {
        // RunChild's default sends the disassembler's standard output to /dev/null.
        const bench::ChildRun start = bench::RunChild({built + "/dis", "-i", "short.obj", "-o", "stdout"}, built);
        if (start.failure != 0) Fail("the disassembler", built);
        best = std::min(best, start.wall);
    }
    std::printf("the disassembler starts and lists 4 words in %.1f ms (at most %.0f)\n", best * 1e3,
                kGoalStartMilliseconds);
    // Reached only when every step succeeded, since Model and Fail end the process with exit.
    std::filesystem::remove_all(top);
    return 0;
}
