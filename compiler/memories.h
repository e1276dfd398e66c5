#ifndef VESKC_MEMORIES_H
#define VESKC_MEMORIES_H
// MEMORY, RAM, BUS and CACHE declarations. Every name of a declaration gets
// the declaration's width and parameters: the names are collected in
// `paramlist` and each parameter is applied to all of them. The grammar calls
// these as it reduces; the end of the declaration reports the parameters that
// are missing and flags those that take their default.

// The kinds, numbered as the missing-parameter diagnostics select their texts.
enum storage_kind { STORAGE_MEMORY = 1, STORAGE_RAM = 2, STORAGE_CACHE = 3, STORAGE_BUS = 4 };

// The parameters that may be given once per declaration.
enum storage_parameter {
    PARAM_SIZE,
    PARAM_FLAGS,
    PARAM_BLOCKSIZE,
    PARAM_LATENCY,
    PARAM_ENDIANESS,
    PARAM_LINESIZE,
    PARAM_NUM_WAYS,
    PARAM_RPL_POLICY,
    PARAM_WA_POLICY,
    PARAM_WB_POLICY,
    PARAM_WRITEBUFSIZE,
    PARAM_CONNECT,
    STORAGE_PARAMETERS
};

// A declared name: a new one enters the resource table (kind not yet known)
// and the declaration's names; a known one draws diagnostic 3 and enters
// neither. Returns the name.
char* declare_storage(char* name);
// [a..b] after a name: as for registers (12 when b <= a), and a reversed
// range also silences the end checks of every later memory map.
void storage_index_range_end();
// Each name after its index part: the kind and the width. The first name is
// also the one that the missing-parameter diagnostics name.
void storage_name(const char* name, storage_kind kind);
void storage_first_name(char* name, storage_kind kind);

// A parameter that is only counted (LATENCY, NUM_WAYS, WRITEBUFSIZE): its
// repetition is reported.
void storage_parameter_seen(storage_parameter p);
// SIZE(n): recorded for every name.
void storage_size(int n);
// A letter of FLAGS (R, W or X, each once; a repeated FLAGS is not checked),
// returned; then the whole FLAGS(...).
char* flag_letter(char* letter);
void flags_end();
// The values of BLOCKSIZE(a, b), recorded for every name and checked on the
// first BLOCKSIZE only: a must be the width; b must divide a, and for a
// MEMORY equal it. A cache also keeps a for its CONNECT check.
void block_size(int a);
void cache_block_size(int a);
void subblock_size(int b);
void memory_subblock_size(int b);
void blocksize_end(storage_kind kind);
// ENDIANESS, WA_POLICY, WB_POLICY and RPL_POLICY: one of their values.
void storage_choice(storage_parameter p, const char* value);
// LINESIZE(n): a power of two.
void line_size(int n);
// CONNECT(target): a declared BUS, CACHE or RAM, whose block size the end of
// the cache declaration compares with its own.
void cache_connect(const char* target);

// The end of a declaration: the missing parameters and the defaults, in the
// kind's order; then the declaration's state is cleared.
void storage_end(storage_kind kind);

#endif
