#include "halvenor/tool_processes.h"

#include <signal.h>

#include <mutex>
#include <set>

#include "tool_processes.h"

namespace {

std::mutex toolsLock;
std::set<pid_t> runningTools;
bool killingTools = false;

}  // namespace

void rememberTool(pid_t group) {
    std::lock_guard<std::mutex> hold(toolsLock);
    runningTools.insert(group);
    if (killingTools) killpg(group, SIGKILL);
}

void forgetTool(pid_t group) {
    std::lock_guard<std::mutex> hold(toolsLock);
    runningTools.erase(group);
}

void killRunningTools() {
    std::lock_guard<std::mutex> hold(toolsLock);
    killingTools = true;
    for (pid_t group : runningTools) killpg(group, SIGKILL);
}
