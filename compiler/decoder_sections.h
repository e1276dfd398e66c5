#ifndef VESKC_DECODER_SECTIONS_H
#define VESKC_DECODER_SECTIONS_H
// The inside of CODINGROOT and ACTIVATION sections: the instances they name,
// the sources and indexes a CODINGROOT decodes them from, and the CASE values
// of their SWITCH statements. The grammar calls these as it reduces. Only the
// first section of each kind in an operation is checked; later ones are
// parsed and kept unchecked, except for negative indexes.
#include "code_sections.h"

// The source of i(src[x]), when its name is read: declared (31), not a
// pipeline or a pin (7), marked used. The index of a memory map, MEMORY,
// RAM, CACHE or BUS is checked against it until codroot_source_end.
// Returns the name.
char* codroot_source_name(char* name);
// The index x as a name: a declared register, program counter, control
// register or alias resource (31, 7), marked used.
void source_index_name(const char* name);
// The index as a constant: not negative (76, in every section), inside the
// ranges of a memory map (91) or at most the SIZE of a storage (90).
void source_index_value(int value);
// The ')' of the source.
void codroot_source_end();

// The instance of a CODINGROOT statement i(src[x]); at its ';', and of an
// operand i(src[x]) of a CODINGROOT condition at the source's ')': an
// instance or alias of the operation (64) standing for an operation (96),
// marked used; its target is warned about when it has no CODING or
// ASSEMBLER of its own or a CODINGROOT beside them, and, in a condition, no
// EXPRESSION (84, 92 to 95).
void codroot_instance_statement(const char* name);
void codroot_instance_operand(const char* name);
// The instance of an ACTIVATION statement i; or operand i: an instance or
// alias of the operation (64), marked used when it stands for an operation.
void activation_instance(const char* name);

// SWITCH statements of either section: each SWITCH, nested ones included,
// has its own set of CASE values, in which a value is taken once (86).
void decoder_switch_begin();
void decoder_case_end(section_kind section, int value);
void decoder_switch_end();

// Frees the CASE values of the SWITCH statements that enclose the one being
// read, which a parse cut short leaves behind.
void case_scopes_free();

#endif
