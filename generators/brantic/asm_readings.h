#ifndef BRANTIC_ASM_READINGS_H
#define BRANTIC_ASM_READINGS_H
// Where a word that the syntax spells as a pattern's word and digits ("r16"
// beside "r" #U) also reads as that pattern. The scanner reads such a text as
// the word. Where the syntax has the pattern, the grammar takes the word for
// the pattern's word and its digits for the number, unless another rule could
// take the word itself at the same place (the same state of the parser):
// there the word means itself. So every word means what the syntax spells
// wherever it can, the pattern reads its numbers everywhere else, and the
// grammar gains no conflict.
#include <map>
#include <string>
#include <vector>

#include "asm_plan.h"

namespace brantic {

// The most ways of reading one rule; the places of a rule beyond it read the
// pattern alone.
constexpr size_t kMaxReadings = 256;

// A word that may stand for the pattern at a place: a token of the plan and
// the digits that it spells after the pattern's word.
struct CSpelledWord {
    size_t m_nToken;
    std::string m_sDigits;
};

// A place in a rule's syntax where the pattern stands: its word at m_nPosition,
// a number operand after it.
struct CPatternPlace {
    size_t m_nPosition;
    std::vector<CSpelledWord> m_vWords;
};

class CAsmReadings {
public:
    explicit CAsmReadings(const CAsmPlan& plan);

    // The places of a rule where words may stand, in the order of its syntax;
    // none for most rules.
    const std::vector<CPatternPlace>& PlacesOf(const CRule& rule) const;

private:
    std::map<const CRule*, std::vector<CPatternPlace>> m_mPlaces;
};

}  // namespace brantic

#endif
