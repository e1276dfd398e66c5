#ifndef BRANTIC_MODEL_READER_H
#define BRANTIC_MODEL_READER_H
// Reads a whole model into the grammar, the resources and the coding root;
// a model that cannot become a working assembler, or for the disassembler
// generator a working disassembler, throws CModelError.
#include <libxml/tree.h>

#include "brantic/codingroot.h"
#include "brantic/grammar.h"
#include "brantic/resources.h"

namespace brantic {

void ReadModel(const xmlNode* root, CGrammar& grammar, CResources& resources, CCodingRoot& codingRoot);

}  // namespace brantic

#endif
