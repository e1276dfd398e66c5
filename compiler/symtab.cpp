// The resource symbol table and the lists of constants and address ranges.
#include "symtab.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "diagnostics.h"
#include "range_index.h"
#include "scanner.h"
#include "table_kit.h"
#include "vesk/vesk_assert.h"

namespace {

// What an entry owns beside the table's storage.
void free_entry(item_symbol* e) {
    // Only the index and the range chain live on the heap; the entry itself, its name and its
    // parameter record sit in the table's arena and go with arena_release.
    delete e->range_index;
    DeleteTableRange(e->ranges);
}

// A zeroed record of the table's storage, or null.
template <class T>
T* new_record(struct list* t) {
    T* r = arena_new<T>(t->storage);
    // Zeroing gives every field its empty value: null pointers, use 0, size 0, no ranges and no
    // index.
    if (r) std::memset(r, 0, sizeof(T));
    return r;
}

// A new entry of the name in front of the table. On failure the table is
// unchanged and the out-of-memory text is reported.
item_symbol* insert_entry(struct list* t, const char* name, bool with_params) {
    VESK_ASSERT("veskc", name != NULL);
    item_symbol* e = new_record<item_symbol>(t);
    if (e) {
        e->name = arena_copy(t->storage, name, std::strlen(name));
        if (with_params) {
            e->params = new_record<mem_param>(t);
            // A fresh record starts with use_size 1; InsertUseSizeInST later sets it to 0 for a
            // declaration without SIZE.
            if (e->params) e->params->use_size = 1;
        }
    }
    // What a failed entry took of the storage stays there until the table goes.
    if (!e || !e->name || (with_params && !e->params) || !table_insert(t, e)) {
        report_out_of_memory(TXT_NO_MEMORY_IDENT);
        return nullptr;
    }
    return e;
}

bool is_storage(int letter) { return letter == 'm' || letter == 'c' || letter == 'a'; }

// Keeps the smallest storage width as entries become storage.
void note_width(struct list* t, const item_symbol* e) {
    // While stale nothing is tracked, because FindMinSizeOfBits rebuilds the value from the whole
    // table. The first storage entry sets the minimum outright and later ones only lower it, so
    // widths 8, then 4, then 16 leave 4.
    if (t->min_width_stale || !is_storage(e->type)) return;
    if (!t->has_storage || e->size < t->min_width) t->min_width = e->size;
    t->has_storage = true;
}

void forget_widths(struct list* t) {
    t->min_width_stale = false;
    t->has_storage = false;
    t->min_width = 0;
}

bool takes_params(int letter) {
    // These five kinds get no parameter record, so every parameter operation skips their entries.
    return letter != 'p' && letter != 'r' && letter != 'y' && letter != 's' && letter != 'l';
}

// Whether one of the entry's ranges holds the value: through the entry's
// index, or by a walk while there is no memory for one.
bool ranges_hold(item_symbol* e, long long value) {
    // The index is built once and kept; InsertRangeInST drops it whenever the chain changes.
    if (!e->range_index) {
        try {
            e->range_index = new RangeIndex(e->ranges);
        } catch (const std::bad_alloc&) {
            // Bounds are inclusive: a range 10..20 holds both 10 and 20. Nothing is cached on this
            // path, so the next call tries to build the index again.
            for (const item_range* r = e->ranges; r; r = r->next)
                if (r->low <= value && value <= r->high) return true;
            return false;
        }
    }
    return e->range_index->holds(value);
}

item_range* copy_ranges(const item_range* from) {
    item_range* head = nullptr;
    // tail points at the link to fill next, so the copy keeps the source order in a single pass.
    item_range** tail = &head;
    for (; from; from = from->next) {
        item_range* r = static_cast<item_range*>(std::malloc(sizeof(item_range)));
        if (!r) {
            // The partial copy is freed and null returned, so the receiving entry ends up with no
            // ranges.
            DeleteTableRange(head);
            report_out_of_memory(TXT_NO_MEMORY_RANGE);
            return nullptr;
        }
        *r = {from->low, from->high, nullptr};
        *tail = r;
        tail = &r->next;
    }
    return head;
}

}  // namespace

void InitSymbolTable(struct list* t) {
    table_init(t);
    // The arena starts empty and nothing earlier is released, so this suits only fresh tables.
    t->storage = {};
    forget_widths(t);
}

