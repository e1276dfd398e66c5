#ifndef GENERATORS_COMMAND_LINE_H
#define GENERATORS_COMMAND_LINE_H
// The command line that both generator programs share.
#include <cstdio>
#include <exception>

#include "zantrum/argpars.h"

// The model file name through input (null when no -i was given); false after
// a usage error, which the usage text on standard output has reported.
inline bool ReadCommandLine(int argc, char** argv, char** input) {
    try {
        zantrum_argpars_PI1(argc, argv, input);
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        std::fflush(stdout);
        return false;
    }
    return true;
}

#endif
