#ifndef BRANTIC_DSM_WRITER_H
#define BRANTIC_DSM_WRITER_H
// The text of the disassembler's grammar.
#include <string>

#include "dsm_decoding.h"
#include "grammar_view.h"

namespace brantic {

// A grammar whose tokens are the characters '0' and '1' of the code: each
// instruction is recognised from its coding and its text knitted from its
// syntax; with the decoding tables and the driver that lists the code
// sections of an object file. bit names the token of a field: of n bits,
// bit_n.
std::string DsmGrammar(const CGrammar& grammar, const CGrammarView& view, const CDecoding& decoding,
                       const std::string& bit, const std::string& fileName);

}  // namespace brantic

#endif
