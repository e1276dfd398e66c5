/*
 * Holds the process-wide tool limits, starting at the defaults; each set and get copies the whole
 * record under one mutex, so no reader sees a partly replaced record.
 */
#include "halvenor/tool_limits.h"

#include <mutex>

namespace {

std::mutex limitsLock;
TToolLimits limits{kDefaultToolCpuSeconds, kDefaultToolAddressSpaceBytes, kDefaultToolFileSizeBytes,
                   kDefaultToolWallSeconds};

}  // namespace

void setToolLimits(const TToolLimits& next) {
    std::lock_guard<std::mutex> hold(limitsLock);
    limits = next;
}

TToolLimits getToolLimits() {
    std::lock_guard<std::mutex> hold(limitsLock);
    return limits;
}
