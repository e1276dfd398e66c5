// veskd: serves the Vesk tools to remote clients over TCP. It listens on the
// loopback address unless told otherwise, takes up to ten clients at once,
// and stops on SIGTERM, SIGINT or SIGHUP: sessions waiting for a message or
// in the middle of one end at once, those running a command after their
// reply. A second such signal kills the running tools and ends it at once.
#include <malloc.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "console.h"
#include "descriptors.h"
#include "halvenor/data_directory.h"
#include "halvenor/server.h"
#include "halvenor/tool_limits.h"
#include "halvenor/tool_processes.h"
#include "halvenor/vocabulary.h"
#include "options.h"
#include "serve.h"
#include "session.h"
#include "sordane/socket.h"
#include "texts.h"

namespace {

using namespace VeskdTexts;

// At most one user per slot can be logged in at once.
constexpr int kMaxUsers = kSlotCount;

// Blocks from this size on (the sessions' message containers, the files they
// carry) are mapped on their own and given back when freed. Left to itself,
// the allocator raises this bound after the first such block is freed, and
// every later session's containers stay in its arenas for good.
constexpr int kOwnMappingBytes = 256 * 1024;

sigset_t stopSignals() {
    sigset_t stop;
    sigemptyset(&stop);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stop, sig);
    return stop;
}

// The stop signals are taken by no thread but read from a signalfd: blocked
// here, before any thread exists, for all of them.
bool blockStopSignals() {
    const sigset_t stop = stopSignals();
    return pthread_sigmask(SIG_BLOCK, &stop, nullptr) == 0;
}

// Readable while a stop signal waits to be taken.
int watchStopSignals() {
    const sigset_t stop = stopSignals();
    return signalfd(-1, &stop, SFD_CLOEXEC);
}

// Takes the stop signal that came, so that the next one can be seen.
void takeStopSignal(int stopFd) {
    signalfd_siginfo taken;
    while (read(stopFd, &taken, sizeof taken) < 0 && errno == EINTR) {
    }
}

void ignore(int) {}

// A write to a connection or a console whose reader has gone fails instead of
// ending the server. Caught rather than ignored, so that the tools, which
// start with the default actions, are not changed by it.
bool ignoreBrokenPipes() {
    struct sigaction action {};
    action.sa_handler = ignore;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGPIPE, &action, nullptr) == 0;
}

TSessionHost sessionHostOf(const TOptions& options, int stopFd) {
    constexpr int kMsPerSecond = 1000;
    TSessionHost host;
    host.containerBytes = options.messageBytes;
    host.messageTimeoutMs = options.messageTimeoutSeconds * kMsPerSecond;
    host.loginIdleMs = options.loginIdleSeconds * kMsPerSecond;
    host.sessionIdleMs = options.sessionIdleSeconds * kMsPerSecond;
    host.stopFd = stopFd;
    return host;
}

const char* reasonOf(TDataDirProblem problem) {
    switch (problem) {
        case DATA_DIR_NOT_OWN:
            return kDataDirNotOwn;
        case DATA_DIR_OPEN:
            return kDataDirOpen;
        case DATA_DIR_RENAMABLE:
            return kDataDirRenamable;
        case DATA_DIR_IN_USE:
            return kDataDirInUse;
        case DATA_DIR_OWN:
        case DATA_DIR_UNUSABLE:
            break;
    }
    return std::strerror(errno);
}

bool isReadableFile(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode) && access(path, R_OK) == 0;
}

// The second stop: the tools are killed, and once their commands have
// cleaned up after them the process ends, whatever its sessions still send.
[[noreturn]] void stopAtOnce(Console& console) {
    std::fputs(kStoppingNow, stdout);
    killRunningTools();
    waitForCommands();
    console.finish();
    _exit(0);
}

int serve(const TOptions& options, int stopFd, Console& console) {
    MiddleWareServer server(options.bindAddress, options.port, 0, kMaxUsers, TCPIP, runSession);
    if (server.getError() || server.isErrorConnectionPresentLayer()) {
        std::fprintf(stderr, kNoListener, options.bindAddress, options.port, std::strerror(errno));
        return 1;
    }
    if (options.pluginFile && !isReadableFile(options.pluginFile)) {
        std::fprintf(stderr, kNoPluginFile, options.pluginFile);
        return 1;
    }
    if (!server.extensions->loadPlugins(options.pluginFile)) {
        std::fprintf(stderr, kRefusedPluginFile, options.pluginFile);
        return 1;
    }
    // The users' directories are named relative to the working directory,
    // which is set here once, before any session runs, and never again. The
    // lock is held until the process ends.
    TDataDirProblem problem = DATA_DIR_UNUSABLE;
    int lock = -1;
    const int data = openDataDirectory(options.dataDir, &problem, &lock);
    if (data < 0 || fchdir(data) != 0) {
        std::fprintf(stderr, kBadDataDir, options.dataDir, reasonOf(problem));
        return 1;
    }
    close(data);
    setDataLimit(options.dataLimitBytes);
    // Readable from the stop on, for every session to see; never read. No
    // session waits on it any more once every slot is free.
    const int stopping = eventfd(0, EFD_CLOEXEC);
    if (stopping < 0 || sessionEndedFd() < 0) {
        std::fprintf(stderr, kNoWakeUp, std::strerror(errno));
        return 1;
    }
    setSessionHost(sessionHostOf(options, stopping));
    std::printf(kListening, options.bindAddress, dynamic_cast<Socket&>(*server.listener).get_port());
    std::fflush(stdout);
    serveClients(server, stopFd);
    takeStopSignal(stopFd);
    std::fputs(kStopping, stdout);
    std::fflush(stdout);
    eventfd_write(stopping, 1);
    server.listener->unaccept();  // clients that would wait for a slot are told at once
    if (!waitForSessions(server, stopFd)) stopAtOnce(console);
    close(stopping);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!settleDescriptors()) {
        std::fprintf(stderr, kNoDescriptors, std::strerror(errno));
        return 1;
    }
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    TOptions options;
    switch (parseOptions(argc, argv, &options)) {
        case PARSED_HELP:
            std::fputs(kUsage, stdout);
            return 0;
        case PARSED_ERROR:
            std::fputs(kUsageHint, stderr);
            return 1;
        case PARSED_RUN:
            break;
    }
    if (!blockStopSignals() || !ignoreBrokenPipes()) {
        std::fprintf(stderr, kNoSignals, std::strerror(errno));
        return 1;
    }
    Console console;
    if (!console.start()) {
        std::fprintf(stderr, kNoConsole, std::strerror(errno));
        return 1;
    }
    const int stopFd = watchStopSignals();
    if (stopFd < 0) {
        std::fprintf(stderr, kNoSignals, std::strerror(errno));
        return 1;
    }
    setPMLDownloadAddress(options.downloadUrl);
    setToolLimits(options.toolLimits);
    initPMLCmds();
    const int status = serve(options, stopFd, console);
    cleanPMLCmds();
    console.finish();
    close(stopFd);
    return status;
}
