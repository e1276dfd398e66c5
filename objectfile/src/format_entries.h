#ifndef OBJECTFILE_FORMAT_ENTRIES_H
#define OBJECTFILE_FORMAT_ENTRIES_H
// The entries of a relocation or line-number block, read for either load.
#include "dropped_entries.h"

namespace ObjectFile {

class CInputStream;

// Reads a table's count entries: each handed to dropped as it is read where
// the table's entries can be checked so, else kept in the table.
template <class Entry, class Table>
void LoadEntries(CInputStream& stream, Table& table, int count, CDroppedEntries* dropped) {
    const int section = dropped ? dropped->SectionCheckedAsRead(table) : -1;
    if (section >= 0) {
        for (int i = 0; i < count; ++i) {
            Entry entry;
            entry.LoadFromStream(stream);
            dropped->Take(section, table, i, entry);
        }
    } else {
        for (int i = 0; i < count; ++i) table.Create()->LoadFromStream(stream);
    }
}

}  // namespace ObjectFile

#endif
