#ifndef VESKTOOL_ASM_RECORDED_ACTIONS_H
#define VESKTOOL_ASM_RECORDED_ACTIONS_H
// The two passes over the statements: the first parses the source, and the
// entry points that the grammar's actions call (vesktool/assembler.h) record
// each call as they make it; the second makes the recorded calls again, in
// their order, without the scanner and the parser. So both passes make the
// same calls with the same values, which each works out as its pass asks.
#include <cstdio>

#include "vesktool/assembler.h"

namespace vesktool {

// The first pass: the tool's parser over the source, from its beginning.
void RecordPass(const AsmTool& tool, FILE* source);
// The second pass: what the first recorded.
void ReplayPass();

}  // namespace vesktool

#endif
