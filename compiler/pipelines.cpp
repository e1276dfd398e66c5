// Checks and tables of PIPELINE declarations.
#include "pipelines.h"

#include <cstring>

#include "diagnostics.h"
#include "pipe_table.h"
#include "scanner.h"
#include "state.h"
#include "symtab.h"
#include "text_buffer.h"

namespace {

// The first room of a name text; it doubles whenever a name does not fit,
// so that a declaration of any size is collected in linear time.
constexpr size_t NAME_TEXT_START = 64;

// Starts one of the declaration's name texts empty.
void start(char*& text, text_room& room) {
    text_release(text, room);
    if (!text_reserve(text, room, 0, NAME_TEXT_START)) report_out_of_memory(TXT_NO_MEMORY_NAMES);
}

// Appends the name and ';'. A text that could not be had stays as it was;
// the out-of-memory report has set the error flag, so no model is written.
void collect(char*& text, text_room& room, const char* name) {
    if (!text) return;
    size_t n = std::strlen(name);
    if (!text_reserve(text, room, n + 1, NAME_TEXT_START)) {
        report_out_of_memory(TXT_NO_MEMORY_NAMES);
        return;
    }
    text_append(text, room, name, n);
    text_append(text, room, ";", 1);
}

}  // namespace

char* declare_pipeline(char* name) {
    if (LookUpInST(&list, name)) {
        diag_name(3, yylineno, name);
        duplicite_id_pipe = 1;
    } else {
        InsertInSymbolTable(&list, name, 'p');
        InsertInListIdPipe(&pipe_id_list, name);
    }
    return name;
}

void pipeline_names_begin() {
    start(pipeStateBuff, pipe_state_room);
    start(pipeRegBuff, pipe_reg_room);
}

char* declare_pipeline_state(char* name) {
    if (LookUpInST(&statelist, name)) {
        diag_name(66, yylineno, name);
        duplicite_state_pipe = 1;
    } else {
        InsertInSymbolTable(&statelist, name, 's');
    }
    collect(pipeStateBuff, pipe_state_room, name);
    return name;
}

char* pipeline_latch(char* name) {
    collect(pipeRegBuff, pipe_reg_room, name);
    return name;
}

void pipeline_register_used(const char* name) {
    item_symbol* e = LookUpInST(&list, name);
    if (!e) {
        diag_name(31, yylineno, name);
        return;
    }
    SetUseInSymbolTable(&list, name);
    if (e->type != 'r') diag_name(44, yylineno, name);
}

void pipeline_end() {
    InsertStateList(&pipe_id_list, pipeStateBuff, pipeRegBuff);
    pipeline_names_free();
    DeleteSymbolTable(&statelist);
}

void pipeline_names_free() {
    text_release(pipeStateBuff, pipe_state_room);
    text_release(pipeRegBuff, pipe_reg_room);
}
