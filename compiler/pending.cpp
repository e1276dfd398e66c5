// Phases whose constructs the grammar does not accept yet: with no such
// construct in the tree or the tables there is nothing for them to check or
// write.
#include "memory_maps.h"
#include "operations.h"

void control_default() {}
void control_main_reset() {}
void control_ram_map() {}
