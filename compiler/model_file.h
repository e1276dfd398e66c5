#ifndef VESKC_MODEL_FILE_H
#define VESKC_MODEL_FILE_H
// The model file that the driver writes: refused when it is the input itself,
// checked for write errors when closed, and removed again when the run fails.

#include <cstdio>

// 1 when path names the same regular file as the open input (through any
// name or link), else 0.
int is_input_file(FILE* input, const char* path);
// Opens path for writing (created or truncated) as the model fw; null on failure.
FILE* open_model(const char* path);
// Flushes and closes fw; 0, or -1 when any write to it failed (also 0 when
// none is open).
int close_model();
// Removes the file that open_model opened, when that was a regular file and
// the path still names it; devices and pipes given as output stay.
void remove_model();

// Ends the run during the parse (a syntax error after a division by zero:
// status 1; a fatal scanner error: status 2, after the scanner's message):
// closes and removes the partly written model, closes the input and exits.
[[noreturn]] void stop_run(int status);

#endif
