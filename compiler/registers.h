#ifndef VESKC_REGISTERS_H
#define VESKC_REGISTERS_H
// Registers, the program counter, control registers, LC and alias resources,
// VHDL names, and the parts of declarations they share: the head bit[w] and
// the index part after a declared name. The grammar calls these as it
// reduces; each check runs in source order against the table filled so far.

// A declared name not yet in the resource table enters it with the kind
// letter; a name already there draws diagnostic 3 and enters nothing. The
// name is returned unchanged (the tree keeps it either way).
char* declare_resource(char* name, int letter);

// bit[w]: the width of every name of the declaration (negative: 76).
void declaration_width(int width);

// Index parts, acting on the newest table entry. [n]: n elements (1 for 0).
void index_count(int n);
// [a..b], in reduction order: b, then a, then the closing bracket (12 when
// b <= a; true then).
void index_high(int b);
void index_low(int a);
bool index_range_end();

// Each name of a declaration, after its index part: the kind and width.
void register_name(const char* name);
void program_counter_name(const char* name);
void control_register_name(const char* name);
void alias_name(const char* name);

// The end of a PC REGISTER declaration; the same for one that failed its
// syntax, which also keeps the final check quiet.
void program_counter_declared();
void program_counter_failed();

// The alias target, then its index.
void alias_target(const char* name);
void alias_target_index(int index);

// VHDL DECLARATION and VHDL BODY: one each (100, 101); in an operation body
// also VHDL PROCESS (101).
void vhdl_declaration_seen();
void vhdl_body_seen();
void vhdl_process_seen();

// Final check after an error-free parse: a program counter was declared.
void control_pc();

#endif
