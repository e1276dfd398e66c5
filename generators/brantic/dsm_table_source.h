#ifndef BRANTIC_DSM_TABLE_SOURCE_H
#define BRANTIC_DSM_TABLE_SOURCE_H
// The decoding tables as the C++ of the generated disassembler: constant
// arrays that the driver reads as they are (vesktool/disassembler.h), so
// that the disassembler builds nothing when it starts.
#include <functional>
#include <string>

#include "dsm_decoding.h"

namespace brantic {

// The arrays kTables, kForms, kTokens, kMasks, kValues, kNodes, kLists,
// kEntries and kRuns; grammarToken names the grammar's token of a field or
// of a choice point's alternative.
std::string TableSource(const CDecoding& decoding, const std::function<std::string(const CToken&)>& grammarToken);

}  // namespace brantic

#endif
