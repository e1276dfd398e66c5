#ifndef BRANTIC_DSM_SEPARATION_H
#define BRANTIC_DSM_SEPARATION_H
// Whether the disassembler lists every bits of a table as exactly one form:
// a table is refused only where some bits have no single first match in the
// order the forms are tried, that is where two forms both accept them, the
// one tried first does not fix every bit that the other fixes and more, and
// no form tried before both accepts them.
#include "dsm_forms.h"

namespace brantic {

// Throws CModelError naming the two operations (or the two alternatives of
// one) whose forms are first in the table's order among those that no order
// separates, at the line of the first when operations is given. The work
// splits the forms on the bits that tell them apart, as the decoding tree
// does; only forms that no bit tells apart are compared with each other.
void CheckSeparation(const CTable& table, const CGrammarView& view, const COperationMap* operations);

}  // namespace brantic

#endif
