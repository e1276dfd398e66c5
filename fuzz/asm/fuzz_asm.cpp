// Arbitrary text as the source of a generated assembler, assembled as its
// command line would: nothing may crash, whatever the scanner and the
// grammar make of it (words looked up, a statement read again when its
// numbers fit no form, the operand of an error read on to its comma).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_temp_files.h"

int asm_tool_main(int argc, char** argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFuzzTempFiles files("fuzz_asm", {"s", "out", "out.abs", "out.rel"});
    FILE* file = std::fopen(files[0].c_str(), "wb");
    if (!file) return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) return 0;
    std::string tool = "asm", input = "-i", output = "-o";
    std::string source = files[0], object = files[1];
    char* argv[] = {&tool[0], &input[0], &source[0], &output[0], &object[0], nullptr};
    optind = 0;  // glibc: the command line is read from its start again
    asm_tool_main(5, argv);
    return 0;
}
