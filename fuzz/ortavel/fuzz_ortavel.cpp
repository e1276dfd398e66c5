// Arbitrary bytes as the object file of a disassembler: the scanner either
// refuses the file with an exception of the object file library or delivers
// only '0' and '1' until -1, and -1 ever after.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "fuzz_temp_files.h"
#include "ortavel/ortavel.h"

namespace {

// Enough for every seed; a file may announce far longer words than it holds.
constexpr long kMaxTokens = 1 << 16;
constexpr int kEndsToTake = 2;

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CFuzzTempFiles files("fuzz_ortavel", {"obj"});
    const std::string& input = files[0];
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        ortavel_init(input.c_str(), nullptr);
    } catch (const std::exception&) {
        return 0;  // the object file library's refusal, unchanged
    }
    int ends = 0;
    for (long n = 0; n < kMaxTokens && ends < kEndsToTake; ++n) {
        const int token = ortavel_dsmyylex();
        if (token == -1)
            ++ends;
        else if (ends > 0)
            Fault("a character after the end");
        else if (token != '0' && token != '1')
            Fault("a character that is no binary digit");
        ortavel_dataddr();
    }
    ortavel_deinit();
    return 0;
}
