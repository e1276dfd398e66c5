#ifndef BRANTIC_OPERATIONS_H
#define BRANTIC_OPERATIONS_H
// The OPERATION and GROUP elements of the model, by name.
#include <libxml/tree.h>

#include <map>
#include <string>
#include <vector>

namespace brantic {

struct COperationInfo {
    std::string m_sName;
    const xmlNode* m_pElement = nullptr;  // the OPERATION or GROUP element
    bool m_bGroup = false;
    std::vector<std::string> m_vsMembers;              // of a group, in source order
    std::map<std::string, std::string> m_msInstances;  // of an operation: instance name -> operation or group
    const xmlNode* m_pCode = nullptr;                  // of an operation: its CODE element, or null
};

using COperationMap = std::map<std::string, COperationInfo>;

// Every OPERATION and GROUP child of the model's root; a name given twice is an error.
COperationMap ReadOperations(const xmlNode* root);

}  // namespace brantic

#endif
