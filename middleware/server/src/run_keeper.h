#ifndef HALVENOR_RUN_KEEPER_H
#define HALVENOR_RUN_KEEPER_H
// The keeper of one tool run: a process forked from the server that starts
// the tool's shell and is the subreaper of everything the tool starts, so
// that a process which leaves the tool's process group or session, or whose
// parent ends, still is the keeper's descendant. When the shell ends, when
// the server asks (kEndRunSignal), or when the server's thread that started
// it ends (also when the server is killed), the keeper kills every process
// of the run that is left and waits for each, and only then ends itself.
#include <signal.h>
#include <sys/types.h>

#include "halvenor/tool_limits.h"

// Asks a keeper to end its run at once.
constexpr int kEndRunSignal = SIGTERM;

// The shell a keeper starts, every text of it made before the fork: between
// fork and exec only async-signal-safe calls are made.
struct TShellStart {
    char* const* argv;
    char* const* envp;
    int output;  // its standard output
    int folder;  // where it starts (AT_FDCWD: the working directory)
    TToolLimits limits;
};

// The keeper's exit status when it could not start the shell; otherwise it
// is the signal that ended the shell, 0 when none did.
constexpr int kShellNotStarted = 127;

// Forks the keeper of a run of shell. ended is the write end of a pipe that
// the keeper alone keeps open (close-on-exec, so no tool holds it), so that
// the pipe's end is seen once the keeper has ended. The keeper's pid, or -1
// with errno set.
pid_t startKeeper(const TShellStart& shell, int ended);

#endif
