// Checks and tables of PIPELINE declarations.
#include "pipelines.h"

#include <cstdlib>
#include <cstring>

#include "diagnostics.h"
#include "pipe_table.h"
#include "scanner.h"
#include "state.h"
#include "symtab.h"

namespace {

// The first room of a name text; it doubles whenever a name does not fit,
// so that a declaration of any size is collected in linear time.
constexpr size_t NAME_TEXT_START = 64;

// One of the two ';'-terminated name texts of the declaration being parsed:
// the text itself is the global (pipeStateBuff, pipeRegBuff), its length and
// room are kept here.
struct name_text {
    char*& text;
    size_t length;
    size_t capacity;
};

name_text states{pipeStateBuff, 0, 0};
name_text latches{pipeRegBuff, 0, 0};

void release(name_text& t) {
    std::free(t.text);
    t.text = nullptr;
    t.length = t.capacity = 0;
}

void start(name_text& t) {
    release(t);
    t.text = static_cast<char*>(std::malloc(NAME_TEXT_START));
    if (!t.text) {
        report_out_of_memory(TXT_NO_MEMORY_NAMES);
        return;
    }
    t.text[0] = '\0';
    t.capacity = NAME_TEXT_START;
}

// Appends the name and ';'. A text that could not be had stays as it was;
// the out-of-memory report has set the error flag, so no model is written.
void collect(name_text& t, const char* name) {
    if (!t.text) return;
    size_t n = std::strlen(name);
    size_t needed = t.length + n + 2;
    if (needed > t.capacity) {
        size_t capacity = t.capacity;
        while (capacity < needed) capacity *= 2;
        char* grown = static_cast<char*>(std::realloc(t.text, capacity));
        if (!grown) {
            report_out_of_memory(TXT_NO_MEMORY_NAMES);
            return;
        }
        t.text = grown;
        t.capacity = capacity;
    }
    std::memcpy(t.text + t.length, name, n);
    t.text[t.length + n] = ';';
    t.text[t.length + n + 1] = '\0';
    t.length += n + 1;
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
    start(states);
    start(latches);
}

char* declare_pipeline_state(char* name) {
    if (LookUpInST(&statelist, name)) {
        diag_name(66, yylineno, name);
        duplicite_state_pipe = 1;
    } else {
        InsertInSymbolTable(&statelist, name, 's');
    }
    collect(states, name);
    return name;
}

char* pipeline_latch(char* name) {
    collect(latches, name);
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
    release(states);
    release(latches);
}
