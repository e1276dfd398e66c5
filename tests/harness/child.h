#ifndef VESK_TEST_CHILD_H
#define VESK_TEST_CHILD_H
// Runs a piece of library code in a child process: for the paths that end the
// process, what the code writes to the standard streams, and work that must
// not change the test's own process (another user, say).
#include <functional>

#include "program.h"

namespace harness {

// The child's exit status (0 when the work returns) and both streams.
Result RunInChild(const std::function<void()>& work);

// A number that no user and no group of the system has: a second local
// user for work that a child does after setgid and setuid to it.
unsigned UnusedId();

// In a child, as root: becomes the user and group id, with no other group.
// False when that cannot be done.
bool BecomeUser(unsigned id);

}  // namespace harness

#endif
