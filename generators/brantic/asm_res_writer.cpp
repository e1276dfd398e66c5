// The resource source of the generated assembler: the memory description of
// an address, from the ranges of the default memory map.

#include "asm_writers.h"
#include "format.h"

namespace brantic {

namespace {

// What an address that no range maps gets: the runtime's default description.
constexpr int kDefaultByteOrderFlag = 0;
constexpr int kDefaultWordLength = 8;

constexpr const char* kHead = R"(#include "kivra/codegen.h"

CCodeGen::resmem asm_memory_description(int address);
CCodeGen::resmem asm_program_memory();

namespace {

// Relocations always get the memory description's relocation bit.
CCodeGen::resmem Description(int byteOrderFlag, int wordLength) {
    CCodeGen::resmem description;
    description.nByteOrder = byteOrderFlag;
    description.nWordLength = wordLength;
    description.bRelocation = true;
    return description;
}
)";

constexpr const char* kRanges = R"(
// An address range of the default memory map and the memory behind it.
struct AsmRange {
    long long m_nLow;
    long long m_nHigh;  // inclusive
    int m_nByteOrderFlag;
    int m_nWordLength;
};

constexpr AsmRange kRanges[] = {
@RANGES@};

}  // namespace

CCodeGen::resmem asm_memory_description(int address) {
    for (const AsmRange& range : kRanges)
        if (address >= range.m_nLow && address <= range.m_nHigh)
            return Description(range.m_nByteOrderFlag, range.m_nWordLength);
    return Description(@DEFAULT@);
}
)";

// The words of both object files.
constexpr const char* kProgramMemory = R"(
// The memory that main's decoding reads from.
CCodeGen::resmem asm_program_memory() { return Description(@PROGRAM@); }
)";

constexpr const char* kNoRanges = R"(
}  // namespace

// The model maps no memory: every address has the default description.
CCodeGen::resmem asm_memory_description(int) { return Description(@DEFAULT@); }
)";

}  // namespace

std::string ResourceSource(const CResources& resources, const std::string& fileName) {
    std::string ranges;
    for (const CResources::CRange& range : resources.m_vRanges)
        ranges += Format("    {%lld, %lld, %d, %d},\n", static_cast<long long>(range.m_nLow),
                         static_cast<long long>(range.m_nHigh), range.m_nByteOrderFlag, range.m_nWordLength);
    std::string lookUp = Replaced(resources.m_vRanges.empty() ? kNoRanges : kRanges, "@RANGES@", ranges);
    lookUp = Replaced(lookUp, "@DEFAULT@", Format("%d, %d", kDefaultByteOrderFlag, kDefaultWordLength));
    lookUp += Replaced(kProgramMemory, "@PROGRAM@",
                       resources.m_bProgramMemory ? Format("%d, %d", resources.m_nProgramByteOrderFlag,
                                                           resources.m_nProgramWordLength)
                                                  : Format("%d, %d", kDefaultByteOrderFlag, kDefaultWordLength));
    return Banner(fileName, "the memory description of the assembler", "quelmar") + kHead + lookUp;
}

}  // namespace brantic
