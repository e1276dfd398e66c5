#ifndef VESKC_PIPELINES_H
#define VESKC_PIPELINES_H
// PIPELINE declarations: the pipelines of one declaration share its states,
// each state may name latch registers and registers. The grammar calls these
// as it reduces; the end of the declaration gives every pipeline of it the
// ';'-terminated texts of its state and latch names (the pipeline table).

// A pipeline name: enters the resource table ('p') and the pipeline table,
// or draws diagnostic 3 and enters neither. Returns the name.
char* declare_pipeline(char* name);
// The first pipeline name of a declaration: the name texts start empty.
void pipeline_names_begin();
// A state name: enters the declaration's state table, or draws 66 when the
// declaration has it already; collected either way. Returns the name.
char* declare_pipeline_state(char* name);
// A latch register name: collected. Returns the name.
char* pipeline_latch(char* name);
// A latch or register name of a state: must be a declared register wider
// than one bit, or a VHDL name (31, 44); marks it used.
void pipeline_register_used(const char* name);
// The whole declaration: fills its pipelines' entries, frees the name texts
// and empties the state table.
void pipeline_end();
// Frees the name texts of a declaration that a syntax error cut short.
void pipeline_names_free();

#endif
