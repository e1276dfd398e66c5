#include "operand_fields.h"

namespace brantic {

std::map<int32_t, COperandFields> OperandFields(const CRule& rule) {
    std::map<int32_t, COperandFields> operands;
    for (size_t i = 0; i < rule.m_vCoding.size(); ++i) {
        const CAttr& element = rule.m_mElements.at(rule.m_vCoding[i]);
        if (element.m_nType != CAttr::atUnsignedField && element.m_nType != CAttr::atSignedField) continue;
        COperandFields& fields = operands[element.m_nSource];
        if (!fields.m_pFirst) fields.m_pFirst = &element;
        fields.m_vnPieces.push_back(i);
        fields.m_nWidth += element.m_nWidth;
    }
    return operands;
}

}  // namespace brantic
