#ifndef HALVENOR_TOOL_PROCESSES_INTERNAL_H
#define HALVENOR_TOOL_PROCESSES_INTERNAL_H
// The runs behind killRunningTools, each known by its keeper (run_keeper.h).
#include <sys/types.h>

// Counts the run as going on; once killRunningTools was called, ends it.
void rememberTool(pid_t keeper);
// Called before the keeper is reaped, while its number is still its own.
void forgetTool(pid_t keeper);

#endif
