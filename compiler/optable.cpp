// The operation table.
#include "optable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "diagnostics.h"
#include "table_kit.h"
#include "vesk/vesk_assert.h"

namespace {

// The flag of a section letter, or null for an unknown letter.
int* section_flag(item_operation* e, int section) {
    // Maps a section letter to its flag field, so 'r' gives &e->codingroot. Null lets the setter
    // ignore the letter and the lookup return -1.
    switch (section) {
        case 'e':
            return &e->expression;
        case 'c':
            return &e->coding;
        case 'a':
            return &e->assembler;
        case 'r':
            return &e->codingroot;
        case 't':
            return &e->activation;
        default:
            return nullptr;
    }
}

// Frees both owned copies, then the entry. instance_id may be null for entries made without an
// instance, and freeing null does nothing.
void free_entry(item_operation* e) {
    std::free(e->name);
    std::free(e->instance_id);
    std::free(e);
}

}  // namespace

void InitListOperation(list_operation* t) { table_init(t); }

void InsertInListOperation(list_operation* t, const char* name, int type, const char* instance) {
    check_list(t);
    VESK_ASSERT("veskc", name != NULL);
    // calloc zeroes use, every section flag, next and same_name, so a new entry starts unused with
    // no section kinds.
    item_operation* e = static_cast<item_operation*>(std::calloc(1, sizeof(item_operation)));
    if (e) {
        e->name = strdup(name);
        e->instance_id = instance ? strdup(instance) : nullptr;
        e->type = type;
    }
    // A failure at any step (the entry, either copy, or the table insertion) frees what was
    // already made before reporting. The instance copy is checked only when an instance was given.
    if (!e || !e->name || (instance && !e->instance_id) || !table_insert(t, e)) {
        if (e) free_entry(e);
        report_out_of_memory(TXT_NO_MEMORY_IDENT);
    }
}

void SetSectionInListOperation(list_operation* t, const char* name, int section) {
    check_list(t);
    // Every entry of the name is reached, older duplicates included, so each one gets the flag,
    // not only the newest.
    table_each_entry(t, name, [&](item_operation* e) {
        if (int* flag = section_flag(e, section)) *flag = 1;
        return true;
    });
}

void SetUseInListOperation(list_operation* t, const char* name) {
    check_list(t);
    table_each_entry(t, name, [](item_operation* e) {
        e->use = 1;
        return true;
    });
}

item_operation* LookUpInListOperation(list_operation* t, const char* name) {
    check_list(t);
    return table_newest(t, name);
}

int LookUpTypeOperation(list_operation* t, const char* name) {
    check_list(t);
    // Like the other lookups, only the newest entry of a duplicated name answers. An absent name
    // gives type 0, the same as an instance or alias.
    item_operation* e = table_newest(t, name);
    return e ? e->type : 0;
}

char* LookUpInstanceIdOperation(list_operation* t, const char* name) {
    check_list(t);
    item_operation* e = table_newest(t, name);
    return e ? e->instance_id : nullptr;
}

int LookUpSectionOperation(list_operation* t, const char* name, int section) {
    check_list(t);
    item_operation* e = table_newest(t, name);
    int* flag = e ? section_flag(e, section) : nullptr;
    // -1 tells a missing name or an unknown letter apart from a flag that is simply unset (0).
    return flag ? *flag : -1;
}

void DeleteListOperation(list_operation* t) { table_clear(t, free_entry); }

void ControlUseInOperationList(list_operation* t, int warn, const char* operation) {
    check_list(t);
    // Any warn value other than 1 skips the whole pass.
    if (warn != 1) return;
    for (item_operation* e = t->first; e; e = e->next) {
        // Walking from first reports the newest entries first. unused_operation_format picks the
        // message by type, and a null format leaves that entry unreported. A null operation is
        // printed as an empty text.
        const char* format = e->use ? nullptr : unused_operation_format(e->type);
        if (format) std::fprintf(stderr, format, e->name, operation ? operation : "");
    }
}
