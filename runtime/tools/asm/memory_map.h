#ifndef VESKTOOL_ASM_MEMORY_MAP_H
#define VESKTOOL_ASM_MEMORY_MAP_H
// The processor's memories as the assembler places sections in them, from
// the ranges of the default memory map that the resource source lists.
#include <string>

#include "vesktool/assembler.h"

namespace vesktool {

// The memory description of an address: that of the memory its range maps;
// an address that no range maps (every one, without a map) has the program
// memory's.
CCodeGen::resmem MemoryDescription(const AsmMemories& memories, long long address);
// Whether the model maps its memories, so that an address in no range is no
// place for a section.
bool HasMap(const AsmMemories& memories);
// The last address that a section placed at the address may fill: the end of
// its range (a range holds the whole memory, so the next one, even of the
// same memory, is no more of it); -1 when no range holds the address.
long long MemoryEnd(const AsmMemories& memories, long long address);
// The ranges in map order as a message names them: "0x0 to 0xFF, 0x100 to 0x1FF".
std::string RangesText(const AsmMemories& memories);

}  // namespace vesktool

#endif
