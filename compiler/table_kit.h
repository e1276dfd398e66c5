#ifndef VESKC_TABLE_KIT_H
#define VESKC_TABLE_KIT_H
// The kit that the compiler's name tables are built with (the resource table
// and its short-lived kin, the operation tables, the pipeline table).
//
// A table is a singly linked list with new entries in front, so a walk from
// the front meets the newest entry first. Beside the list, a hash index maps
// each name to its newest entry, and every entry links the older entry of its
// name that it replaced: "the newest entry of a name" and "every entry of a
// name" then cost what they find, not the length of the table, and what they
// answer is what a walk from the front would.
//
// A table is a struct with `first` (the list) and `index` (a NameIndex*, made
// on the first insertion); an entry is a struct with `name` (text that lives
// as long as the entry), `next` and `same_name`.
#include <new>

#include "name_index.h"

// Makes the table empty without freeing anything (a fresh table).
template <class Table>
void table_init(Table* t) {
    t->first = nullptr;
    t->index = nullptr;
}

// Links the entry in front of the table as the newest of its name. False
// when memory for the index runs out: the table is then as it was and the
// entry still the caller's.
template <class Table, class Entry>
bool table_insert(Table* t, Entry* e) {
    try {
        if (!t->index) t->index = new NameIndex;
        e->same_name = static_cast<Entry*>(t->index->put(e->name, e));
    } catch (const std::bad_alloc&) {
        return false;
    }
    e->next = t->first;
    t->first = e;
    return true;
}

// The newest entry of the name, or null (also for a null name).
template <class Table>
auto table_newest(Table* t, const char* name) -> decltype(t->first) {
    return t->index ? static_cast<decltype(t->first)>(t->index->find(name)) : nullptr;
}

// Calls f on every entry of the name, newest first, while f returns true.
template <class Table, class F>
void table_each_entry(Table* t, const char* name, F f) {
    for (auto e = table_newest(t, name); e; e = e->same_name)
        if (!f(e)) return;
}

// Frees the index and every entry (through free_entry) and leaves the table empty.
template <class Table, class Free>
void table_clear(Table* t, Free free_entry) {
    delete t->index;
    t->index = nullptr;
    while (auto e = t->first) {
        t->first = e->next;
        free_entry(e);
    }
}

// The null checks of the table operations, with the texts they have always
// reported: "list != NULL", "paramlist != NULL", "connectlist != NULL", after
// the parameters of the operations as their Parts name them.
void check_list(const void*);
void check_paramlist(const void*);
void check_connectlist(const void*);

#endif
