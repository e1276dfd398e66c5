#ifndef HALVENOR_TOOL_LIMITS_H
#define HALVENOR_TOOL_LIMITS_H
// The bounds every tool runs within: bounds that a real description or
// program never meets but that stop a runaway tool. A limit of 0 is none.
#include "vesk/halvenor_export.h"

struct TToolLimits {
    long long cpuSeconds;         // CPU time of each of the tool's processes
    long long addressSpaceBytes;  // address space of each of its processes
    long long fileSizeBytes;      // the largest file it may write
    long long wallSeconds;        // from its start until every process it started is killed
};

constexpr long long kDefaultToolCpuSeconds = 60;
constexpr long long kDefaultToolAddressSpaceBytes = 2LL << 30;
constexpr long long kDefaultToolFileSizeBytes = 16LL << 20;
constexpr long long kDefaultToolWallSeconds = 120;

// The limits of the tools started afterwards; until set, the defaults above
// (the file size that of the largest reply veskd sends).
HALVENOR_EXPORT void setToolLimits(const TToolLimits& limits);
HALVENOR_EXPORT TToolLimits getToolLimits();

#endif
