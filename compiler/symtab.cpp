// The resource symbol table, its hash index, and the lists of constants,
// address ranges and pipeline state texts.
#include "symtab.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "diagnostics.h"
#include "name_index.h"
#include "scanner.h"
#include "state.h"
#include "vesk_assert.h"

// The newest entry of each name; older entries of the name follow it through
// their `same_name` links. The index keys on the name of the oldest entry,
// which lives as long as the index.
struct symbol_index : NameIndex {};

namespace {

item_symbol* newest_of(struct list* list, const char* name) {
    return list->index ? static_cast<item_symbol*>(list->index->find(name)) : nullptr;
}

// Calls f on every entry of the name, newest first, while f returns true.
template <class F>
void each_entry(struct list* list, const char* name, F f) {
    for (item_symbol* e = newest_of(list, name); e; e = e->same_name)
        if (!f(e)) return;
}

void free_entry(item_symbol* e) {
    DeleteTableRange(e->ranges);
    std::free(e->params);
    std::free(e);  // the name lives in the same block
}

// Links a new entry of the name in front of the table and into the index. On
// failure the table is unchanged and the out-of-memory text is reported.
item_symbol* insert_entry(struct list* list, const char* name, bool with_params) {
    VESK_ASSERT("veskc", name != NULL);
    // The copy of the name follows the entry in one block: one allocation
    // fewer per resource, and the name is at hand when the entry is.
    size_t length = std::strlen(name) + 1;
    item_symbol* e = static_cast<item_symbol*>(std::calloc(1, sizeof(item_symbol) + length));
    if (e) {
        e->name = reinterpret_cast<char*>(e + 1);
        std::memcpy(e->name, name, length);
        if (with_params) {
            e->params = static_cast<mem_param*>(std::calloc(1, sizeof(mem_param)));
            if (e->params) e->params->use_size = 1;
        }
    }
    if (!e || (with_params && !e->params)) {
        if (e) free_entry(e);
        report_out_of_memory(TXT_NO_MEMORY_IDENT);
        return nullptr;
    }
    try {
        if (!list->index) list->index = new symbol_index;
        e->same_name = static_cast<item_symbol*>(list->index->put(e->name, e));
    } catch (const std::bad_alloc&) {
        free_entry(e);
        report_out_of_memory(TXT_NO_MEMORY_IDENT);
        return nullptr;
    }
    e->next = list->first;
    list->first = e;
    return e;
}

bool takes_params(int letter) {
    return letter != 'p' && letter != 'r' && letter != 'y' && letter != 's' && letter != 'l';
}

item_range* copy_ranges(const item_range* from) {
    item_range* head = nullptr;
    item_range** tail = &head;
    for (; from; from = from->next) {
        item_range* r = static_cast<item_range*>(std::malloc(sizeof(item_range)));
        if (!r) {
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

void InitSymbolTable(struct list* list) {
    list->first = nullptr;
    list->index = nullptr;
}

void InsertInSymbolTable(struct list* list, const char* name, int letter) {
    VESK_ASSERT("veskc", list != NULL);
    item_symbol* e = insert_entry(list, name, takes_params(letter));
    if (e) e->type = letter;
}

void InsertInSymbolTableConnect(struct list* list, const char* name, int line) {
    VESK_ASSERT("veskc", list != NULL);
    item_symbol* e = insert_entry(list, name, false);
    if (e) e->type = line;
}

item_symbol* LookUpInST(struct list* list, const char* name) {
    VESK_ASSERT("veskc", list != NULL);
    return newest_of(list, name);
}

void SetUseInSymbolTable(struct list* list, const char* name) {
    VESK_ASSERT("veskc", list != NULL);
    each_entry(list, name, [](item_symbol* e) {
        e->use = 1;
        return true;
    });
}

void InsertTypeInSymbolTable(struct list* list, const char* name, int letter, long long width) {
    VESK_ASSERT("veskc", list != NULL);
    each_entry(list, name, [&](item_symbol* e) {
        e->type = letter;
        e->size = width;
        return true;
    });
}

void InsertIndexSizeInST(struct list* list, long long value, long long selector) {
    VESK_ASSERT("veskc", list != NULL);
    if (!list->first) return;
    if (selector == 0)
        list->first->high_index_size = value;
    else
        list->first->low_index_size = value;
}

void DeleteSymbolTable(struct list* list) {
    delete list->index;
    list->index = nullptr;
    while (item_symbol* e = list->first) {
        list->first = e->next;
        free_entry(e);
    }
}

void InsertParametrInST(struct list* list, const char* name, long long value, int letter) {
    VESK_ASSERT("veskc", list != NULL);
    each_entry(list, name, [&](item_symbol* e) {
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

void InsertImplParametrInST(struct list* list, const char* name, int letter) {
    VESK_ASSERT("veskc", list != NULL);
    each_entry(list, name, [&](item_symbol* e) {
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

void InsertUseSizeInST(struct list* list, const char* name) {
    VESK_ASSERT("veskc", list != NULL);
    each_entry(list, name, [](item_symbol* e) {
        if (e->params) e->params->use_size = 0;
        return true;
    });
}

int LookUpUseSizeInST(struct list* list, const char* name) {
    VESK_ASSERT("veskc", list != NULL);
    int result = -1;
    each_entry(list, name, [&](item_symbol* e) {
        if (!e->params) return true;
        result = e->params->use_size;
        return false;
    });
    return result;
}

void ParamListlook(struct list* paramlist, struct list* list, long long value, int letter) {
    VESK_ASSERT("veskc", paramlist != NULL);
    for (item_symbol* p = paramlist->first; p; p = p->next) InsertParametrInST(list, p->name, value, letter);
}

char* ImplParamListlook(struct list* paramlist, struct list* list, int letter) {
    VESK_ASSERT("veskc", paramlist != NULL);
    item_symbol* oldest = nullptr;
    for (item_symbol* p = paramlist->first; p; p = p->next) {
        InsertImplParametrInST(list, p->name, letter);
        oldest = p;
    }
    return oldest ? strdup(oldest->name) : nullptr;
}

void SetUseSizeInST(struct list* paramlist, struct list* list) {
    VESK_ASSERT("veskc", paramlist != NULL);
    for (item_symbol* p = paramlist->first; p; p = p->next) InsertUseSizeInST(list, p->name);
}

void InsertRangeInST(struct list* list, item_range* chain, const char* name) {
    VESK_ASSERT("veskc", list != NULL);
    // Each entry owns its chain: the newest entry of the name takes this one,
    // any older entry of the same name gets a copy.
    bool taken = false;
    each_entry(list, name, [&](item_symbol* e) {
        item_range* mine = taken ? copy_ranges(chain) : chain;
        taken = true;
        if (e->ranges != chain) DeleteTableRange(e->ranges);
        e->ranges = mine;
        return true;
    });
    if (!taken) DeleteTableRange(chain);
}

int LookUpRangeInTable(struct list* list, const char* name, long long value) {
    VESK_ASSERT("veskc", list != NULL);
    int result = 0;
    each_entry(list, name, [&](item_symbol* e) {
        if (!e->ranges) {
            result = -1;
            return false;
        }
        for (item_range* r = e->ranges; r; r = r->next) {
            if (r->low <= value && value <= r->high) {
                result = 1;
                return false;
            }
        }
        return true;
    });
    return result;
}

long long FindMinSizeOfBits(struct list* list) {
    VESK_ASSERT("veskc", list != NULL);
    bool found = false;
    long long min = 0;
    for (item_symbol* e = list->first; e; e = e->next) {
        if (e->type != 'm' && e->type != 'c' && e->type != 'a') continue;
        if (!found || e->size < min) min = e->size;
        found = true;
    }
    return min;
}

void ConnectCacheListlook(struct list* connectlist, struct list* list, long long blocksize) {
    VESK_ASSERT("veskc", connectlist != NULL);
    for (item_symbol* c = connectlist->first; c; c = c->next) ControlConnectCache(list, c->name, c->type, blocksize);
}

void ControlConnectCache(struct list* list, const char* name, int value, long long blocksize) {
    VESK_ASSERT("veskc", list != NULL);
    each_entry(list, name, [&](item_symbol* e) {
        if (e->params && e->params->blocksize != blocksize) diag_value(58, yylineno, value);
        return true;
    });
}

void ControlUseInST(struct list* list, int warn) {
    VESK_ASSERT("veskc", list != NULL);
    if (warn != 1) return;
    for (item_symbol* e = list->first; e; e = e->next) {
        const char* format = e->use ? nullptr : unused_resource_format(e->type);
        if (format) std::fprintf(stderr, format, e->name);
    }
}

void InitListConst(struct list_const* list) { list->first = nullptr; }

void InsertInTableConst(struct list_const* list, long long value) {
    VESK_ASSERT("veskc", list != NULL);
    item_const* c = static_cast<item_const*>(std::malloc(sizeof(item_const)));
    if (!c) {
        report_out_of_memory(TXT_NO_MEMORY_CONST);
        return;
    }
    *c = {value, list->first};
    list->first = c;
}

item_const* LookUpInTableConst(struct list_const* list, long long value) {
    VESK_ASSERT("veskc", list != NULL);
    for (item_const* c = list->first; c; c = c->next)
        if (c->value == value) return c;
    return nullptr;
}

void DeleteTableConst(struct list_const* list) {
    VESK_ASSERT("veskc", list != NULL);
    while (item_const* c = list->first) {
        list->first = c->next;
        std::free(c);
    }
}

void InitListRange(struct list_range* list) { list->first = nullptr; }

void InsertInTableRange(struct list_range* list, long long low, long long high) {
    VESK_ASSERT("veskc", list != NULL);
    item_range* r = static_cast<item_range*>(std::malloc(sizeof(item_range)));
    if (!r) {
        report_out_of_memory(TXT_NO_MEMORY_RANGE);
        return;
    }
    *r = {low, high, list->first};
    list->first = r;
}

void DeleteTableRange(item_range* first) {
    while (first) {
        item_range* next = first->next;
        std::free(first);
        first = next;
    }
}

void InitListPipe(struct list_pipe* list) { list->first = nullptr; }

item_pipe* LookUpInLP(struct list_pipe* list, const char* name) {
    VESK_ASSERT("veskc", list != NULL);
    for (item_pipe* p = list->first; p; p = p->next)
        if (p->name && name && std::strcmp(p->name, name) == 0) return p;
    return nullptr;
}

void DeleteListPipe(struct list_pipe* list) {
    while (item_pipe* p = list->first) {
        list->first = p->next;
        std::free(p->name);
        std::free(p->text);
        std::free(p);
    }
}

void writePipe(struct list_pipe* list, FILE* out) {
    VESK_ASSERT("veskc", list != NULL);
    for (item_pipe* p = list->first; p; p = p->next)
        if (p->name && p->text) std::fputs(p->text, out);
}
