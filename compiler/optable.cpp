// The operation table and its hash index.
#include "optable.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "diagnostics.h"
#include "vesk_assert.h"

// The entries of each name in insertion order (the newest last). The key views
// the name of the oldest entry, which lives as long as the index.
struct operation_index {
    std::unordered_map<std::string_view, std::vector<item_operation*>> by_name;
};

namespace {

const std::vector<item_operation*>* entries_of(list_operation* list, const char* name) {
    if (!list->index || !name) return nullptr;
    auto it = list->index->by_name.find(name);
    return it == list->index->by_name.end() ? nullptr : &it->second;
}

item_operation* newest(list_operation* list, const char* name) {
    const std::vector<item_operation*>* v = entries_of(list, name);
    return v ? v->back() : nullptr;
}

// The flag of a section letter, or null for an unknown letter.
int* section_flag(item_operation* e, int section) {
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

void free_entry(item_operation* e) {
    std::free(e->name);
    std::free(e->instance_id);
    std::free(e);
}

}  // namespace

void InitListOperation(list_operation* list) {
    list->first = nullptr;
    list->index = nullptr;
}

void InsertInListOperation(list_operation* list, const char* name, int type, const char* instance) {
    VESK_ASSERT("veskc", list != NULL);
    VESK_ASSERT("veskc", name != NULL);
    item_operation* e = static_cast<item_operation*>(std::calloc(1, sizeof(item_operation)));
    if (e) {
        e->name = strdup(name);
        e->instance_id = instance ? strdup(instance) : nullptr;
    }
    if (!e || !e->name || (instance && !e->instance_id)) {
        if (e) free_entry(e);
        report_out_of_memory(TXT_NO_MEMORY_IDENT);
        return;
    }
    e->type = type;
    try {
        if (!list->index) list->index = new operation_index;
        list->index->by_name[e->name].push_back(e);
    } catch (const std::bad_alloc&) {
        // A failed push_back can leave an empty vector whose key views e->name.
        if (list->index) {
            auto it = list->index->by_name.find(e->name);
            if (it != list->index->by_name.end() && it->second.empty()) list->index->by_name.erase(it);
        }
        free_entry(e);
        report_out_of_memory(TXT_NO_MEMORY_IDENT);
        return;
    }
    e->next = list->first;
    list->first = e;
}

void SetSectionInListOperation(list_operation* list, const char* name, int section) {
    VESK_ASSERT("veskc", list != NULL);
    if (const std::vector<item_operation*>* v = entries_of(list, name))
        for (item_operation* e : *v)
            if (int* flag = section_flag(e, section)) *flag = 1;
}

void SetUseInListOperation(list_operation* list, const char* name) {
    VESK_ASSERT("veskc", list != NULL);
    if (const std::vector<item_operation*>* v = entries_of(list, name))
        for (item_operation* e : *v) e->use = 1;
}

item_operation* LookUpInListOperation(list_operation* list, const char* name) {
    VESK_ASSERT("veskc", list != NULL);
    return newest(list, name);
}

int LookUpTypeOperation(list_operation* list, const char* name) {
    VESK_ASSERT("veskc", list != NULL);
    item_operation* e = newest(list, name);
    return e ? e->type : 0;
}

char* LookUpInstanceIdOperation(list_operation* list, const char* name) {
    VESK_ASSERT("veskc", list != NULL);
    item_operation* e = newest(list, name);
    return e ? e->instance_id : nullptr;
}

int LookUpSectionOperation(list_operation* list, const char* name, int section) {
    VESK_ASSERT("veskc", list != NULL);
    item_operation* e = newest(list, name);
    int* flag = e ? section_flag(e, section) : nullptr;
    return flag ? *flag : -1;
}

void DeleteListOperation(list_operation* list) {
    delete list->index;
    list->index = nullptr;
    while (item_operation* e = list->first) {
        list->first = e->next;
        free_entry(e);
    }
}

void ControlUseInOperationList(list_operation* list, int warn, const char* operation) {
    VESK_ASSERT("veskc", list != NULL);
    if (warn != 1) return;
    for (item_operation* e = list->first; e; e = e->next) {
        const char* format = e->use ? nullptr : unused_operation_format(e->type);
        if (format) std::fprintf(stderr, format, e->name, operation ? operation : "");
    }
}