void InsertInSymbolTable(struct list* t, const char* name, int letter) {
    check_list(t);
    item_symbol* e = insert_entry(t, name, takes_params(letter));
    if (!e) return;
    e->type = letter;
    note_width(t, e);
}

void InsertInSymbolTableConnect(struct list* t, const char* name, int line) {
    check_list(t);
    item_symbol* e = insert_entry(t, name, false);
    if (e) e->type = line;
}

item_symbol* LookUpInST(struct list* t, const char* name) {
    check_list(t);
    return table_newest(t, name);
}

void SetUseInSymbolTable(struct list* t, const char* name) {
    check_list(t);
    // Every entry of the name is marked, not just the newest, so ControlUseInST warns about none
    // of the duplicates.
    table_each_entry(t, name, [](item_symbol* e) {
        e->use = 1;
        return true;
    });
}

void InsertTypeInSymbolTable(struct list* t, const char* name, int letter, long long width) {
    check_list(t);
    table_each_entry(t, name, [&](item_symbol* e) {
        // A storage entry that changes may have been the smallest.
        if (is_storage(e->type)) t->min_width_stale = true;
        e->type = letter;
        e->size = width;
        note_width(t, e);
        return true;
    });
}

void InsertIndexSizeInST(struct list* t, long long value, long long selector) {
    check_list(t);
    if (!t->first) return;
    if (selector == 0)
        t->first->high_index_size = value;
    else
        t->first->low_index_size = value;
}

void DeleteSymbolTable(struct list* t) {
    // Entries are cleared before the arena is released, since free_entry reads fields that live in
    // it.
    table_clear(t, free_entry);
    arena_release(t->storage);
    forget_widths(t);
}

void InsertParametrInST(struct list* t, const char* name, long long value, int letter) {
    check_list(t);
    table_each_entry(t, name, [&](item_symbol* e) {
        // Entries without a parameter record are skipped, and returning true keeps the walk going.
        // An unknown letter changes nothing.
        if (!e->params) return true;
        switch (letter) {
            case 's':
                e->params->size = value;
                break;
            case 'b':
                e->params->blocksize = value;
                break;
            case 'u':
                e->params->subblocksize = value;
                break;
        }
        return true;
    });
}

void InsertImplParametrInST(struct list* t, const char* name, int letter) {
    check_list(t);
    table_each_entry(t, name, [&](item_symbol* e) {
        if (!e->params) return true;
        switch (letter) {
            case 'l':
                e->params->impl_latency = 1;
                break;
            case 'e':
                e->params->impl_endianess = 1;
                break;
            case 'n':
                e->params->impl_numways = 1;
                break;
            case 's':
                e->params->impl_linesize = 1;
                break;
            case 'r':
                e->params->impl_rplpolicy = 1;
                break;
            case 'a':
                e->params->impl_wapolicy = 1;
                break;
            case 'b':
                e->params->impl_wbpolicy = 1;
                break;
        }
        return true;
    });
}

void InsertUseSizeInST(struct list* t, const char* name) {
    check_list(t);
    table_each_entry(t, name, [](item_symbol* e) {
        if (e->params) e->params->use_size = 0;
        return true;
    });
}

int LookUpUseSizeInST(struct list* t, const char* name) {
    check_list(t);
    int result = -1;
    table_each_entry(t, name, [&](item_symbol* e) {
        if (!e->params) return true;
        // Returning false stops at the newest entry that has a record, so older duplicates are not
        // consulted.
        result = e->params->use_size;
        return false;
    });
    return result;
}

void ParamListlook(struct list* names, struct list* t, long long value, int letter) {
    check_paramlist(names);
    for (item_symbol* p = names->first; p; p = p->next) InsertParametrInST(t, p->name, value, letter);
}

char* ImplParamListlook(struct list* names, struct list* t, int letter) {
    check_paramlist(names);
    item_symbol* oldest = nullptr;
    for (item_symbol* p = names->first; p; p = p->next) {
        InsertImplParametrInST(t, p->name, letter);
        // The names list has its newest entry first, so the last one visited is the oldest, the
        // first name written in the declaration.
        oldest = p;
    }
    // strdup's copy comes from the C heap, so the caller releases it with free.
    return oldest ? strdup(oldest->name) : nullptr;
}

void SetUseSizeInST(struct list* names, struct list* t) {
    check_paramlist(names);
    for (item_symbol* p = names->first; p; p = p->next) InsertUseSizeInST(t, p->name);
}

