/*
 * One process-wide knitting algorithm: each init replaces it, and deinit deletes it.
 */
#include "pimra/pimra.h"

CKnittingAlg* pimra_knittingalg = nullptr;

CKnittingAlg* pimra_init_knittingalg(unsigned int first, unsigned int last) {
    // Made before the old one is deleted, so a failing construction leaves the old one in place.
    CKnittingAlg* made = new CKnittingAlg(first, last);
    delete pimra_knittingalg;
    pimra_knittingalg = made;
    return made;
}

CKnittingAlg* pimra_get_knittingalg() { return pimra_knittingalg; }

void pimra_deinit_knittingalg() {
    delete pimra_knittingalg;
    pimra_knittingalg = nullptr;
}
