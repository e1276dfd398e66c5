#ifndef VESKD_OPTIONS_H
#define VESKD_OPTIONS_H
// The command line of the host program.
#include "halvenor/tool_limits.h"
#include "session.h"

// The largest message a session takes or sends, and so the largest reply.
constexpr int kDefaultMessageBytes = 16 * 1024 * 1024;
// The data directory when none is given: one of veskd's own in the current
// directory, never the current directory itself, whatever it holds.
constexpr const char* kDefaultDataDir = "vesk-data";
constexpr long long kDefaultDataLimitBytes = 1LL << 30;

struct TOptions {
    int port = -1;
    const char* bindAddress = "127.0.0.1";  // loopback unless every address is asked for
    const char* pluginFile = nullptr;       // none: the server serves no tool command
    const char* dataDir = kDefaultDataDir;
    const char* downloadUrl = "";
    // Bounds of every tool run; the file size that of the largest reply.
    TToolLimits toolLimits{kDefaultToolCpuSeconds, kDefaultToolAddressSpaceBytes, kDefaultMessageBytes,
                           kDefaultToolWallSeconds};
    // What the data directory may take on the disk; 0: no limit.
    long long dataLimitBytes = kDefaultDataLimitBytes;
    // The settings, each given as --NAME VALUE (their names and bounds in options.cpp).
    int loginIdleSeconds = 10;
    int sessionIdleSeconds = 15 * 60;
    int messageTimeoutSeconds = 300;
    int messageBytes = kDefaultMessageBytes;
};

enum TParsed { PARSED_RUN, PARSED_HELP, PARSED_ERROR };

// Fills options from argv (pointers into it); an error is said on standard
// error. The plugin file and the data directory are checked when used.
TParsed parseOptions(int argc, char** argv, TOptions* options);

#endif
