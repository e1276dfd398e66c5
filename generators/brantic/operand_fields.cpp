/*
 * Groups a rule's signed and unsigned coding fields by the syntax operand each one fills, adds up
 * their widths, and orders each operand's pieces so that the high piece comes first. That order
 * depends on a right-side mark kept in the field's own text.
 */
#include "operand_fields.h"

#include <algorithm>

namespace brantic {

namespace {

// A field has no digits of its own, so its m_sText is free to carry this mark.
constexpr const char* kBoundOnRight = "=";

}  // namespace

void MarkBoundOnRight(CAttr& field) { field.m_sText = kBoundOnRight; }

bool BoundOnRight(const CAttr& field) { return field.m_sText == kBoundOnRight; }

std::map<int32_t, COperandFields> OperandFields(const CRule& rule) {
    std::map<int32_t, COperandFields> operands;
    for (size_t i = 0; i < rule.m_vCoding.size(); ++i) {
        const CAttr& element = rule.m_mElements.at(rule.m_vCoding[i]);
        if (element.m_nType != CAttr::atUnsignedField && element.m_nType != CAttr::atSignedField) continue;
        // operator[] creates the entry on an operand's first field, starting with no pieces and
        // zero width.
        COperandFields& fields = operands[element.m_nSource];
        fields.m_vnPieces.push_back(i);
        fields.m_nWidth += element.m_nWidth;
    }
    // The pieces bound on the left before those bound on the right, each
    // side in coding order.
    for (auto& operand : operands) {
        std::vector<size_t>& pieces = operand.second.m_vnPieces;
        // stable_partition keeps coding order within each side. For example, piece 0 bound on the
        // right and piece 2 bound on the left become 2, 0. Every entry has at least one piece, so
        // front() is defined.
        std::stable_partition(pieces.begin(), pieces.end(),
                              [&](size_t piece) { return !BoundOnRight(rule.m_mElements.at(rule.m_vCoding[piece])); });
        operand.second.m_pHigh = &rule.m_mElements.at(rule.m_vCoding[pieces.front()]);
    }
    return operands;
}

}  // namespace brantic
