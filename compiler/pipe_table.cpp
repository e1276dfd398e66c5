// The table of declared pipelines and its hash index. Like the resource
// table it is a list with new entries in front; the index answers what a walk
// from the front would, without the walk.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "diagnostics.h"
#include "name_index.h"
#include "symtab.h"
#include "vesk_assert.h"

// The newest entry of each name; older entries of the name follow it through
// their `same_name` links. The index keys on the name of the oldest entry,
// which lives as long as the index.
struct pipe_index : NameIndex {};

namespace {

void free_entry(item_id_pipe* e) {
    std::free(e->name);
    std::free(e->states);
    std::free(e->registers);
    std::free(e);
}

// Whether the ';'-terminated pieces of text hold piece as a whole one.
bool has_piece(const char* text, const char* piece) {
    std::string_view wanted(piece);
    for (const char* p = text; *p;) {
        const char* end = std::strchr(p, ';');
        size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (length > 0 && std::string_view(p, length) == wanted) return true;
        if (!end) break;
        p = end + 1;
    }
    return false;
}

char* copy_or_null(const char* text) { return text ? strdup(text) : nullptr; }

}  // namespace

void InitListIdPipe(struct list_id_pipe* t) {
    t->first = nullptr;
    t->index = nullptr;
    t->unfilled = 0;
}

void InsertInListIdPipe(struct list_id_pipe* t, const char* name) {
    VESK_ASSERT("veskc", t != NULL);
    VESK_ASSERT("veskc", name != NULL);
    item_id_pipe* e = static_cast<item_id_pipe*>(std::calloc(1, sizeof(item_id_pipe)));
    if (e) e->name = strdup(name);
    if (!e || !e->name) {
        if (e) free_entry(e);
        report_out_of_memory(TXT_NO_MEMORY_PIPE);
        return;
    }
    try {
        if (!t->index) t->index = new pipe_index;
        e->same_name = static_cast<item_id_pipe*>(t->index->put(e->name, e));
    } catch (const std::bad_alloc&) {
        free_entry(e);
        report_out_of_memory(TXT_NO_MEMORY_PIPE);
        return;
    }
    e->next = t->first;
    t->first = e;
    t->unfilled += 1;
}

// The unfilled entries are counted, so the walk ends with the last of them
// instead of running over every pipeline declared before.
void InsertStateList(struct list_id_pipe* t, const char* states, const char* registers) {
    VESK_ASSERT("veskc", t != NULL);
    for (item_id_pipe* e = t->first; e && t->unfilled > 0; e = e->next) {
        if (e->filled == 1) continue;
        e->states = copy_or_null(states);
        e->registers = copy_or_null(registers);
        if ((states && !e->states) || (registers && !e->registers)) report_out_of_memory(TXT_NO_MEMORY_PIPE);
        e->filled = 1;
        t->unfilled -= 1;
    }
}

item_id_pipe* LookUpInPipeList(struct list_id_pipe* t, const char* name) {
    VESK_ASSERT("veskc", t != NULL);
    return t->index ? static_cast<item_id_pipe*>(t->index->find(name)) : nullptr;
}

item_id_pipe* LookUpInStateList(struct list_id_pipe* t, const char* pipeline, const char* state) {
    VESK_ASSERT("veskc", t != NULL);
    if (!state) return nullptr;
    for (item_id_pipe* e = LookUpInPipeList(t, pipeline); e; e = e->same_name)
        if (e->states && has_piece(e->states, state)) return e;
    return nullptr;
}

void DeleteListIdPipe(struct list_id_pipe* t) {
    delete t->index;
    t->index = nullptr;
    t->unfilled = 0;
    while (item_id_pipe* e = t->first) {
        t->first = e->next;
        free_entry(e);
    }
}
