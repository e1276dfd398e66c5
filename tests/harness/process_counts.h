#ifndef VESK_TEST_PROCESS_COUNTS_H
#define VESK_TEST_PROCESS_COUNTS_H
// What a process holds, as /proc lists it: for tests that a run leaves no
// descriptor, thread or process behind.
#include <sys/types.h>

#include <string>

namespace harness {

// Of the process pid; this process when pid is 0.
int OpenDescriptors(pid_t pid = 0);
int Threads(pid_t pid = 0);

// True once the process pid is gone or has ended and waits to be reaped
// (whoever its parent is), looking for up to timeoutMs.
bool Ended(pid_t pid, int timeoutMs = 10000);
// The same for a process id written as text, as a shell's $! or $$ gives it.
bool Ended(const std::string& pid, int timeoutMs = 10000);

}  // namespace harness

#endif
