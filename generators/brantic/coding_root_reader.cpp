/*
 * Turns each operation's CODINGROOT and ACTIVATION elements into statement trees, one section per
 * operation name in each of the two maps. ReadCodingRoots hands every operation with a CODE
 * element to ReadCode. ReadCode sends each section to ReadStatements and descends into every
 * SWITCH condition's CODE. ReadStatements builds instance and switch nodes, recursing into each
 * condition's CODE for the variants.
 */
#include "coding_root_reader.h"

#include "model_document.h"

namespace brantic {

namespace {

// The statements of a section or of a CASE's CODE: instances and SWITCH structures.
void ReadStatements(const xmlNode* parent, std::vector<CCTNode>& nodes) {
    for (const xmlNode* element : Elements(parent)) {
        CCTNode node;
        // INSTANCE and SWITCH become nodes; anything else adds nothing.
        if (IsElement(element, "INSTANCE")) {
            node.m_nKind = CCTNode::nkOperation;
            node.m_Operation.m_sInstance = NeedText(element, "ID");
            // SOURCE is optional; without it the node keeps the source it was built with.
            if (const xmlNode* source = FindElement(element, "SOURCE"))
                node.m_Operation.m_sSource = NeedText(source, "ID");
        } else if (IsElement(element, "SWITCH")) {
            node.m_nKind = CCTNode::nkSwitch;
            for (const xmlNode* condition : Elements(NeedElement(element, "CONDITIONS"))) {
                CCTVariant variant;
                // Each condition gives one variant, in document order, whose nodes come from its
                // CODE read the same way.
                ReadStatements(NeedElement(condition, "CODE"), variant.m_vNodes);
                node.m_Switch.m_vVariants.push_back(variant);
            }
        } else {
            continue;
        }
        nodes.push_back(node);
    }
}

CCodingRootSection& SectionOf(std::map<std::string, CCodingRootSection>& sections, const COperationInfo& operation) {
    // operator[] makes the section on first use; later sections of the same operation append to
    // its node list.
    CCodingRootSection& section = sections[operation.m_sName];
    section.m_sOperation = operation.m_sName;
    section.m_msInstances = operation.m_msInstances;
    return section;
}

// Walks an operation's CODE and the CODE of its operation-level conditions.
void ReadCode(const xmlNode* code, const COperationInfo& operation, CCodingRoot& codingRoot) {
    for (const xmlNode* element : Elements(code)) {
        if (IsElement(element, "CODINGROOT"))
            ReadStatements(element, SectionOf(codingRoot.m_mCodingRoots, operation).m_vNodes);
        else if (IsElement(element, "ACTIVATION"))
            ReadStatements(element, SectionOf(codingRoot.m_mActivations, operation).m_vNodes);
        else if (IsElement(element, "SWITCH"))
            for (const xmlNode* condition : Elements(NeedElement(element, "CONDITIONS")))
                ReadCode(NeedElement(condition, "CODE"), operation, codingRoot);
    }
}

}  // namespace

void ReadCodingRoots(const COperationMap& operations, CCodingRoot& codingRoot) {
    for (const auto& entry : operations)
        if (entry.second.m_pCode) ReadCode(entry.second.m_pCode, entry.second, codingRoot);
}

}  // namespace brantic
