#ifndef VESKC_SYMTAB_H
#define VESKC_SYMTAB_H
// The resource symbol table and the small lists beside it.
//
// Every table is a singly linked list: a new entry goes in front, lookups
// return the newest entry of a name, and the operations that act on "every
// entry of the name" reach duplicates too. The resource tables are built with
// the table kit (table_kit.h), whose index answers as a walk from the front.
//
// The table type and the global table share the name `list`, so the type is
// always written `struct list`.
#include "arena.h"

class NameIndex;
class RangeIndex;
class ValueIndex;

struct item_range {
    long long low;
    long long high;
    item_range* next;
};

// Parameters of a MEMORY, RAM, BUS, CACHE or LC entry.
struct mem_param {
    long long size;          // SIZE (number of blocks)
    long long blocksize;     // first value of BLOCKSIZE
    long long subblocksize;  // second value of BLOCKSIZE
    int use_size;            // 0 when the declaration had no SIZE
    int impl_latency;        // the flags below: the parameter takes its default
    int impl_endianess;
    int impl_numways;
    int impl_linesize;
    int impl_rplpolicy;
    int impl_wapolicy;
    int impl_wbpolicy;
};

// The two ints side by side: a million entries are 8 MiB smaller.
struct item_symbol {
    char* name;                 // the table's own copy, in the table's storage
    int type;                   // kind letter; in connectlist the CONNECT line
    int use;                    // 1 once the resource was used
    long long size;             // bit width
    long long low_index_size;   // first index of [a..b]
    long long high_index_size;  // number of indexed elements, 0 without an index
    item_range* ranges;         // memory maps: the owned chain of address ranges
    RangeIndex* range_index;    // its index, made by the first LookUpRangeInTable; owned
    mem_param* params;          // in the table's storage; null for 'p', 'r', 'y', 's', 'l' and connect entries
    item_symbol* next;
    item_symbol* same_name;  // the next older entry of the same name (table_kit.h)
};

struct list {
    item_symbol* first;
    NameIndex* index;  // made on the first insertion, freed by DeleteSymbolTable
    arena storage;     // the entries, their names and parameter records, released by DeleteSymbolTable
    // The smallest width of the MEMORY, CACHE and RAM entries, kept as they
    // enter so that every memory map head need not walk the table; a retype
    // of such an entry makes it stale until the next FindMinSizeOfBits.
    bool min_width_stale;
    bool has_storage;  // the table has such an entry (when not stale)
    long long min_width;
};

struct item_const {
    long long value;
    item_const* next;
    item_const* same_value;  // the next older entry of the same value (table_kit.h)
};

struct list_const {
    item_const* first;
    ValueIndex* index;  // made on the first insertion, freed by DeleteTableConst
};

struct list_range {
    item_range* first;
};

// Table basics.
void InitSymbolTable(struct list* t);  // empty, frees nothing (fresh tables)
// New entry in front with a copy of name and the kind letter; a parameter
// record unless the letter is 'p', 'r', 'y', 's' or 'l'.
void InsertInSymbolTable(struct list* t, const char* name, int letter);
// New entry in front with the CONNECT line in `type` and no parameter record.
void InsertInSymbolTableConnect(struct list* t, const char* name, int line);
item_symbol* LookUpInST(struct list* t, const char* name);   // newest entry, or null
void SetUseInSymbolTable(struct list* t, const char* name);  // every entry of the name
// type := letter and size := width in every entry of the name.
void InsertTypeInSymbolTable(struct list* t, const char* name, int letter, long long width);
// On the newest entry whatever its name: selector 0 sets high_index_size,
// any other selector low_index_size.
void InsertIndexSizeInST(struct list* t, long long value, long long selector);
// Frees every entry with its name, parameter record and range chain.
void DeleteSymbolTable(struct list* t);

// Parameter records: act on every entry of the name that has one.
// Letters: 's' size, 'b' blocksize, 'u' subblocksize.
void InsertParametrInST(struct list* t, const char* name, long long value, int letter);
// Letters: 'l' latency, 'e' endianess, 'n' numways, 's' linesize,
// 'r' rplpolicy, 'a' wapolicy, 'b' wbpolicy.
void InsertImplParametrInST(struct list* t, const char* name, int letter);
void InsertUseSizeInST(struct list* t, const char* name);  // use_size := 0
// use_size of the newest entry of the name with a parameter record; -1 when
// the name is null or there is no such entry.
int LookUpUseSizeInST(struct list* t, const char* name);
// The same operations applied through a declaration's list of names.
void ParamListlook(struct list* names, struct list* t, long long value, int letter);
// Returns a heap copy of the declaration's first name (the oldest entry of the
// parameter list) for the caller to free; null when the list is empty.
char* ImplParamListlook(struct list* names, struct list* t, int letter);
void SetUseSizeInST(struct list* names, struct list* t);

// Queries, checks and warnings.
// Gives the chain to the entries of the name; the table owns it from then on
// and frees it at once when no entry takes it (a null or unknown name).
void InsertRangeInST(struct list* t, item_range* chain, const char* name);
// 1: value inside a range of the name; 0: outside all of them or no such
// name; -1: the newest entry of the name reached first has no ranges. Costs
// the logarithm of the number of ranges (range_index.h).
int LookUpRangeInTable(struct list* t, const char* name, long long value);
// Smallest width among MEMORY, CACHE and RAM entries; 0 when there is none.
long long FindMinSizeOfBits(struct list* t);
// ControlConnectCache for every entry of the connect list.
void ConnectCacheListlook(struct list* targets, struct list* t, long long blocksize);
// Reports diagnostic 58 for every entry of the name whose blocksize differs.
void ControlConnectCache(struct list* t, const char* name, int value, long long blocksize);
// The "is not used" warnings of the resources, newest first, when warn is 1.
void ControlUseInST(struct list* t, int warn);

// Lists of constants, built with the table kit: looking a value up costs
// what it finds, so a map's pages and a SWITCH's cases are checked in linear
// time.
void InitListConst(struct list_const* l);
void InsertInTableConst(struct list_const* l, long long value);
item_const* LookUpInTableConst(struct list_const* l, long long value);
void DeleteTableConst(struct list_const* l);

// Lists of address ranges.
void InitListRange(struct list_range* l);  // empty, frees nothing (hands a chain over)
void InsertInTableRange(struct list_range* l, long long low, long long high);
void DeleteTableRange(item_range* first);  // frees the chain from first on

#endif
