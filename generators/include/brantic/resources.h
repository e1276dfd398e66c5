#ifndef BRANTIC_RESOURCES_H
#define BRANTIC_RESOURCES_H
// What the model's memories and memory maps tell the generated assembler:
// the memory description of each address range and of the program memory.
#include <cstdint>
#include <vector>

#include "vesk/brantic_export.h"

class BRANTIC_EXPORT CResources {
public:
    // One address range of the default memory map and the memory behind it.
    struct CRange {
        int64_t m_nLow;
        int64_t m_nHigh;  // inclusive
        int m_nWordLength;
        int m_nByteOrderFlag;  // 1 for a memory of BIG endianness, else 0
        // The map's addresses that one word of the memory takes: the map
        // counts in words of the narrowest memory declared before it.
        int m_nAddressesPerWord;
    };

    CResources();
    ~CResources();

    // In map order; an address in none of them has the default description.
    std::vector<CRange> m_vRanges;
    // The memory that main's decoding reads from, whose words both object
    // files take; the default description when m_bProgramMemory is false.
    bool m_bProgramMemory = false;
    int m_nProgramWordLength = 0;
    int m_nProgramByteOrderFlag = 0;
};

#endif
