#ifndef VESKC_OPERATIONS_H
#define VESKC_OPERATIONS_H
// Operations, groups, instances and aliases.

// Final check after an error-free parse: operations main and reset exist.
void control_main_reset();

#endif
