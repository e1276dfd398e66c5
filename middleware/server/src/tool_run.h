#ifndef HALVENOR_TOOL_RUN_H
#define HALVENOR_TOOL_RUN_H
// run_program, telling apart a tool that one of the tool limits stopped.
#include <vector>

#include "halvenor/tool_actions.h"

enum TToolOutcome {
    TOOL_CLEAN,    // it ran and printed nothing
    TOOL_FAILED,   // not run, or it printed: the reply says which
    TOOL_STOPPED,  // a limit stopped it: the tool-output reply ends in a line naming it
};

TToolOutcome runTool(TShContainer* reply, const _TPlugin* plugin, const std::vector<TToolValue>& values);

#endif
