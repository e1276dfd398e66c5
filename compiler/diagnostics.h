#ifndef VESKC_DIAGNOSTICS_H
#define VESKC_DIAGNOSTICS_H
// The numbered catalogue of semantic errors and warnings, and the other fixed
// texts of the compiler, all in one place.
//
// A catalogue text is a printf format with at most a line (%d), a name (%s)
// and a value (%lld), in that order; each text is printed with exactly the
// arguments its own conversions take, whatever the caller passes, and a null
// name prints as an empty text.

// Writes the text of diagnostic `code` to stderr (for 79 to 82 and 85 the
// value selects the text). Codes and selectors without a text print nothing.
// Changes no state.
void SemanticError(int code, int line, const char* name, long long value);

// The callers' conventions in one call each: an error prints and sets
// `errors` to 1, a warning prints only when `_warning` is 1, diagnostic 97
// prints always; a code without a text does nothing. One function per
// argument shape:
void diag(int code, int line);                         // texts with "%d" only (and 60)
void diag_name(int code, int line, const char* name);  // "%d" and "%s"
void diag_value(int code, int line, long long value);  // "%d" and "%lld"
// Diagnostic 8 (name and value), and 79 to 82 and 85 (the value selects the text).
void diag_name_value(int code, int line, const char* name, long long value);

// The format of `code` (selected by `value` where the code has several), or null.
const char* diag_format(int code, long long value);

// "Is not used" warnings: the format for a resource kind letter or an
// operation-table entry type, or null when that kind is never reported.
const char* unused_resource_format(int letter);  // takes the name
const char* unused_operation_format(int type);   // the name (and for 0 the operation)

// Fixed texts outside the catalogue.
#define TXT_NO_MEMORY_IDENT "Nedostatek pameti pri alokovani v tabulce identifikatoru\n"
#define TXT_NO_MEMORY_CONST "Nedostatek pameti pri alokovani v tabulce Const\n"
#define TXT_NO_MEMORY_RANGE "Nedostatek pameti pri alokovani v tabulce Range\n"
#define TXT_NO_MEMORY_PIPE "Nedostatek pameti pri alokovani seznamu identifikatoru pipeline.\n"
#define TXT_NO_MEMORY_NAMES "Malo pameti\n"  // the name buffers of a PIPELINE declaration
#define TXT_NO_PROGRAM_COUNTER "Error: Program counter is not declared in resource section.\n"
#define TXT_NO_RAM_MAPPED "Warning: In memory map is not mapped RAM memory. RAM mapped is set in default values.\n"
#define TXT_NO_MAIN "Error: Operation 'main' is not declared in source code.\n"
#define TXT_NO_RESET "Error: Operation 'reset' is not declared in source code.\n"
#define TXT_STATE_NOT_IN_PIPELINE "Error: line: %d, State '%s' is not in pipeline '%s'.\n"  // OPERATION ... IN p.s
// A quoted text or character constant holding a byte the model cannot hold.
#define TXT_UNWRITABLE_CHARACTER "Error: line: %d, Character 0x%02X cannot be written to the model.\n"
#define TXT_CANNOT_OPEN "Could not open file '%s'.\n"
#define TXT_NO_INPUT_NAME "No input file given (option -i).\n"
#define TXT_NO_OUTPUT_NAME "No output file given (option -o).\n"
#define TXT_SAME_FILE "Output file '%s' is the input file; it is not overwritten.\n"
#define TXT_CANNOT_WRITE "Could not write file '%s'.\n"

// Prints an out-of-memory text of the tables on stdout and sets `errors`.
void report_out_of_memory(const char* text);

#endif
