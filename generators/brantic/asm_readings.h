#ifndef BRANTIC_ASM_READINGS_H
#define BRANTIC_ASM_READINGS_H
// What an operand place of the syntax reads besides its own tokens. A
// pattern ("r" #U) also reads the word followed by digits (r16, one token)
// and the words that spell it ("r16" of another rule); a number operand the
// words that are numbers ("5"); a symbol operand any name (a word such as
// "loop" or "nop" too) and any number. A word stands for an operand only where
// no rule could take the word itself at the same place (the same state of
// the parser): there the word means itself. So every word means what the
// syntax spells wherever it can, and the operands read it everywhere else.
// Each kind of place that reads more becomes a helper rule of its own.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "asm_plan.h"

namespace brantic {

struct CAsmHelper {
    enum eKind { hkPattern, hkNumber, hkSymbol };
    eKind m_eKind;
    size_t m_nWord;                     // the pattern's word; hkPattern only
    std::vector<size_t> m_vnWords;      // the tokens read besides the place's own, in token order
    std::vector<size_t> m_vnAfterWord;  // the numbers a pattern reads after its word ("5")
    std::string m_sSymbol;              // in the generated grammar
};

// No helper at a place.
constexpr size_t kNoHelper = static_cast<size_t>(-1);

class CAsmReadings {
public:
    explicit CAsmReadings(const CAsmPlan& plan);

    const std::vector<CAsmHelper>& Helpers() const { return m_vHelpers; }
    // The helper that reads the operand at that place of the rule's syntax
    // (with the pattern's word before it), or kNoHelper.
    size_t HelperAt(const CRule& rule, size_t place) const;

private:
    std::map<std::pair<const CRule*, size_t>, size_t> m_mPlaces;
    std::vector<CAsmHelper> m_vHelpers;
};

}  // namespace brantic

#endif
