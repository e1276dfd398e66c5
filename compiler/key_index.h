#ifndef VESKC_KEY_INDEX_H
#define VESKC_KEY_INDEX_H
// The hash index beside a table: key -> the newest entry of that key. Name
// tables are keyed by the entry's name, the constant lists (pages of a map,
// case values of a SWITCH) by the entry's value. Open addressing with the
// full hash kept in each slot beside the entry, so that looking up a key
// that is not there (every declaration does so first) reads one run of
// adjacent slots and no entry; an entry's own key is read only when the
// hashes agree. Older entries of a key are the table's business (each entry
// links the one it replaced).
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "arena.h"

// The allocator of the slot arrays: a large array on huge pages
// (large_alloc), since every probe of a large table lands on a page of its own.
template <class T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) {}
    T* allocate(size_t n) {
        void* at = n <= static_cast<size_t>(-1) / sizeof(T) ? large_alloc(n * sizeof(T)) : nullptr;
        if (!at) throw std::bad_alloc();
        return static_cast<T*>(at);
    }
    void deallocate(T* at, size_t) { std::free(at); }
    template <class U>
    bool operator==(const LargeAllocator<U>&) const {
        return true;
    }
    template <class U>
    bool operator!=(const LargeAllocator<U>&) const {
        return false;
    }
};

template <class Key>
class KeyIndex {
public:
    using key_type = Key;
    // The key of an entry of the table.
    using KeyOf = Key (*)(const void* entry);
    explicit KeyIndex(KeyOf key_of) : key_of_(key_of) {}

    // The newest entry of the key, or null (also for a null name).
    void* find(Key key) const;
    // Makes entry (not null) the newest of its key and returns the entry it
    // replaces (null for a new key). A name's text must live as long as the
    // index. Throws std::bad_alloc, leaving the index as it was.
    void* put(Key key, void* entry);

private:
    // Two words: a million names make a slot array of 32 MiB.
    struct Slot {
        size_t hash;
        void* newest;  // null: an empty slot
    };
    // The first size of the slot array; every size is a power of two, and
    // the array is never more than half full.
    static constexpr size_t FIRST_CAPACITY = 16;

    size_t slot_of(Key key, size_t hash) const;  // its slot, or the empty one to fill
    void grow();

    KeyOf key_of_;
    std::vector<Slot, LargeAllocator<Slot>> slots_;
    size_t used_ = 0;
};

// Named classes, so that the tables' headers can declare them ahead.
class NameIndex : public KeyIndex<const char*> {
public:
    using KeyIndex::KeyIndex;
};
class ValueIndex : public KeyIndex<long long> {
public:
    using KeyIndex::KeyIndex;
};

#endif
