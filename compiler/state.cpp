// The compiler's globals and their reset, made from the lists in state.h.
#include "state.h"

#include "decoder_sections.h"
#include "pipelines.h"

// The lists expand here into definitions. Being static, every global starts at zero before init
// runs.
#define VESKC_DEFINE_VALUE(type, name) type name;
#define VESKC_DEFINE_TABLE(type, name, initialiser) type name;
VESKC_COMPILE_STATE(VESKC_DEFINE_VALUE, VESKC_DEFINE_TABLE)
VESKC_SCANNER_STATE(VESKC_DEFINE_VALUE)
VESKC_RUN_STATE(VESKC_DEFINE_VALUE)

#define VESKC_RESET_VALUE(type, name) name = {};
#define VESKC_RESET_TABLE(type, name, initialiser) initialiser(&name);

void init() { VESKC_COMPILE_STATE(VESKC_RESET_VALUE, VESKC_RESET_TABLE) }

// Kept apart from init, because the scanner state is reset by scanInit, not by a session's compile
// reset.
void reset_scanner_state() { VESKC_SCANNER_STATE(VESKC_RESET_VALUE) }

void delete_table() {
    DeleteSymbolTable(&list);
    DeleteTableConst(&page_list);
}

void free_tables() {
    DeleteListIdPipe(&pipe_id_list);
    DeleteListOperation(&operationlist);
    delete_table();
    DeleteListOperation(&aliaslist);
    DeleteListOperation(&listleft);
    DeleteListOperation(&listright);
    DeleteSymbolTable(&paramlist);
    DeleteSymbolTable(&connectlist);
    DeleteSymbolTable(&statelist);
    case_scopes_free();
    DeleteTableConst(&case_list);
    // DeleteTableRange takes only the chain's head, so the list is made empty again afterwards.
    DeleteTableRange(range_list.first);
    InitListRange(&range_list);
    DeleteListPipe(&pipeline_list);
    // Frees the name texts that a declaration cut short by a syntax error left behind.
    pipeline_names_free();
}
