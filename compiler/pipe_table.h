#ifndef VESKC_PIPE_TABLE_H
#define VESKC_PIPE_TABLE_H
// The two pipeline tables: the declared pipelines, which the parser fills and
// the state lookup of OPERATION ... IN p.s reads, and the state texts of the
// PIPELINE element being written, which the model writer builds.
#include <cstdio>

class NameIndex;

struct item_id_pipe {
    char* name;       // own copy
    char* states;     // state names, each followed by ';' (own copy, or null)
    char* registers;  // latch register names, each followed by ';' (own copy, or null)
    int filled;       // 1 once states and registers were set
    // The state names once more, each ';' made a NUL, and the index of them
    // that the state lookup reads (both made when the states are set).
    char* state_names;
    NameIndex* state_index;
    item_id_pipe* next;
    item_id_pipe* same_name;  // the next older entry of the same name (table_kit.h)
};

struct list_id_pipe {
    item_id_pipe* first;
    NameIndex* index;  // made on the first insertion, freed by DeleteListIdPipe
    int unfilled;      // entries whose states and registers are not set yet
};

struct item_pipe {
    char* name;  // state name (own copy)
    char* text;  // the state's model text (own copy)
    item_pipe* next;
};

struct list_pipe {
    item_pipe* first;
};

// The declared pipelines.
void InitListIdPipe(struct list_id_pipe* t);
// New entry in front with a copy of the name, no states, no registers.
void InsertInListIdPipe(struct list_id_pipe* t, const char* name);
// Every entry not yet filled gets its own copies of both texts (the names of
// the declaration just parsed: the others were filled at the end of theirs).
void InsertStateList(struct list_id_pipe* t, const char* states, const char* registers);
item_id_pipe* LookUpInPipeList(struct list_id_pipe* t, const char* name);  // newest, or null
// The newest entry of the pipeline whose states text holds the state as one
// whole ';'-terminated piece, or null; an entry without states matches nothing.
// Each entry is asked through its index of states, not by a walk of its text.
item_id_pipe* LookUpInStateList(struct list_id_pipe* t, const char* pipeline, const char* state);
void DeleteListIdPipe(struct list_id_pipe* t);  // frees every entry and its texts

// The state texts of the PIPELINE element being written.
void InitListPipe(struct list_pipe* t);
// A new entry in front with copies of the state name and its text. When
// memory runs out the table's out-of-memory text is reported (which sets
// `errors`, so that no incomplete model is kept) and nothing is added.
void InsertInListPipe(struct list_pipe* t, const char* name, const char* text);
item_pipe* LookUpInLP(struct list_pipe* t, const char* name);  // the first entry, or null
void DeleteListPipe(struct list_pipe* t);
// Writes, front to back, the text of every entry that has a name, through out
// (the model writer's buffered output).
void writePipe(struct list_pipe* t, void (*out)(const char* text));

#endif
