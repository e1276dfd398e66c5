/*
 * Gives the connection-layer base COMLAYER its out-of-line defaulted destructor.
 */
#include "sordane/comlayer.h"

COMLAYER::~COMLAYER() = default;
