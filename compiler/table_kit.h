#ifndef VESKC_TABLE_KIT_H
#define VESKC_TABLE_KIT_H
// The kit that the compiler's tables are built with: the name tables (the
// resource table and its short-lived kin, the operation tables, the pipeline
// table) and the constant lists (the pages of a map, the case values of a
// SWITCH), which are looked up by value.
//
// A table is a singly linked list with new entries in front, so a walk from
// the front meets the newest entry first. Beside the list, a hash index maps
// each key to its newest entry, and every entry links the older entry of its
// key that it replaced: "the newest entry of a key" and "every entry of a
// key" then cost what they find, not the length of the table, and what they
// answer is what a walk from the front would.
//
// A table is a struct with `first` (the list) and `index` (a NameIndex* or a
// ValueIndex*, made on the first insertion); an entry is a struct with `next`
// and either `name` (text that lives as long as the entry) and `same_name`,
// or `value` and `same_value`.
#include <new>
#include <type_traits>

#include "key_index.h"

// The key of an entry and its link to the older entry of that key.
template <class Entry>
auto table_key(const Entry* e) -> decltype(e->name) {
    return e->name;
}
template <class Entry>
auto table_key(const Entry* e) -> decltype(e->value) {
    return e->value;
}
template <class Entry>
auto table_older(Entry* e) -> decltype((e->same_name)) {
    return e->same_name;
}
template <class Entry>
auto table_older(Entry* e) -> decltype((e->same_value)) {
    return e->same_value;
}

// Makes the table empty without freeing anything (a fresh table).
template <class Table>
void table_init(Table* t) {
    t->first = nullptr;
    t->index = nullptr;
}

// Links the entry in front of the table as the newest of its key. False
// when memory for the index runs out: the table is then as it was and the
// entry still the caller's.
template <class Table, class Entry>
bool table_insert(Table* t, Entry* e) {
    try {
        using Index = std::remove_pointer_t<decltype(t->index)>;
        if (!t->index)
            t->index = new Index([](const void* entry) ->
                                 typename Index::key_type { return table_key(static_cast<const Entry*>(entry)); });
        table_older(e) = static_cast<Entry*>(t->index->put(table_key(e), e));
    } catch (const std::bad_alloc&) {
        return false;
    }
    e->next = t->first;
    t->first = e;
    return true;
}

// The newest entry of the key, or null (also for a null name).
template <class Table, class Key>
auto table_newest(Table* t, Key key) -> decltype(t->first) {
    return t->index ? static_cast<decltype(t->first)>(t->index->find(key)) : nullptr;
}

// Calls f on every entry of the key, newest first, while f returns true.
template <class Table, class Key, class F>
void table_each_entry(Table* t, Key key, F f) {
    for (auto e = table_newest(t, key); e; e = table_older(e))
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
