// Checks and table entries of MEMORY, RAM, BUS and CACHE declarations.
#include "memories.h"

#include <cstdlib>
#include <cstring>

#include "constants.h"
#include "diagnostics.h"
#include "registers.h"
#include "scanner.h"
#include "state.h"
#include "symtab.h"

namespace {

struct parameter_rule {
    int* given;           // 1 once the declaration has the parameter
    int repeated;         // the diagnostic of a second occurrence
    int missing;          // required: the diagnostic when it is absent at the end, else 0
    int default_letter;   // takes a default: the letter of its flag in the parameter record, else 0
    int default_warning;  // and the warning that says so
};

// In the order of storage_parameter.
const parameter_rule RULES[STORAGE_PARAMETERS] = {
    {&mem_param_size, 13, 79, 0, 0},        {&mem_param_flags, 14, 81, 0, 0},
    {&mem_param_blocksize, 15, 80, 0, 0},   {&mem_param_latency, 19, 0, 'l', 23},
    {&mem_param_endianess, 20, 0, 'e', 22}, {&mem_param_linesize, 25, 0, 's', 38},
    {&mem_param_numways, 27, 0, 'n', 39},   {&mem_param_rplpolicy, 36, 0, 'r', 40},
    {&mem_param_wapolicy, 28, 0, 'a', 41},  {&mem_param_wbpolicy, 34, 0, 'b', 42},
    {&mem_param_bufsize, 33, 82, 0, 0},     {&mem_param_connect, 30, 0, 0, 0},
};

// The parameters of each kind, in the order the end of a declaration checks
// them (a cache's CONNECT first); the same ones are cleared after it.
struct kind_rule {
    int letter;  // in the resource table
    storage_parameter parameters[STORAGE_PARAMETERS];
    int count;
};

const kind_rule MEMORY_RULE = {'m', {PARAM_SIZE, PARAM_BLOCKSIZE, PARAM_FLAGS}, 3};
const kind_rule RAM_RULE = {'a', {PARAM_ENDIANESS, PARAM_LATENCY, PARAM_SIZE, PARAM_BLOCKSIZE, PARAM_FLAGS}, 5};
const kind_rule BUS_RULE = {'b', {PARAM_BLOCKSIZE, PARAM_ENDIANESS}, 2};
const kind_rule CACHE_RULE = {
    'c',
    {PARAM_CONNECT, PARAM_SIZE, PARAM_BLOCKSIZE, PARAM_FLAGS, PARAM_WRITEBUFSIZE, PARAM_ENDIANESS, PARAM_LATENCY,
     PARAM_LINESIZE, PARAM_NUM_WAYS, PARAM_RPL_POLICY, PARAM_WA_POLICY, PARAM_WB_POLICY},
    12};

const kind_rule& rule_of(storage_kind kind) {
    switch (kind) {
        case STORAGE_MEMORY:
            return MEMORY_RULE;
        case STORAGE_RAM:
            return RAM_RULE;
        case STORAGE_CACHE:
            return CACHE_RULE;
        case STORAGE_BUS:
            break;
    }
    return BUS_RULE;
}

// The values a named parameter allows, compared exactly.
struct choice_rule {
    storage_parameter parameter;
    int not_allowed;
    const char* values[2];  // null past the last
};

const choice_rule CHOICES[] = {
    {PARAM_ENDIANESS, 21, {"LITTLE", "BIG"}},
    {PARAM_WA_POLICY, 29, {"NEVER", "ALWAYS"}},
    {PARAM_WB_POLICY, 35, {"NEVER", "ALWAYS"}},
    {PARAM_RPL_POLICY, 37, {"LRU", nullptr}},
};

// Notes the parameter; true for its first occurrence in the declaration, the
// only one whose value is checked. A later one draws its repetition code.
bool first_occurrence(storage_parameter p) {
    const parameter_rule& r = RULES[p];
    bool first = *r.given == 0;
    if (!first) diag(r.repeated, yylineno);
    *r.given = 1;
    return first;
}

// The flag of an allowed FLAGS letter, or null.
int* letter_flag(const char* letter) {
    if (std::strcmp(letter, "R") == 0) return &flagr;
    if (std::strcmp(letter, "W") == 0) return &flagw;
    if (std::strcmp(letter, "X") == 0) return &flagx;
    return nullptr;
}

void subblock(int b, bool must_equal_block) {
    number_of_subblocks = b;
    if (mem_param_blocksize == 0) {
        if (must_equal_block && number_of_blocks != b) diag(18, yylineno);
        // No block is made of subblocks of no bits: a zero b takes the
        // diagnostic instead of a division.
        if (b == 0 || number_of_blocks % b != 0) diag(17, yylineno);
    }
    ParamListlook(&paramlist, &list, b, 'u');
}

// The connected resources must have the cache's block size; without one of
// its own the CONNECT is refused where it stood.
void check_connections() {
    if (mem_param_connect == 0) return;
    if (is_blocksize_connect == 0)
        diag(24, connect_line);
    else
        ConnectCacheListlook(&connectlist, &list, blocksize_connect);
}

void missing(storage_parameter p, storage_kind kind) {
    const parameter_rule& r = RULES[p];
    if (r.missing != 0) {
        diag_name_value(r.missing, mem_line, mem_id, kind);
        if (p == PARAM_SIZE) SetUseSizeInST(&paramlist, &list);
    } else if (r.default_letter != 0) {
        // The flags are set with or without the warning: the model writes
        // the defaults either way. When every name was refused no entry
        // took them, and the warning names the first name as written.
        char* first = ImplParamListlook(&paramlist, &list, r.default_letter);
        diag_name(r.default_warning, yylineno, first ? first : mem_id);
        std::free(first);
    }
}

}  // namespace

