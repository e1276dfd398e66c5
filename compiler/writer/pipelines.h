#ifndef VESKC_WRITER_PIPELINES_H
#define VESKC_WRITER_PIPELINES_H
// The state texts of the PIPELINE element being written (`pipeline_list`):
// built once per declaration, then written once for every pipeline name.
#include "symtab.h"

// A new entry in front of t with copies of the state name and its text. When
// memory runs out the table's out-of-memory text is reported (which sets
// `errors`, so that no incomplete model is kept) and nothing is added.
void InsertInListPipe(struct list_pipe* t, const char* name, const char* text);

#endif
