#ifndef VESKC_REGISTERS_H
#define VESKC_REGISTERS_H
// Registers, the program counter, control registers, LC and alias resources.

// Final check after an error-free parse: a program counter was declared.
void control_pc();

#endif