char* declare_storage(char* name) {
    if (LookUpInST(&list, name)) {
        diag_name(3, yylineno, name);
    } else {
        InsertInSymbolTable(&list, name, 'u');
        InsertInSymbolTable(&paramlist, name, 'p');
    }
    return name;
}

void storage_index_range_end() {
    if (index_range_end()) error_banked = 1;
}

void storage_name(const char* name, storage_kind kind) {
    InsertTypeInSymbolTable(&list, name, rule_of(kind).letter, bit_size);
}

void storage_first_name(char* name, storage_kind kind) {
    storage_name(name, kind);
    mem_id = name;
    mem_line = yylineno;
}

void storage_parameter_seen(storage_parameter p) { first_occurrence(p); }

void storage_size(int n) {
    first_occurrence(PARAM_SIZE);
    ParamListlook(&paramlist, &list, n, 's');
}

char* flag_letter(char* letter) {
    if (mem_param_flags == 0) {
        int* flag = letter_flag(letter);
        if (flag && *flag == 1) diag_name(4, yylineno, letter);
        if (!flag)
            diag_name(5, yylineno, letter);
        else
            *flag = 1;
    }
    return letter;
}

void flags_end() {
    flagr = flagw = flagx = 0;
    first_occurrence(PARAM_FLAGS);
}

void block_size(int a) {
    if (mem_param_blocksize == 0 && a != bit_size) diag_value(16, yylineno, bit_size);
    number_of_blocks = a;
    ParamListlook(&paramlist, &list, a, 'b');
}

void cache_block_size(int a) {
    block_size(a);
    blocksize_connect = a;
}

void subblock_size(int b) { subblock(b, false); }

void memory_subblock_size(int b) { subblock(b, true); }

void blocksize_end(storage_kind kind) {
    first_occurrence(PARAM_BLOCKSIZE);
    if (kind == STORAGE_CACHE) is_blocksize_connect = 1;
}

void storage_choice(storage_parameter p, const char* value) {
    if (!first_occurrence(p)) return;
    for (const choice_rule& c : CHOICES) {
        if (c.parameter != p) continue;
        for (const char* allowed : c.values)
            if (allowed && std::strcmp(allowed, value) == 0) return;
        diag_name(c.not_allowed, yylineno, value);
    }
}

void line_size(int n) {
    if (first_occurrence(PARAM_LINESIZE) && find_power(n)) diag(26, yylineno);
}

void cache_connect(const char* target) {
    first_occurrence(PARAM_CONNECT);
    item_symbol* e = LookUpInST(&list, target);
    if (!e)
        diag_name(31, yylineno, target);
    else if (e->type != 'b' && e->type != 'c' && e->type != 'a')
        diag_name(32, yylineno, target);
    else
        InsertInSymbolTableConnect(&connectlist, target, yylineno);
    connect_line = yylineno;
}

void storage_end(storage_kind kind) {
    const kind_rule& k = rule_of(kind);
    for (int i = 0; i < k.count; ++i) {
        storage_parameter p = k.parameters[i];
        if (p == PARAM_CONNECT)
            check_connections();
        else if (*RULES[p].given == 0)
            missing(p, kind);
    }
    for (int i = 0; i < k.count; ++i) *RULES[k.parameters[i]].given = 0;
    if (kind == STORAGE_CACHE) {
        is_blocksize_connect = 0;
        blocksize_connect = 0;
    }
    DeleteSymbolTable(&paramlist);
    DeleteSymbolTable(&connectlist);
}
