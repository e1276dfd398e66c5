// The two pipeline tables. The table of declared pipelines is built with the
// table kit; the state texts are a plain list, written front to back.
#include "pipe_table.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "diagnostics.h"
#include "table_kit.h"
#include "vesk/vesk_assert.h"

namespace {

// Deletes the index before freeing state_names, since the index's keys are pointers into that
// copy. Both fields are nulled, so a later free_entry or a second call frees nothing twice.
void free_state_index(item_id_pipe* e) {
    delete e->state_index;
    e->state_index = nullptr;
    std::free(e->state_names);
    e->state_names = nullptr;
}

// Used both by table_clear and by a failed insert. The entry comes from calloc, so any text never
// set is null and std::free passes over it.
void free_entry(item_id_pipe* e) {
    free_state_index(e);
    std::free(e->name);
    std::free(e->states);
    std::free(e->registers);
    std::free(e);
}

// The index of the ';'-terminated pieces of the entry's states text; false
// when memory runs out (the entry then has none).
bool index_states(item_id_pipe* e) {
    // The pieces are cut in this copy, so the states text keeps its ';' separators.
    e->state_names = strdup(e->states);
    if (!e->state_names) return false;
    try {
        // An item and its key are the same pointer: a NUL-ended piece of state_names.
        e->state_index = new NameIndex([](const void* name) { return static_cast<const char*>(name); });
        // For "a;;b;" each ';' becomes a NUL, the empty piece between the two ';' is skipped, and
        // "a" and "b" are put. The walk stops on the NUL left after the last ';'.
        for (char* p = e->state_names; *p;) {
            char* end = std::strchr(p, ';');
            if (end) *end = '\0';
            if (*p) e->state_index->put(p, p);
            if (!end) break;
            p = end + 1;
        }
    } catch (const std::bad_alloc&) {
        // The entry keeps its states text but has no index, so LookUpInStateList never matches it.
        free_state_index(e);
        return false;
    }
    return true;
}

// A null text stays null rather than becoming empty, and the callers tell a missing copy from a
// failed one by that.
char* copy_or_null(const char* text) { return text ? strdup(text) : nullptr; }

void free_state_text(item_pipe* e) {
    std::free(e->name);
    std::free(e->text);
    std::free(e);
}

}  // namespace

void InitListIdPipe(struct list_id_pipe* t) {
    table_init(t);
    t->unfilled = 0;
}

void InsertInListIdPipe(struct list_id_pipe* t, const char* name) {
    VESK_ASSERT("veskc", t != NULL);
    VESK_ASSERT("veskc", name != NULL);
    // calloc leaves filled at 0 and every pointer null, which InsertStateList and free_entry rely
    // on.
    item_id_pipe* e = static_cast<item_id_pipe*>(std::calloc(1, sizeof(item_id_pipe)));
    if (e) e->name = strdup(name);
    // An entry that table_insert refused is not in the table, so it is freed here and unfilled is
    // not raised.
    if (!e || !e->name || !table_insert(t, e)) {
        if (e) free_entry(e);
        report_out_of_memory(TXT_NO_MEMORY_PIPE);
        return;
    }
    t->unfilled += 1;
}

// The unfilled entries are counted, so the walk ends with the last of them
// instead of running over every pipeline declared before.
void InsertStateList(struct list_id_pipe* t, const char* states, const char* registers) {
    VESK_ASSERT("veskc", t != NULL);
    // New entries go in front, so the unfilled ones come first. After p0 is filled, a declaration
    // of p1 and p2 gives unfilled 2: the walk fills p2, then p1, and ends before p0.
    for (item_id_pipe* e = t->first; e && t->unfilled > 0; e = e->next) {
        if (e->filled == 1) continue;
        e->states = copy_or_null(states);
        e->registers = copy_or_null(registers);
        // Even when a copy or the index fails, the entry is marked filled and counted off, so the
        // walk still ends. The report sets errors.
        if ((states && !e->states) || (registers && !e->registers) || (e->states && !index_states(e)))
            report_out_of_memory(TXT_NO_MEMORY_PIPE);
        e->filled = 1;
        t->unfilled -= 1;
    }
}

item_id_pipe* LookUpInPipeList(struct list_id_pipe* t, const char* name) {
    VESK_ASSERT("veskc", t != NULL);
    return table_newest(t, name);
}

item_id_pipe* LookUpInStateList(struct list_id_pipe* t, const char* pipeline, const char* state) {
    VESK_ASSERT("veskc", t != NULL);
    if (!state) return nullptr;
    // Goes from the newest entry of the name to older ones through same_name.
    for (item_id_pipe* e = LookUpInPipeList(t, pipeline); e; e = e->same_name)
        if (e->state_index && e->state_index->find(state)) return e;
    return nullptr;
}

void DeleteListIdPipe(struct list_id_pipe* t) {
    table_clear(t, free_entry);
    t->unfilled = 0;
}

void InitListPipe(struct list_pipe* t) { t->first = nullptr; }

void InsertInListPipe(struct list_pipe* t, const char* name, const char* text) {
    VESK_ASSERT("veskc", t != nullptr);
    item_pipe* e = static_cast<item_pipe*>(std::calloc(1, sizeof(item_pipe)));
    if (e) {
        e->name = copy_or_null(name);
        e->text = copy_or_null(text);
    }
    if (!e || (name && !e->name) || (text && !e->text)) {
        if (e) free_state_text(e);
        report_out_of_memory(TXT_NO_MEMORY_PIPE);
        return;
    }
    // Pushing in front means LookUpInLP finds the newest entry of a name. writePipe writes in the
    // reverse order of insertion.
    e->next = t->first;
    t->first = e;
}

item_pipe* LookUpInLP(struct list_pipe* t, const char* name) {
    check_list(t);
    for (item_pipe* p = t->first; p; p = p->next)
        if (p->name && name && std::strcmp(p->name, name) == 0) return p;
    return nullptr;
}

void DeleteListPipe(struct list_pipe* t) {
    // Each entry is unlinked before it is freed, so the list is empty at the end.
    while (item_pipe* p = t->first) {
        t->first = p->next;
        free_state_text(p);
    }
}

void writePipe(struct list_pipe* t, void (*out)(const char* text)) {
    check_list(t);
    for (item_pipe* p = t->first; p; p = p->next)
        if (p->name && p->text) out(p->text);
}
