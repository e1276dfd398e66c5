// The keeper of a tool run and the shell it starts. Everything after the
// fork is async-signal-safe: the server has threads, and the forked copy may
// find any lock of theirs held.
#include "run_keeper.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <iterator>

namespace {

constexpr const char* kShell = "/bin/sh";
constexpr const char* kNullDevice = "/dev/null";
// What the tool's files may be at most readable by: the user's alone.
constexpr mode_t kToolUmask = 077;
constexpr int kExecFailed = 127;
static_assert(kShellNotStarted > NSIG, "no signal's number");
// How long the keeper waits for the processes it killed before it looks
// again for those that became its children meanwhile.
constexpr long kLookAgainNs = 10 * 1000 * 1000;
// A directory is listed in pieces of this many bytes.
constexpr size_t kListingBytes = 4096;
// The beginning of /proc/PID/stat, which holds the parent's pid: the pid,
// the name (at most 64 bytes) in parentheses and the state.
constexpr size_t kStatHeadBytes = 128;

// The number that text spells in decimal, or -1 when it spells none.
long numberIn(const char* text) {
    long n = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9' || n > (1L << 40)) return -1;
        n = n * 10 + (*c - '0');
    }
    return *text ? n : -1;
}

// Calls each(number, listing) for every entry of the directory at path that
// a number names (the processes in /proc, the descriptors in
// /proc/self/fd), listing being the descriptor it is read through. False
// when it cannot be opened.
template <class Each>
bool forEachNumberedEntry(const char* path, Each each) {
    const int listing = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return false;
    alignas(dirent64) char entries[kListingBytes];
    for (ssize_t got; (got = getdents64(listing, entries, sizeof entries)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            const long n = numberIn(entry->d_name);
            if (n >= 0) each(n, listing);
        }
    }
    close(listing);
    return true;
}

// Closes every descriptor but those in keep: a keeper lives as long as its
// run and must hold none of the server's (its clients' connections, its
// listener, its lock) meanwhile. Negative numbers in keep stand for none.
template <size_t N>
void closeAllBut(int (&keep)[N]) {
    std::sort(std::begin(keep), std::end(keep));
    unsigned from = 0;
    bool closed = true;
    for (int fd : keep) {
        if (fd < 0 || static_cast<unsigned>(fd) < from) continue;
        if (static_cast<unsigned>(fd) > from) closed = closed && close_range(from, fd - 1U, 0) == 0;
        from = fd + 1U;
    }
    if (closed && close_range(from, ~0U, 0) == 0) return;
    // A kernel without close_range: each descriptor that is open.
    forEachNumberedEntry("/proc/self/fd", [&](long fd, int listing) {
        if (fd != listing && !std::binary_search(std::begin(keep), std::end(keep), fd)) close(static_cast<int>(fd));
    });
}

// The soft limit value, and a hard one headroom above it: at the hard CPU
// limit the kernel kills without saying why, at the soft one it sends SIGXCPU.
void limitTo(int resource, long long value, long long headroom = 0) {
    if (value <= 0) return;
    const rlimit bound{static_cast<rlim_t>(value), static_cast<rlim_t>(value + headroom)};
    setrlimit(resource, &bound);
}

// Every signal as a program expects to find it: its default action, none
// blocked, whatever the server's threads and the keeper block or ignore.
void defaultSignals() {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP) sigaction(sig, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The shell, in a process group of its own and in the folder, with standard
// input /dev/null, the tool limits, umask 077 and the default signals; it
// dies with its keeper.
[[noreturn]] void execShell(const TShellStart& shell, pid_t keeper) {
    setpgid(0, 0);
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != keeper) _exit(kExecFailed);
    defaultSignals();
    const int input = open(kNullDevice, O_RDONLY | O_CLOEXEC);
    if (input < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(shell.output, STDOUT_FILENO) < 0) _exit(kExecFailed);
    if (shell.folder != AT_FDCWD && fchdir(shell.folder) != 0) _exit(kExecFailed);
    limitTo(RLIMIT_CPU, shell.limits.cpuSeconds, 1);
    limitTo(RLIMIT_AS, shell.limits.addressSpaceBytes);
    limitTo(RLIMIT_FSIZE, shell.limits.fileSizeBytes);
    umask(kToolUmask);
    execve(kShell, shell.argv, shell.envp);
    _exit(kExecFailed);
}

