#ifndef BRANTIC_DSM_DECODING_H
#define BRANTIC_DSM_DECODING_H
// The decoding of an instruction set: its tables of forms, each checked and
// with the way to find its forms, worked out once when the model parser reads
// the model for a disassembler and kept with the grammar for the writer.
#include <vector>

#include "brantic/grammar.h"
#include "dsm_decision.h"
#include "dsm_forms.h"

namespace brantic {

struct CDecoding {
    std::vector<CTable> m_vTables;
    std::vector<CDecision> m_vDecisions;  // of each table
};

// Throws CModelError for a table that the disassembler cannot tell apart or
// for too many forms, at the operation's line when operations is given.
CDecoding Decode(const CGrammarView& view, const COperationMap* operations);

// The decoding kept with the grammar until it is cleared (CGrammar::Clear),
// or null.
void KeepDecoding(const CGrammar& grammar, CDecoding decoding);
const CDecoding* KeptDecoding(const CGrammar& grammar);
void ForgetDecoding(const CGrammar& grammar);

}  // namespace brantic

#endif
