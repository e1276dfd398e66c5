#ifndef VESKC_SESSION_H
#define VESKC_SESSION_H
// One compilation in this process, from the reset of the compiler's state to
// the freeing of its tables, tree and scanner buffers. Everything that runs
// the compiler (veskc itself, the benchmark, the fuzz target, the in-process
// tests) does so through these calls; nothing else resets the state or starts
// the scanner. One session at a time.
#include <cstdio>

struct session_options {
    int warning = 0;                 // 1: the warning option, the warnings are printed
    bool stop_ends_process = false;  // a stop during the parse ends the process (veskc) or the parse
};

// Starts a compilation: resets the compile state (init), takes the options,
// and starts the scanner on the open input from its start, at line 1 (it
// measures the input through the handle). The input stays the caller's.
void session_begin(FILE* input, const session_options& options);

// Parses the whole input (yyparse); the result as yyparse gives it.
int session_parse();

// The phases after an error-free parse: the final checks, the "is not used"
// passes and the model written to the open stream `model` (the writer's fw
// while it writes), in this order. A final check that fails does not stop
// the ones after it; `errors` tells.
void session_finish(FILE* model);

// Ends the compilation: frees every table, the tree, the most recent
// identifier and the scanner's buffers. The input and the model stay open.
void session_end();

// A whole compilation: begin, parse, finish when the parse reported no error,
// end. Returns `errors`: 0 when the model was written and no check failed.
int session_compile(FILE* input, FILE* model, const session_options& options);

#endif
