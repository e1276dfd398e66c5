#ifndef KIVRA_TEST_CHILD_H
#define KIVRA_TEST_CHILD_H
// Runs a piece of library code in a child process, for the paths that end the
// process and for what the diagnostics write to the standard streams.
#include <functional>

#include "program.h"

// The child's exit status (0 when the work returns) and both streams.
harness::Result RunInChild(const std::function<void()>& work);

#endif
