#ifndef VESKTOOL_COMMAND_LINE_H
#define VESKTOOL_COMMAND_LINE_H
// The command line of the generated assembler and disassembler: -i input
// -o output. A usage error prints the usage text on standard output, a missing
// name one line on standard error; both end the run with status 1.
#include <cstdio>
#include <exception>

#include "zantrum/argpars.h"

namespace vesktool {

constexpr const char* kTxtNoInput = "No input file given (option -i).\n";
constexpr const char* kTxtNoOutput = "No output file given (option -o).\n";

// True with both names set; false when the run ends here with status 1.
inline bool ReadCommandLine(int argc, char** argv, char** input, char** output) {
    *input = nullptr;
    *output = nullptr;
    try {
        zantrum_argpars_P2(argc, argv, input, output);
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        std::fflush(stdout);
        return false;
    }
    if (!*input || !*output) {
        std::fputs(*input ? kTxtNoOutput : kTxtNoInput, stderr);
        return false;
    }
    return true;
}

}  // namespace vesktool

#endif
