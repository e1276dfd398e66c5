#ifndef BRANTIC_TOOL_TEXT_H
#define BRANTIC_TOOL_TEXT_H
// What the generated assembler and disassembler share: the command line
// -i input -o output. A usage error prints the usage text on standard output,
// a missing name one line on standard error; both end the run with status 1.
// @COMMAND_LINE_TEXTS@ and @COMMAND_LINE@ mark their places in a tool's text.
#include <string>

#include "format.h"

namespace brantic::ToolTexts {

constexpr const char* kCommandLineTexts = R"(constexpr const char* kTxtNoInput = "No input file given (option -i).\n";
constexpr const char* kTxtNoOutput = "No output file given (option -o).\n";
)";

// The start of main: input and output are set when it goes on.
constexpr const char* kCommandLine = R"(    char* input = nullptr;
    char* output = nullptr;
    try {
        zantrum_argpars_P2(argc, argv, &input, &output);
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        std::fflush(stdout);
        return 1;
    }
    if (!input || !output) {
        std::fputs(input ? kTxtNoOutput : kTxtNoInput, stderr);
        return 1;
    }
)";

// The text with the command line in its places.
inline std::string WithCommandLine(const std::string& text) {
    return Replaced(Replaced(text, "@COMMAND_LINE_TEXTS@\n", kCommandLineTexts), "@COMMAND_LINE@\n", kCommandLine);
}

}  // namespace brantic::ToolTexts

#endif