// The parent of process pid, as /proc says; -1 when it cannot be read.
long parentOf(long pid) {
    char path[32] = "/proc/";
    char* at = path + 6;
    char digits[24];
    int length = 0;
    for (long n = pid; n > 0; n /= 10) digits[length++] = static_cast<char>('0' + n % 10);
    while (length > 0) *at++ = digits[--length];
    for (const char* tail = "/stat"; *tail;) *at++ = *tail++;
    *at = '\0';
    const int stat = open(path, O_RDONLY | O_CLOEXEC);
    if (stat < 0) return -1;
    char head[kStatHeadBytes + 1];
    const ssize_t got = read(stat, head, kStatHeadBytes);
    close(stat);
    if (got <= 0) return -1;
    head[got] = '\0';
    // "pid (name) S ppid ...": the name may hold anything, parentheses too.
    const char* end = nullptr;
    for (const char* c = head; *c; ++c)
        if (*c == ')') end = c;
    if (!end || end[1] != ' ' || end[2] == '\0' || end[3] != ' ') return -1;
    long parent = 0;
    for (const char* c = end + 4; *c >= '0' && *c <= '9'; ++c) parent = parent * 10 + (*c - '0');
    return parent;
}

// The shell, and its wait status once it was reaped.
struct TShellEnd {
    pid_t pid;
    bool reaped = false;
    int status = 0;
};

// Reaps every child that has ended; false once the keeper has no child left.
bool reapEnded(TShellEnd* shell) {
    for (;;) {
        int status;
        const pid_t ended = waitpid(-1, &status, WNOHANG);
        if (ended > 0 && ended == shell->pid) {
            shell->reaped = true;
            shell->status = status;
        }
        if (ended > 0) continue;
        return !(ended < 0 && errno == ECHILD);
    }
}

// Waits until the shell ends or the server asks for the run's end.
void waitForTheShell(TShellEnd* shell) {
    sigset_t waited;
    sigemptyset(&waited);
    sigaddset(&waited, SIGCHLD);
    sigaddset(&waited, kEndRunSignal);
    while (!shell->reaped) {
        const int sig = sigwaitinfo(&waited, nullptr);
        if (sig == kEndRunSignal) return;
        if (sig == SIGCHLD) reapEnded(shell);
    }
}

// Kills every process of the run that is left: the keeper's children, which
// every orphan of the run becomes in turn, until none is left. A child
// cannot be reaped but here, so the pids found stay its children's.
void endTheRun(TShellEnd* shell) {
    const long self = getpid();
    sigset_t childEnded;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    const timespec lookAgain{0, kLookAgainNs};
    while (reapEnded(shell)) {
        forEachNumberedEntry("/proc", [&](long pid, int) {
            if (parentOf(pid) == self) kill(static_cast<pid_t>(pid), SIGKILL);
        });
        sigtimedwait(&childEnded, nullptr, &lookAgain);
    }
}

[[noreturn]] void keepRun(const TShellStart& start, int ended, pid_t server) {
    if (prctl(PR_SET_PDEATHSIG, kEndRunSignal) != 0 || getppid() != server || prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
        _exit(kShellNotStarted);
    // Whatever comes, the keeper ends only after the run; kEndRunSignal and
    // SIGCHLD are taken when it waits for them.
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, nullptr);
    int keep[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, start.output, start.folder, ended};
    closeAllBut(keep);
    const pid_t self = getpid();
    // Without a copy of the keeper's memory, which is the server's: the
    // shell only makes calls and execs, and the keeper waits meanwhile.
    TShellEnd shell{vfork()};
    if (shell.pid == 0) execShell(start, self);
    if (shell.pid < 0) _exit(kShellNotStarted);
    // The output pipe's reader sees its end once the processes of the run have ended.
    close(start.output);
    waitForTheShell(&shell);
    endTheRun(&shell);
    _exit(shell.reaped && WIFSIGNALED(shell.status) ? WTERMSIG(shell.status) : 0);
}

}  // namespace

pid_t startKeeper(const TShellStart& shell, int ended) {
    const pid_t server = getpid();
    sigset_t taken, previous;
    sigemptyset(&taken);
    sigaddset(&taken, SIGCHLD);
    sigaddset(&taken, kEndRunSignal);
    pthread_sigmask(SIG_BLOCK, &taken, &previous);
    const pid_t keeper = fork();
    if (keeper == 0) keepRun(shell, ended, server);
    const int cause = errno;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = cause;
    return keeper;
}
