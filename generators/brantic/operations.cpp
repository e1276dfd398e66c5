/*
 * Reads the model root's OPERATION and GROUP children into a map keyed by name. A group keeps its
 * member names; an operation keeps its instance-to-nonterminal map and its CODE element. Both
 * record their name and element. Children with other names are skipped.
 */
#include "operations.h"

#include "failure.h"
#include "model_document.h"
#include "texts.h"

namespace brantic {

namespace {

COperationInfo ReadGroup(const xmlNode* element) {
    COperationInfo group;
    group.m_bGroup = true;
    // MEMBERS itself is required, but only its MEMBER children are read; a member name listed
    // twice is kept twice here.
    for (const xmlNode* member : Elements(NeedElement(element, "MEMBERS")))
        if (IsElement(member, "MEMBER")) group.m_vsMembers.push_back(TextOf(member));
    return group;
}

COperationInfo ReadOperation(const xmlNode* element) {
    COperationInfo operation;
    if (const xmlNode* instances = FindElement(element, "INSTANCES")) {
        for (const xmlNode* instance : Elements(instances))
            if (IsElement(instance, "INSTANCE"))
                operation.m_msInstances[NeedText(instance, "ID")] = NeedText(instance, "NONTERMINAL");
    }
    operation.m_pCode = FindElement(element, "CODE");
    return operation;
}

}  // namespace

COperationMap ReadOperations(const xmlNode* root) {
    COperationMap operations;
    for (const xmlNode* element : Elements(root)) {
        bool group = IsElement(element, "GROUP");
        if (!group && !IsElement(element, "OPERATION")) continue;
        COperationInfo info = group ? ReadGroup(element) : ReadOperation(element);
        info.m_sName = NeedText(element, "ID");
        info.m_pElement = element;
        // emplace leaves the first entry in place on a duplicate name, so the error is reported at
        // the second element.
        if (!operations.emplace(info.m_sName, info).second)
            throw CModelError(LineOf(element), Format(Texts::kDeclaredTwice, info.m_sName.c_str()));
    }
    return operations;
}

}  // namespace brantic
