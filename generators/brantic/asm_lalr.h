#ifndef BRANTIC_ASM_LALR_H
#define BRANTIC_ASM_LALR_H
// Whether bison's LALR(1) parser of a grammar has a conflict: the rules
// section of a bison source as quelmar writes it, read back as bison reads
// it (rules that derive no text or that the start does not reach left out),
// its LR(0) states and their lookaheads as DeRemer and Pennello compute
// them, which is what bison does by default. A grammar without one needs
// neither GLR nor predicates: no text reads two ways.
#include <cstddef>
#include <string>

namespace brantic {

struct CLalrConflicts {
    // In each state, the tokens on which a reduction meets a shift, and
    // those on which two reductions meet.
    size_t m_nShiftReduce = 0;
    size_t m_nReduceReduce = 0;

    bool None() const { return m_nShiftReduce == 0 && m_nReduceReduce == 0; }
};

// The symbols that are no rule's left side are tokens; the first rule's left
// side is the start. The source holds no precedence, %prec nor %start.
CLalrConflicts LalrConflicts(const std::string& source);

}  // namespace brantic

#endif
