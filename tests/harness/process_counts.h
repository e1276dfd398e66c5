#ifndef VESK_TEST_PROCESS_COUNTS_H
#define VESK_TEST_PROCESS_COUNTS_H
// What a process holds, as /proc lists it: for tests that a run leaves no
// descriptor or thread behind.
#include <sys/types.h>

namespace harness {

// Of the process pid; this process when pid is 0.
int OpenDescriptors(pid_t pid = 0);
int Threads(pid_t pid = 0);

}  // namespace harness

#endif
