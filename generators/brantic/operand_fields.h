#ifndef BRANTIC_OPERAND_FIELDS_H
#define BRANTIC_OPERAND_FIELDS_H
// The coding fields of a rule that each syntax operand fills. An operand may
// be bound to two fields (its name once on either side of the CODING
// elements): it then has the bits of both. The field that its name binds on
// the left (nn = 0bx[8]) holds the high bits, the one it binds on the right
// (0bx[8] = nn) the low bits, wherever each stands in the coding, so that a
// coding can hold the low byte first.
#include <map>
#include <vector>

#include "brantic/grammar.h"

namespace brantic {

struct COperandFields {
    std::vector<size_t> m_vnPieces;  // positions in the rule's coding, the high piece first
    int m_nWidth = 0;                // the bits of all of them
    // The high piece: its kind (signed or not), and whether and how it is
    // relative, stand for the whole operand, whose top bit it holds.
    const CAttr* m_pHigh = nullptr;
};

// The fields of every operand that fills one, by its place in the rule's syntax.
std::map<int32_t, COperandFields> OperandFields(const CRule& rule);

// Whether the name that binds a field stands on the field's right, which the
// rule builder marks in the field's text (a field has no digits of its own).
void MarkBoundOnRight(CAttr& field);
bool BoundOnRight(const CAttr& field);

}  // namespace brantic

#endif
