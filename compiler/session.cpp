// The one compile session.
#include "session.h"

#include "grammar.h"
#include "memory_maps.h"
#include "operations.h"
#include "optable.h"
#include "registers.h"
#include "scanner.h"
#include "state.h"
#include "symtab.h"
#include "tokens.h"
#include "tree.h"
#include "writer/writer.h"

void session_begin(FILE* input, const session_options& options) {
    init();
    _warning = options.warning;
    stop_ends_process = options.stop_ends_process;
    yyin = input;
    scanInit("");
}

int session_parse() { return yyparse(); }

void session_finish(FILE* model) {
    control_pc();
    control_default();
    control_main_reset();
    control_ram_map();
    ControlUseInST(&list, _warning);
    ControlUseInOperationList(&operationlist, _warning, nullptr);
    // The writer writes fw: the stream given, which is the file that the run
    // opened when veskc runs, and the caller's own stream in process.
    FILE* opened = fw;
    fw = model;
    generate_xml();
    fw = opened;
}

void session_end() {
    free_tables();
    delete_tree();
    forget_instance_id();
    scanClean();
}

int session_compile(FILE* input, FILE* model, const session_options& options) {
    session_begin(input, options);
    session_parse();
    if (errors == 0) session_finish(model);
    session_end();
    return errors;
}
