#ifndef VESKC_MEMORY_MAPS_H
#define VESKC_MEMORY_MAPS_H
// Memory maps.

// Final check after an error-free parse: with any memory map declared, one of
// them is `defaultmap`, and that name is used for nothing but a memory map.
void control_default();
// Final warning after an error-free parse: no RAM is mapped.
void control_ram_map();

#endif
