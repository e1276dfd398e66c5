#ifndef VESKC_PHASES_H
#define VESKC_PHASES_H
// The phases of a compilation that follow an error-free parse.

// The final checks, the "is not used" passes and the model written to fw, in
// this order. A final check that fails does not stop the ones after it; the
// caller removes the model when `errors` is set afterwards.
void run_after_parse();

#endif
