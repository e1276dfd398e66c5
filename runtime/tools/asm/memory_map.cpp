/*
 * Finds the range of the memory map that holds an address by scanning the ranges in map order. An
 * address in no range, which is every address when the map is empty, falls back to the program
 * memory's description. Also lists the ranges as text for messages.
 */
#include "memory_map.h"

#include <cstdio>

namespace vesktool {

const AsmRange* RangeAt(const AsmMemories& memories, long long address) {
    for (std::size_t i = 0; i < memories.m_nRangeCount; ++i) {
        const AsmRange& range = memories.m_pRanges[i];
        // Both bounds are inclusive, and the first range in map order that holds the address wins.
        if (address >= range.m_nLow && address <= range.m_nHigh) return &range;
    }
    return nullptr;
}

CCodeGen::resmem MemoryDescription(const AsmMemories& memories, long long address) {
    const AsmRange* range = RangeAt(memories, address);
    return range ? range->m_Memory : memories.m_ProgramMemory;
}

bool HasMap(const AsmMemories& memories) { return memories.m_nRangeCount > 0; }

std::string RangesText(const AsmMemories& memories) {
    std::string text;
    for (std::size_t i = 0; i < memories.m_nRangeCount; ++i) {
        char range[64];
        std::snprintf(range, sizeof range, "%s0x%llX to 0x%llX", i ? ", " : "", memories.m_pRanges[i].m_nLow,
                      memories.m_pRanges[i].m_nHigh);
        text += range;
    }
    return text;
}

}  // namespace vesktool
