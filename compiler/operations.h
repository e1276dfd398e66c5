#ifndef VESKC_OPERATIONS_H
#define VESKC_OPERATIONS_H
// Groups, operations, their instances and aliases. The grammar calls these as
// it reduces; a group or an operation enters the operation table only when
// its declaration is complete, so every name must be declared above its use.

// A member of a GROUP, as it is read: a declared operation or group (61),
// marked used.
void group_member(const char* name);
// The whole GROUP, at its ';': a new name of the operation table (3).
void group_declared(const char* name);

// The name of an OPERATION: its line is the line of the operation's
// diagnostics. Returns the name.
char* operation_name(char* name);
// OPERATION ... IN p.s, at the end of the IN part: p a declared pipeline
// (61), marked used, and s one of its states.
void operation_in_state(const char* pipeline, const char* state);

// A name of INSTANCE a, b; as it is read: a declared operation or group
// (61), and one name of the operation's instances and aliases (63).
void instance_name(const char* name);
// An alias of INSTANCE x ALIAS { a, b }; as it is read, standing for
// instance_id (63). Returns the alias.
char* instance_alias(char* alias);
// The x of INSTANCE x ALIAS { ... }, at the '}': a declared operation or
// group (61), marked used.
void alias_instance_end(const char* instance);
// Any INSTANCE declaration, at its ';'.
void instances_declared();

// The closing '}' of an OPERATION: the end of its body, then the operation
// enters the table with the kinds of section it has, after the checks of
// main, reset and the section counts (3, 69, 85, 87, 97); the "is not used"
// warnings of its instances and aliases.
void operation_end(const char* name);

// Final check after an error-free parse: operations main and reset exist.
void control_main_reset();

#endif
