#ifndef PIMRA_PIMRA_H
#define PIMRA_PIMRA_H
// The one knitting object of a generated disassembler's process.
#include "pimra/knitting_alg.h"
#include "vesk/pimra_export.h"

// The library's class, named so here that a program which includes the
// assembler runtime's headers too can use these.
// Null until pimra_init_knittingalg and after pimra_deinit_knittingalg.
extern PIMRA_EXPORT pimra::CKnittingAlg* pimra_knittingalg;

// Makes the object for nonterminals first..last and returns it; an object made
// before is destroyed first.
PIMRA_EXPORT pimra::CKnittingAlg* pimra_init_knittingalg(unsigned int first, unsigned int last);
PIMRA_EXPORT pimra::CKnittingAlg* pimra_get_knittingalg();
// Destroys the object, if there is one.
PIMRA_EXPORT void pimra_deinit_knittingalg();

#endif
