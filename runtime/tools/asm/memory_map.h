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
// The range that holds the address, null for none. A section placed there
// may fill it to its end (a range holds the whole memory, so the next one,
// even of the same memory, is no more of it).
const AsmRange* RangeAt(const AsmMemories& memories, long long address);
// The ranges in map order as a message names them: "0x0 to 0xFF, 0x100 to 0x1FF".
std::string RangesText(const AsmMemories& memories);

}  // namespace vesktool

#endif