void InsertRangeInST(struct list* t, item_range* chain, const char* name) {
    check_list(t);
    // Each entry owns its chain: the newest entry of the name takes this one,
    // any older entry of the same name gets a copy.
    bool taken = false;
    table_each_entry(t, name, [&](item_symbol* e) {
        item_range* mine = taken ? copy_ranges(chain) : chain;
        taken = true;
        // An entry that already holds this very chain must not free it, or it would keep a pointer
        // to freed memory.
        if (e->ranges != chain) DeleteTableRange(e->ranges);
        e->ranges = mine;
        // The old index described the old chain, so it is dropped and rebuilt by the next range
        // lookup.
        delete e->range_index;
        e->range_index = nullptr;
        return true;
    });
    // With no entry of the name, nobody owns the chain, so it is freed here.
    if (!taken) DeleteTableRange(chain);
}

int LookUpRangeInTable(struct list* t, const char* name, long long value) {
    check_list(t);
    int result = 0;
    table_each_entry(t, name, [&](item_symbol* e) {
        // An entry without ranges ends the walk with -1. An entry whose ranges miss the value lets
        // the walk go on to older entries. For a newest entry with 1..5 and an older one with no
        // ranges, value 3 gives 1 and value 9 gives -1.
        if (!e->ranges) {
            result = -1;
            return false;
        }
        if (ranges_hold(e, value)) {
            result = 1;
            return false;
        }
        return true;
    });
    return result;
}

long long FindMinSizeOfBits(struct list* t) {
    check_list(t);
    // A retype left the kept minimum unreliable, so it is rebuilt by noting every entry again from
    // scratch.
    if (t->min_width_stale) {
        forget_widths(t);
        for (item_symbol* e = t->first; e; e = e->next) note_width(t, e);
    }
    return t->has_storage ? t->min_width : 0;
}

void ConnectCacheListlook(struct list* targets, struct list* t, long long blocksize) {
    check_connectlist(targets);
    // In the connect list, type holds the CONNECT line, which is passed on as the value the
    // diagnostic reports.
    for (item_symbol* c = targets->first; c; c = c->next) ControlConnectCache(t, c->name, c->type, blocksize);
}

void ControlConnectCache(struct list* t, const char* name, int value, long long blocksize) {
    check_list(t);
    table_each_entry(t, name, [&](item_symbol* e) {
        // Entries without a parameter record are not checked. Each mismatching entry reports once,
        // at the scanner's current line.
        if (e->params && e->params->blocksize != blocksize) diag_value(58, yylineno, value);
        return true;
    });
}

void ControlUseInST(struct list* t, int warn) {
    check_list(t);
    if (warn != 1) return;
    for (item_symbol* e = t->first; e; e = e->next) {
        // Used entries print nothing. For an unused entry, its kind decides whether there is a
        // format at all, and the name fills it.
        const char* format = e->use ? nullptr : unused_resource_format(e->type);
        if (format) std::fprintf(stderr, format, e->name);
    }
}

void InitListConst(struct list_const* t) { table_init(t); }

void InsertInTableConst(struct list_const* t, long long value) {
    check_list(t);
    item_const* c = static_cast<item_const*>(std::malloc(sizeof(item_const)));
    if (c) c->value = value;
    // Freeing a null record does nothing, so this one branch covers both a failed allocation and a
    // failed insertion.
    if (!c || !table_insert(t, c)) {
        std::free(c);
        report_out_of_memory(TXT_NO_MEMORY_CONST);
    }
}

item_const* LookUpInTableConst(struct list_const* t, long long value) {
    check_list(t);
    return table_newest(t, value);
}

void DeleteTableConst(struct list_const* t) {
    check_list(t);
    // The records came from malloc, so each is released with free.
    table_clear(t, [](item_const* c) { std::free(c); });
}

// Only first is reset; a chain held before is left to whoever took it.
void InitListRange(struct list_range* t) { t->first = nullptr; }

void InsertInTableRange(struct list_range* t, long long low, long long high) {
    check_list(t);
    item_range* r = static_cast<item_range*>(std::malloc(sizeof(item_range)));
    if (!r) {
        report_out_of_memory(TXT_NO_MEMORY_RANGE);
        return;
    }
    *r = {low, high, t->first};
    t->first = r;
}

void DeleteTableRange(item_range* first) {
    while (first) {
        // next is read before the node is freed, since the freed node can no longer be read.
        item_range* next = first->next;
        std::free(first);
        first = next;
    }
}
