#ifndef BRANTIC_DSM_DECISION_H
#define BRANTIC_DSM_DECISION_H
// How the generated disassembler finds the form of a table that bits begin
// with, the first in the table's order whose fixed bits they match: an index
// of the bits that the most forms fix leads to a tree over the bits that tell
// the rest apart, whose leaves list the few forms to compare whole. drovik
// works it out once and writes it into the generated source.
#include <cstdint>
#include <string>
#include <vector>

#include "dsm_forms.h"

namespace brantic {

// The bit that a leaf tests: none.
constexpr unsigned kLeafBit = ~0u;
// Ends the list of a leaf's forms.
constexpr unsigned kEndOfList = ~0u;
// Packed bits: the first of a form the highest bit of its first word.
constexpr size_t kWordBits = 64;

struct CDecisionNode {
    unsigned m_nBit;       // tested; kLeafBit for a leaf
    unsigned m_anNext[2];  // the node for the bit's value; a leaf's forms from m_anNext[0] in the lists
};

// Index bits that lie side by side in the first packed word: (word >> shift)
// & (2^width - 1) is their part of the entry, from bit to of it on.
struct CIndexRun {
    unsigned m_nShift;
    unsigned m_nWidth;
    unsigned m_nTo;
};

struct CDecision {
    std::vector<CDecisionNode> m_vNodes;  // node 0 is the tree's root where there is no index
    std::vector<unsigned> m_vnLists;      // positions of forms in the table, each leaf's list ended by kEndOfList
    std::vector<unsigned> m_vnIndex;      // of each value of the index bits, the node to go on from; may be empty
    std::vector<CIndexRun> m_vRuns;
    size_t m_nShortest = 0;  // bits of the table's shortest and longest forms; 0 without forms
    size_t m_nLongest = 0;
};

CDecision Decide(const std::vector<CForm>& forms);

// The fixed bits of a form packed, kWordBits to a word; values alike.
std::vector<uint64_t> PackedMask(const std::string& bits);
std::vector<uint64_t> PackedValue(const std::string& bits);

// Of the forms (positions in all), the bit below end not yet tested that
// the most of them fix, where some fix it to 0 and some to 1 (a form that
// leaves it open, or is shorter, goes both ways); end when there is none.
size_t SplitBit(const std::vector<CForm>& all, const std::vector<unsigned>& forms, const std::vector<bool>& tested,
                size_t end);

// The forms on each side of a split at the bit.
void SplitAt(const std::vector<CForm>& all, const std::vector<unsigned>& forms, size_t bit,
             std::vector<unsigned> (&sides)[2]);

}  // namespace brantic

#endif
