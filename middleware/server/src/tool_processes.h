#ifndef HALVENOR_TOOL_PROCESSES_INTERNAL_H
#define HALVENOR_TOOL_PROCESSES_INTERNAL_H
// The running tools behind killRunningTools, each known by its shell, which
// leads its process group.
#include <sys/types.h>

// Counts the tool as running; once killRunningTools was called, kills it.
void rememberTool(pid_t group);
// Called before the shell is reaped, while its number still names the group.
void forgetTool(pid_t group);

#endif
