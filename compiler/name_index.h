#ifndef VESKC_NAME_INDEX_H
#define VESKC_NAME_INDEX_H
// The hash index beside a table: name -> the newest entry of that name.
// Open addressing with the hash kept in each slot, so that looking up a name
// that is not there (every declaration does so first) reads one run of
// adjacent slots and no entry. Older entries of a name are the table's
// business (each entry links the one it replaced).
#include <cstddef>
#include <vector>

class NameIndex {
public:
    // The newest entry of the name, or null.
    void* find(const char* name) const;
    // Makes entry the newest of its name and returns the entry it replaces
    // (null for a new name). The name's text must live as long as the index.
    // Throws std::bad_alloc, leaving the index as it was.
    void* put(const char* name, void* entry);

private:
    struct Slot {
        size_t hash;
        const char* key;  // null: an empty slot
        void* newest;
    };
    // The first size of the slot array; every size is a power of two, and
    // the array is never more than half full.
    static constexpr size_t FIRST_CAPACITY = 16;

    size_t slot_of(const char* name, size_t hash) const;  // its slot, or the empty one to fill
    void grow();

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

#endif
