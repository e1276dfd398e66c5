// The generated assembler of 12,288 and of 36,864 one-word instructions, each
// a mnemonic of its own with a register and a signed immediate, and a branch
// to a label every 64th: the description written, veskc, quelmar, bison and
// flex run and the three sources compiled two at a time, as a build on two
// cores would (run it as taskset -c 0,1 bench_asm_scale), each step timed
// beside the limit of 3 minutes for the whole build; then the assembler run on
// a program of every instruction, its words checked against their codings.
//
//   bench_asm_scale [instructions ...]   (default 12288 36864)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "objectfile/object_file.h"
#include "objectfile/section.h"
#include "objectfile/section_data.h"

namespace {

// Seconds. Bench adds up the wall times of its five steps and fails the run when the sum is above
// this.
constexpr double kBuildLimit = 180;  // seconds, on two cores
// With 64, the instructions at indices 63, 127, 191 and so on are branches; IsBranch applies the
// test.
constexpr long kBranchEvery = 64;
// Each instruction's coding begins with its own index in this many bits, so the opcodes stay
// distinct only while the count is at most 65,536; Binary keeps just the low bits of a larger
// index.
constexpr int kOpcodeBits = 16;

// The mnemonic of an instruction: letters alone, so that no word ends in digits.
std::string Mnemonic(long index) {
    // An i followed by four base-26 letters, least significant first: index 27 gives ibbaa. Names
    // stay distinct below 26 to the fourth, which is 456,976.
    std::string name = "i";
    for (int i = 0; i < 4; ++i, index /= 26) name += static_cast<char>('a' + index % 26);
    return name;
}

bool IsBranch(long index) { return index % kBranchEvery == kBranchEvery - 1; }

// The low width bits of value, most significant first: Binary(5, 4) is 0101. A negative number
// cast to unsigned long gives its two's-complement bits, so -2048 in 12 bits is 100000000000.
std::string Binary(unsigned long value, int width) {
    std::string digits;
    for (int bit = width - 1; bit >= 0; --bit) digits += (value >> bit & 1) ? '1' : '0';
    return digits;
}

// A branch codes a 16-bit opcode and a 16-bit label field. Any other instruction codes a 16-bit
// opcode, the 4-bit register of reg and a 12-bit signed immediate. Either way the coding is 32
// bits, the width of pc and of prog.
std::string Description(long count) {
    std::ostringstream out;
    out << "RESOURCE { PC REGISTER bit[32] pc; MEMORY bit[32] prog { SIZE(0x100000); FLAGS(R, X); BLOCKSIZE(32, 32); "
           "}; }\n"
        << "OPERATION reg { CODING { n = 0bx[4] }; ASSEMBLER { \"r\" #U = n }; }\n";
    for (long i = 0; i < count; ++i) {
        const std::string name = Mnemonic(i);
        out << "OPERATION " << name << " { ";
        if (IsBranch(i))
            out << "CODING { 0b" << Binary(i, kOpcodeBits) << " t = 0bx[16] }; ASSEMBLER { \"" << name
                << "\" #SYMBOL = t }; }\n";
        else
            out << "INSTANCE reg; CODING { 0b" << Binary(i, kOpcodeBits) << " reg imm = 0bsx[12] }; ASSEMBLER { \""
                << name << "\" reg \",\" #S 0 = imm }; }\n";
    }
    out << "GROUP instruction = ";
    // The group names every mnemonic in index order, comma-separated, with no comma before the
    // first.
    for (long i = 0; i < count; ++i) out << (i ? ", " : "") << Mnemonic(i);
    out << ";\nOPERATION insn { INSTANCE instruction; CODING { instruction }; ASSEMBLER { instruction }; }\n"
        << "OPERATION main { INSTANCE insn; CODINGROOT { insn(prog[pc]); }; }\n"
        << "OPERATION reset { BEHAVIOR { pc = 0; }; }\n";
    return out.str();
}

// The program of every instruction, and the words it must give.
std::string Program(long count, std::vector<std::string>& words) {
    std::ostringstream out;
    out << "        .text @ 0\n";
    for (long i = 0; i < count; ++i) {
        if (IsBranch(i)) {
            // Each branch jumps to its own label. With the text at address 0 and one word per
            // instruction, label li sits at address i, which is why the expected label field is i.
            out << "l" << i << ":  " << Mnemonic(i) << " l" << i << "\n";
            words.push_back(Binary(i, kOpcodeBits) + Binary(static_cast<unsigned long>(i), 16));
        } else {
            // The register cycles through 0 to 15 and the immediate through -2048 to 2047, the
            // range of a signed 12-bit field. Index 5 gives r5, -2043, expected as 0101 and
            // 100000000101.
            const long reg = i % 16, imm = i % 4096 - 2048;
            out << "        " << Mnemonic(i) << " r" << reg << ", " << imm << "\n";
            words.push_back(Binary(i, kOpcodeBits) + Binary(reg, 4) + Binary(static_cast<unsigned long>(imm), 12));
        }
    }
    return out.str();
}

// Empty pieces are dropped, so repeated or trailing separators add no empty argument: a, two
// spaces, b gives just a and b.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The child changes to dir and runs words[0] as a path, with no search of PATH. A failed chdir or
// execv exits with 127, which Run counts as a failed command.
pid_t Start(const std::vector<std::string>& words, const std::string& dir) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        std::vector<char*> argv;
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Runs the commands two at a time; the wall-clock seconds, or -1 when one fails.
double Run(const std::vector<std::vector<std::string>>& commands, const std::string& dir) {
    const double begin = Now();
    size_t next = 0;
    int running = 0;
    bool failed = false;
    while (next < commands.size() || running > 0) {
        // At most two children run at once, and each finish frees a place for the next command.
        // The three compiles start as two, and the third starts when either of them ends.
        while (running < 2 && next < commands.size()) {
            Start(commands[next++], dir);
            ++running;
        }
        int status = 0;
        // wait reaps whichever child ends first. A failure is remembered, but the remaining
        // commands still run, and -1 comes back only after all of them have finished.
        wait(&status);
        --running;
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    return failed ? -1 : Now() - begin;
}

// Section 0 of the saved file must hold exactly as many words as were expected, each equal, as a
// string of bits, to its expected coding, in order.
bool Check(const std::string& path, const std::vector<std::string>& words) {
    ObjectFile::CObjectFile file(0, ObjectFile::boNotSet, true);
    file.LoadFile(path);
    if (file.SectionsCount() < 1) return false;
    const ObjectFile::CSectionData* data = file.GetSection(0)->GetSectionData();
    if (!data || data->Count() != static_cast<int>(words.size())) return false;
    for (size_t w = 0; w < words.size(); ++w)
        if (data->Word(static_cast<int>(w)) != words[w]) return false;
    return true;
}

int Bench(long count, const std::string& top) {
    // Each count gets a folder named by it under top, so runs of different counts share no
    // generated files.
    const std::string dir = top + "/" + std::to_string(count);
    std::filesystem::create_directory(dir);
    std::ofstream(dir + "/isa.vesk") << Description(count);
    std::vector<std::string> words;
    std::ofstream(dir + "/prog.s") << Program(count, words);

    std::vector<std::string> compile = {CXX_PATH};
    for (const std::string& flag : Split(CXX_FLAGS, ' ')) compile.push_back(flag);
    compile.push_back("-std=c++17");
    for (const std::string& include : Split(RUNTIME_INCLUDE_DIRS, ':')) compile.push_back("-I" + include);
    compile.push_back("-c");
    // Compiles one source to the source name plus .o, as asmres.cpp to asmres.cpp.o, the names the
    // link command expects.
    auto object = [&](const std::string& source) {
        std::vector<std::string> command = compile;
        command.insert(command.end(), {source, "-o", source + ".o"});
        return command;
    };
    std::vector<std::string> link = {CXX_PATH, "asmres.cpp.o", "asmyaccmain.cc.o", "asmflexmain.cc.o", "-o", "asm"};
    // Each runtime library is linked, and its folder is added as a run path so the built asm finds
    // it when it runs.
    for (const std::string& library : Split(RUNTIME_LIBRARIES, ':')) link.push_back(library);
    for (const std::string& library : Split(RUNTIME_LIBRARIES, ':'))
        link.push_back("-Wl,-rpath," + std::filesystem::path(library).parent_path().string());

    struct Step {
        const char* name;
        std::vector<std::vector<std::string>> commands;
    };
    // The steps run in order in dir. quelmar reads the model.xml that veskc writes, and the later
    // steps read asmyaccmain.yy, asmflexmain.ll and asmres.cpp, none of which this program writes.
    const std::vector<Step> steps = {
        {"veskc", {{VESKC_PATH, "-i", "isa.vesk", "-o", "model.xml"}}},
        {"quelmar", {{QUELMAR_PATH, "-i", "model.xml"}}},
        {"bison and flex",
         {{BISON_PATH, "-Wall", "-Wno-conflicts-sr", "-Wno-conflicts-rr", "-o", "asmyaccmain.cc", "asmyaccmain.yy"},
          {FLEX_PATH, "-o", "asmflexmain.cc", "asmflexmain.ll"}}},
        {"compile", {object("asmyaccmain.cc"), object("asmflexmain.cc"), object("asmres.cpp")}},
        {"link", {link}},
    };
    std::printf("%ld instructions:\n", count);
    double total = 0;
    for (const Step& step : steps) {
        const double seconds = Run(step.commands, dir);
        // The first failing step ends this count with 1, before any later step and before the
        // assembly.
        if (seconds < 0) {
            std::printf("  %-16s failed\n", step.name);
            return 1;
        }
        total += seconds;
        std::printf("  %-16s %8.1f s\n", step.name, seconds);
    }
    std::printf("  %-16s %8.1f s (at most %.0f)\n", "build", total, kBuildLimit);
    const double assembled = Run({{dir + "/asm", "-i", "prog.s", "-o", "prog"}}, dir);
    // Words are checked only when the assembler exited with 0; Check reads prog.abs in dir.
    const bool right = assembled >= 0 && Check(dir + "/prog.abs", words);
    std::printf("  %-16s %8.3f s, %s\n", "assemble", assembled, right ? "every word right" : "WRONG WORDS");
    // The result is 0 only when every word matched and the build total was within the limit.
    return right && total <= kBuildLimit ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<long> counts;
    // std::atol turns an argument that is not a number into 0.
    for (int i = 1; i < argc; ++i) counts.push_back(std::atol(argv[i]));
    if (counts.empty()) counts = {12288, 36864};
    // mkdtemp replaces the Xs in place, so pattern then holds the path of the new folder.
    char pattern[] = "/tmp/bench_asm_scale.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    int status = 0;
    // Every count is run even after one fails, and the exit status is 1 when any of them failed.
    for (long count : counts) status |= Bench(count, pattern);
    std::filesystem::remove_all(pattern);
    return status;
}
