#ifndef BRANTIC_CODING_ROOT_READER_H
#define BRANTIC_CODING_ROOT_READER_H
// The CODINGROOT and ACTIVATION sections of the model as coding-root trees.
#include <vector>

#include "brantic/codingroot.h"
#include "operations.h"

namespace brantic {

// The section of that name of every operation that has one, also inside its
// operation-level SWITCH and IF structures.
void ReadCodingRoots(const COperationMap& operations, CCodingRoot& codingRoot);

// Calls visit on every instance statement of the nodes, in source order, also
// inside SWITCH variants.
template <class Nodes, class Visit>
void ForEachStatement(Nodes& nodes, Visit visit) {
    for (auto& node : nodes) {
        if (node.m_nKind == CCTNode::nkOperation) visit(node.m_Operation);
        if (node.m_nKind == CCTNode::nkSwitch)
            for (auto& variant : node.m_Switch.m_vVariants) ForEachStatement(variant.m_vNodes, visit);
    }
}

}  // namespace brantic

#endif
