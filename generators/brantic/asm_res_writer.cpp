// The resource source of the generated assembler: the ranges of the default
// memory map with the memory description of each, and the program memory.
// What the assembler does with them is the support code's.

#include "asm_writers.h"
#include "format.h"

namespace brantic {

namespace {

// What the program memory is without one: the runtime's default description.
constexpr int kDefaultByteOrderFlag = 0;
constexpr int kDefaultWordLength = 8;

constexpr const char* kHead = R"(#include "vesktool/assembler.h"

extern const AsmMemories asm_memories;
)";

// Relocations always get the memory description's relocation bit.
std::string Description(int byteOrderFlag, int wordLength) {
    return Format("{%d, %d, true}", byteOrderFlag, wordLength);
}

constexpr const char* kRanges = R"(
namespace {

// The ranges of the default memory map, in map order, each with the memory
// behind it and the addresses that a word of it takes.
const AsmRange kRanges[] = {
@RANGES@};

}  // namespace

// The memory that main's decoding reads from comes last.
const AsmMemories asm_memories = {kRanges, sizeof kRanges / sizeof kRanges[0], @PROGRAM@};
)";

constexpr const char* kNoRanges = R"(
// The model maps no memory; the memory that main's decoding reads from comes last.
const AsmMemories asm_memories = {nullptr, 0, @PROGRAM@};
)";

}  // namespace

std::string ResourceSource(const CResources& resources, const std::string& fileName) {
    std::string ranges;
    for (const CResources::CRange& range : resources.m_vRanges)
        ranges += Format("    {%lld, %lld, %s, %d},\n", static_cast<long long>(range.m_nLow),
                         static_cast<long long>(range.m_nHigh),
                         Description(range.m_nByteOrderFlag, range.m_nWordLength).c_str(), range.m_nAddressesPerWord);
    std::string memories = Replaced(resources.m_vRanges.empty() ? kNoRanges : kRanges, "@RANGES@", ranges);
    memories = Replaced(memories, "@PROGRAM@",
                        resources.m_bProgramMemory
                            ? Description(resources.m_nProgramByteOrderFlag, resources.m_nProgramWordLength)
                            : Description(kDefaultByteOrderFlag, kDefaultWordLength));
    return Banner(fileName, "the memories of the assembler", "quelmar") + kHead + memories;
}

}  // namespace brantic
