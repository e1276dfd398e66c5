#ifndef HALVENOR_TOOL_PROCESSES_H
#define HALVENOR_TOOL_PROCESSES_H
// The tools that run at the moment, for a host that has to stop at once.
#include "vesk/halvenor_export.h"

// Kills every process of every tool run going on, and those of every run
// started from now on as soon as it starts; their runs end as a killed
// tool's run does.
HALVENOR_EXPORT void killRunningTools();

#endif
