// Phases whose constructs the grammar does not accept yet: with no such
// construct in the tree or the tables there is nothing for them to check or
// write.
#include "operations.h"

void control_main_reset() {}
