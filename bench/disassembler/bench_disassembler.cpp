// Lists an object file of 1,000,000 instructions of the example with the
// disassembler generated from it, and compares the rate with objdump -d on an
// x86 binary, whose output has one line per instruction.
// Usage: bench_disassembler [x86 binary] (default /usr/bin/cmake).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "objectfile/object_file.h"
#include "objectfile/section.h"

extern char** environ;

namespace {

constexpr int kWordLength = 16;
constexpr int kInstructions = 1000000;
constexpr int kRepeats = 3;
// A listing should come at least as fast as objdump's, per instruction.
constexpr double kGoalOverObjdump = 1.0;
const char* const kDefaultPeer = "/usr/bin/cmake";

// The forms of the example's instructions, most significant bit first: x
// marks a bit of a field, filled at random.
constexpr const char* kForms[] = {
    "0000000000000000", "0001000000000xxx", "00010001xxxxxxxx", "0010000000000xxx", "00100001xxxxxxxx",
    "0011000xxxxxx000", "0100000000xxx000", "0101000000xxx000", "0110xxxxxxxxxxxx",
};

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void Build(const std::string& path) {
    ObjectFile::CObjectFile file(kWordLength, ObjectFile::boSecond, false);
    ObjectFile::CSection* code = file.CreateSection(ObjectFile::CSection::stText, "code");
    code->SetMemoryAddress(0);
    std::mt19937 random(1);
    std::string coding;
    for (int i = 0; i < kInstructions; ++i) {
        coding = kForms[random() % std::size(kForms)];
        for (char& bit : coding)
            if (bit == 'x') bit = random() & 1u ? '1' : '0';
        code->AddData(coding.c_str(), nullptr);
    }
    file.SaveFile(path);
}

// The seconds a run of the disassembler takes; negative when it fails.
double RunDisassembler(const std::string& object) {
    const std::string program = DISASSEMBLER;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("-i"),
                    const_cast<char*>(object.c_str()),  const_cast<char*>("-o"),
                    const_cast<char*>("/dev/null"),     nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return Since(start);
}

// The lines objdump -d writes for the binary; -1 when it fails.
long ObjdumpLines(const std::string& binary) {
    FILE* pipe = popen(("objdump -d '" + binary + "'").c_str(), "r");
    if (!pipe) return -1;
    long lines = 0;
    for (int c; (c = std::fgetc(pipe)) != EOF;) lines += c == '\n';
    return pclose(pipe) == 0 ? lines : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string peer = argc > 1 ? argv[1] : kDefaultPeer;
    if (peer.find('\'') != std::string::npos) {
        std::fprintf(stderr,
                     "bench_disassembler: the binary's name goes into a quoted command and may hold no quote\n");
        return 1;
    }
    const std::string path = "/tmp/bench_disassembler." + std::to_string(getpid()) + ".obj";
    Build(path);
    double best = 1e30;
    for (int k = 0; k < kRepeats; ++k) {
        const double seconds = RunDisassembler(path);
        if (seconds < 0) {
            std::fprintf(stderr, "bench_disassembler: %s failed\n", DISASSEMBLER);
            std::remove(path.c_str());
            return 1;
        }
        best = std::min(best, seconds);
    }
    std::remove(path.c_str());
    const double rate = kInstructions / best;
    std::printf("disassembler: %d instructions of %d bits in %.3f s, %.2f million instructions/s\n", kInstructions,
                kWordLength, best, rate / 1e6);

    const auto start = Clock::now();
    const long lines = ObjdumpLines(peer);
    const double objdump = Since(start);
    if (lines < 0) {
        std::printf("objdump -d %s: failed\n", peer.c_str());
        return 0;
    }
    const double peerRate = lines / objdump;
    std::printf("objdump -d %s: %ld lines in %.3f s, %.2f million lines/s\n", peer.c_str(), lines, objdump,
                peerRate / 1e6);
    std::printf("the disassembler lists %.2f x as many instructions a second (goal at least %.1f x)\n", rate / peerRate,
                kGoalOverObjdump);
    return 0;
}
