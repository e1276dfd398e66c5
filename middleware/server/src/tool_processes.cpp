/*
 * Tracks the keepers of running tools so killRunningTools can signal each one; once it has run, a
 * keeper remembered later is signalled at once, so a run started during the kill still ends.
 */
#include "halvenor/tool_processes.h"

#include <signal.h>

#include <mutex>
#include <set>

#include "run_keeper.h"
#include "tool_processes.h"

namespace {

std::mutex toolsLock;
std::set<pid_t> runningTools;
bool killingTools = false;

}  // namespace

void rememberTool(pid_t keeper) {
    std::lock_guard<std::mutex> hold(toolsLock);
    runningTools.insert(keeper);
    if (killingTools) kill(keeper, kEndRunSignal);
}

void forgetTool(pid_t keeper) {
    std::lock_guard<std::mutex> hold(toolsLock);
    runningTools.erase(keeper);
}

void killRunningTools() {
    std::lock_guard<std::mutex> hold(toolsLock);
    killingTools = true;
    for (pid_t keeper : runningTools) kill(keeper, kEndRunSignal);
}
