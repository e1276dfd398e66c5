// Streams an object file of 1,000,000 32-bit words through the disassembler
// scanner and compares it, in the same run, with reading the file by
// std::getline and with objdump -d on an x86 binary of similar code size.
// Usage: bench_dsm [x86 binary] (default /usr/bin/cmake).
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <string>

#include "objectfile/object_file.h"
#include "ortavel/ortavel.h"

namespace {

constexpr int kWordLength = 32;
constexpr int kWords = 1000000;
constexpr int kRepeats = 5;
constexpr double kGoalCharactersPerSecond = 100e6;
constexpr double kGoalLoadOverRead = 3.0;
const char* const kDefaultPeer = "/usr/bin/cmake";
// Heap blocks up to this size (the largest malloc allows) come from the heap, not
// from a mapping of their own, and this much freed heap stays with the process.
constexpr int kLargestHeapBlock = 32 << 20;
constexpr int kKeptHeap = 1 << 30;

std::atomic<long> g_allocations{0};

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The best of a few runs of the work, each timing itself.
double Best(const std::function<double()>& work) {
    double best = 1e30;
    for (int k = 0; k < kRepeats; ++k) best = std::min(best, work());
    return best;
}

void Build(const std::string& path) {
    ObjectFile::CObjectFile file(kWordLength, ObjectFile::boFirst, false);
    ObjectFile::CSection* code = file.CreateSection(ObjectFile::CSection::stText, "code");
    std::string word(kWordLength, '0');
    for (int i = 0; i < kWords; ++i) {
        for (int b = 0; b < kWordLength; ++b) word[b] = ((i * 2654435761u) >> b & 1u) ? '1' : '0';
        code->AddData(word.c_str(), nullptr);
    }
    file.SaveFile(path);
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// How long first touching that much fresh memory takes on this machine.
double TouchSeconds(std::size_t bytes) {
    constexpr std::size_t kPage = 4096;
    const auto start = Clock::now();
    volatile char* memory = static_cast<volatile char*>(std::malloc(bytes));
    if (!memory) return 0;
    for (std::size_t i = 0; i < bytes; i += kPage) memory[i] = 1;
    const double seconds = Since(start);
    std::free(const_cast<char*>(memory));
    return seconds;
}

// What a command writes to its standard output, counted; -1 when it fails.
long OutputBytes(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    static char buffer[1 << 16];
    long bytes = 0;
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) bytes += static_cast<long>(n);
    return pclose(pipe) == 0 ? bytes : -1;
}

// The size of the binary's .text section as objdump -h gives it; 0 when unknown.
long TextBytes(const std::string& binary) {
    FILE* pipe = popen(("objdump -h '" + binary + "' 2>/dev/null").c_str(), "r");
    if (!pipe) return 0;
    char line[512];
    long size = 0;
    while (std::fgets(line, sizeof line, pipe)) {
        char name[64];
        unsigned long hex = 0;
        if (std::sscanf(line, "%*d %63s %lx", name, &hex) == 2 && std::string(name) == ".text") size = hex;
    }
    pclose(pipe);
    return static_cast<long>(size);
}

}  // namespace

// Every allocation of the process is counted, the scanner library's included.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    const std::string peer = argc > 1 ? argv[1] : kDefaultPeer;
    if (peer.find('\'') != std::string::npos) {
        std::fprintf(stderr, "bench_dsm: the binary's name goes into a quoted command and may hold no quote\n");
        return 1;
    }
    const std::string path = "/tmp/bench_dsm." + std::to_string(getpid()) + ".obj";
    // Built in a child, so that the peak memory of this process is the scanner's.
    const pid_t builder = fork();
    if (builder == 0) {
        Build(path);
        _exit(0);
    }
    int status = 0;
    if (builder < 0 || waitpid(builder, &status, 0) != builder || status != 0) {
        std::fprintf(stderr, "bench_dsm: cannot build %s\n", path.c_str());
        return 1;
    }

    long lines = 0, bytes = 0;
    const double read = Best([&] {
        const auto start = Clock::now();
        std::ifstream in(path);
        lines = bytes = 0;
        for (std::string line; std::getline(in, line);) {
            ++lines;
            bytes += static_cast<long>(line.size()) + 1;
        }
        return Since(start);
    });

    const long peakBefore = PeakKilobytes();
    auto timedLoad = [&] {
        ortavel_deinit();
        const auto start = Clock::now();
        ortavel_init(path.c_str(), nullptr);
        return Since(start);
    };
    // The first load pays for every page of the loaded words the first time it
    // touches it, as a disassembler does; the later ones run on a heap that is
    // kept, and measure the reading alone.
    const double firstLoad = timedLoad();
    const long peakLoaded = PeakKilobytes();
    const double touch = TouchSeconds(static_cast<std::size_t>(peakLoaded - peakBefore) * 1024);
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptHeap);
    const double load = Best(timedLoad);

    long characters = 0, allocations = 0;
    const double stream = Best([&] {
        ortavel_init(path.c_str(), nullptr);
        const long before = g_allocations;
        const auto start = Clock::now();
        characters = 0;
        while (ortavel_dsmyylex() != -1) ++characters;
        const double seconds = Since(start);
        allocations = g_allocations - before;
        return seconds;
    });
    ortavel_deinit();
    std::remove(path.c_str());

    const auto objdumpStart = Clock::now();
    const long objdumpOutput = OutputBytes("objdump -d '" + peer + "'");
    const double objdump = Since(objdumpStart);
    const long code = TextBytes(peer);

    const double rate = static_cast<double>(characters) / stream;
    std::printf("object file: %d words of %d bits, %ld lines, %.1f MB\n", kWords, kWordLength, lines, bytes / 1e6);
    std::printf("getline read:       %8.3f s\n", read);
    std::printf(
        "ortavel_init (load) %8.3f s  %.2f x the read (goal at most %.0f x); the first load, on a fresh "
        "heap: %.3f s, %.2f x\n",
        load, load / read, kGoalLoadOverRead, firstLoad, firstLoad / read);
    std::printf("first touch of as much fresh memory as the load holds: %.3f s\n", touch);
    std::printf(
        "ortavel_dsmyylex:   %8.3f s  %ld characters, %.0f million characters/s (goal at least %.0f million), "
        "%.1f MB of code/s\n",
        stream, characters, rate / 1e6, kGoalCharactersPerSecond / 1e6, rate / 8 / 1e6);
    std::printf("allocations while streaming: %ld\n", allocations);
    std::printf("peak memory: %.1f MB before loading, %.1f MB loaded\n", peakBefore / 1e3, peakLoaded / 1e3);
    if (objdumpOutput < 0)
        std::printf("objdump -d %s: failed\n", peer.c_str());
    else
        std::printf("objdump -d %s: %.3f s for %.1f MB of code, %.1f MB of code/s, %.0f million output characters/s\n",
                    peer.c_str(), objdump, code / 1e6, code / objdump / 1e6, objdumpOutput / objdump / 1e6);
    return 0;
}
