#include "model_reader.h"

#include "coding_root_reader.h"
#include "instruction_set.h"
#include "operations.h"
#include "resources_reader.h"

namespace brantic {

void ReadModel(const xmlNode* root, CGrammar& grammar, CResources& resources, CCodingRoot& codingRoot) {
    ReadResources(root, resources);
    COperationMap operations = ReadOperations(root);
    ReadCodingRoots(operations, codingRoot);
    BuildInstructionSet(operations, codingRoot, grammar);
}

}  // namespace brantic
