#ifndef BRANTIC_RESOURCES_READER_H
#define BRANTIC_RESOURCES_READER_H
// The memories and the default memory map of the model.
#include <libxml/tree.h>

#include <string>

#include "brantic/resources.h"
#include "vesk/word_length.h"

namespace brantic {

// Wider memory words are refused.
constexpr int kMaxWordLength = vesk::kMaxWordLength;

// The map named defaultmap gives the ranges; a model without one has none.
// Ranges with a PAGE are other banks of addresses that a range without one
// already describes, and are left out.
void ReadResources(const xmlNode* root, CResources& resources);

// The program memory: the memory that source names (the source of main's
// first CODINGROOT instance), or, when it names none, the memory at the
// lowest address of the ranges; neither leaves the default description.
void ReadProgramMemory(const xmlNode* root, const std::string& source, CResources& resources);

}  // namespace brantic

#endif
