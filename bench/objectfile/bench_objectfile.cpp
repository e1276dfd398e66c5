// Saves and loads a large object file and compares both with reading the same
// file line by line. Usage: bench_objectfile [scale ...] (default 1 2); scale 1
// is 1,000,000 words of 32 bits, 100,000 relocations and 50,000 symbols.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objectfile/object_file.h"

using namespace ObjectFile;

namespace {

constexpr int kWordLength = 32;
constexpr int kWords = 1000000;
constexpr int kRelocations = 100000;
constexpr int kSymbols = 50000;
constexpr int kRepeats = 5;

std::unique_ptr<CObjectFile> Build(int scale) {
    auto file = std::make_unique<CObjectFile>(kWordLength, boFirst, true);
    CSection* code = file->CreateSection(CSection::stText, "code");
    std::string word(kWordLength, '0');
    for (int i = 0; i < kWords * scale; ++i) {
        for (int b = 0; b < kWordLength; ++b) word[b] = ((i >> (b % 20)) & 1) ? '1' : '0';
        code->AddData(word.c_str(), nullptr);
    }
    CSymbolTable* table = file->CreateSymbolTable();
    std::vector<CSymbol*> symbols;
    for (int i = 0; i < kSymbols * scale; ++i) {
        CSymbol* s = table->LookUpSymbol("label_" + std::to_string(i));
        s->SetType(i % 2 ? CSymbol::stDefined : CSymbol::stPublic);
        s->SetSection(code);
        s->SetMemoryAddress(i * 20);
        symbols.push_back(s);
    }
    for (int i = 0; i < kRelocations * scale; ++i) {
        CRelocation r;
        r.SetMemoryAddress(i * 10);
        r.SetType(i % 4);
        r.SetAddressSize(1);
        r.SetAddressLowBit(0);
        r.SetAddressHighBit(kWordLength - 1);
        r.SetSymbol(symbols[i % symbols.size()]);
        code->AddRelocation(r);
    }
    return file;
}

using Clock = std::chrono::steady_clock;

// The best of a few runs; work returns the time it measured itself.
double Seconds(const std::function<Clock::duration()>& work) {
    double best = 1e30;
    for (int k = 0; k < kRepeats; ++k) best = std::min(best, std::chrono::duration<double>(work()).count());
    return best;
}

// Times the whole call.
std::function<Clock::duration()> Whole(const std::function<void()>& work) {
    return [work] {
        const auto start = Clock::now();
        work();
        return Clock::now() - start;
    };
}

// Heap bytes in use, so that a load is measured apart from memory freed before it.
long HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> scales;
    for (int i = 1; i < argc; ++i) scales.push_back(std::atoi(argv[i]));
    if (scales.empty()) scales = {1, 2};
    const std::string path = "/tmp/bench_objectfile." + std::to_string(getpid()) + ".obj";

    std::printf("%5s %10s %10s %9s %9s %9s %7s %7s %10s\n", "scale", "lines", "bytes", "getline", "save", "load",
                "save/r", "load/r", "heap/file");
    for (const int scale : scales) {
        auto file = Build(scale);
        const double save = Seconds(Whole([&] { file->SaveFile(path); }));
        long lines = 0, bytes = 0;
        const double read = Seconds(Whole([&] {
            std::ifstream in(path);
            std::string line;
            lines = bytes = 0;
            while (std::getline(in, line)) {
                ++lines;
                bytes += static_cast<long>(line.size()) + 1;
            }
        }));
        const long before = HeapBytes();
        auto loaded = std::make_unique<CObjectFile>(0, boNotSet, true);
        loaded->LoadFile(path);
        const double heap = static_cast<double>(HeapBytes() - before) / static_cast<double>(bytes);
        // Only the load is timed: freeing the object afterwards is not part of it.
        std::unique_ptr<CObjectFile> again;
        const double load = Seconds([&] {
            again.reset();
            const auto start = Clock::now();
            again = std::make_unique<CObjectFile>(0, boNotSet, true);
            again->LoadFile(path);
            return Clock::now() - start;
        });
        std::printf("%5d %10ld %10ld %8.3fs %8.3fs %8.3fs %7.2f %7.2f %10.2f\n", scale, lines, bytes, read, save, load,
                    save / read, load / read, heap);
    }
    std::remove(path.c_str());
    return 0;
}
