#ifndef VESKTOOL_ASM_RELOCATIONS_H
#define VESKTOOL_ASM_RELOCATIONS_H
// The references of an instruction's coding to symbols, as the object file
// records them as relocations once the instruction's place is known.
#include "kivra/codegen.h"

namespace vesktool {

// Moves the references that the object file can record to the front; one
// that it cannot is an error at its line, and the coding goes in without it.
// Returns how many are kept.
int RemoveUnrelocatable(tagSymbols references);
// Makes the displacement of each relative reference what the runtime adds
// to the distance from the field's word, for a coding of length digits
// written at the current address.
void PlaceRelativeFields(tagSymbols references, int length);

}  // namespace vesktool

#endif
