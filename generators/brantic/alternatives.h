#ifndef BRANTIC_ALTERNATIVES_H
#define BRANTIC_ALTERNATIVES_H
// The alternatives of an operation: every way through its operation-level
// SWITCH and IF structures, each with the CODING and ASSEMBLER sections it
// meets. The conditions themselves are not evaluated: the assembler tells the
// alternatives apart by their syntax.
#include <libxml/tree.h>

#include <vector>

namespace brantic {

// More are refused.
constexpr int kMaxAlternatives = 256;

struct CAlternative {
    const xmlNode* m_pCoding;
    const xmlNode* m_pAssembler;
};

// The distinct alternatives of the CODE element that have syntax. One
// without CODING and ASSEMBLER is left out; one with only one of the two, or
// with two of either, is an error.
std::vector<CAlternative> Alternatives(const xmlNode* code);

// Whether a section of that name (CODING, ASSEMBLER) stands anywhere in the
// CODE element, also inside its SWITCH and IF structures.
bool HasSection(const xmlNode* code, const char* name);

}  // namespace brantic

#endif
