#ifndef BRANTIC_OPERAND_FIELDS_H
#define BRANTIC_OPERAND_FIELDS_H
// The coding fields of a rule that each syntax operand fills. An operand may
// be bound to two fields (once on either side of the CODING elements): it then
// has the bits of both, the first field in coding order holding the high bits.
#include <map>
#include <vector>

#include "brantic/grammar.h"

namespace brantic {

struct COperandFields {
    std::vector<size_t> m_vnPieces;  // positions in the rule's coding, in coding order
    int m_nWidth = 0;                // the bits of all of them
    // The first field: its kind (signed or not), and whether and how it is
    // relative, stand for the whole operand, whose top bit it holds.
    const CAttr* m_pFirst = nullptr;
};

// The fields of every operand that fills one, by its place in the rule's syntax.
std::map<int32_t, COperandFields> OperandFields(const CRule& rule);

}  // namespace brantic

#endif
