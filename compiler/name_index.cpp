// The open-addressing name index.
#include "name_index.h"

#include <cstring>
#include <functional>
#include <string_view>

namespace {

size_t hash_of(const char* name) { return std::hash<std::string_view>()(name); }

}  // namespace

size_t NameIndex::slot_of(const char* name, size_t hash) const {
    size_t mask = slots_.size() - 1;
    // Linear probing wraps with the mask because the size is a power of two. The loop always ends
    // because grow keeps the array at most half full, so an empty slot exists.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (!s.key || (s.hash == hash && std::strcmp(s.key, name) == 0)) return i;
    }
}

void* NameIndex::find(const char* name) const {
    // With nothing inserted the slot array may still be empty, and probing it would index nothing.
    if (used_ == 0 || !name) return nullptr;
    return slots_[slot_of(name, hash_of(name))].newest;
}

void* NameIndex::put(const char* name, void* entry) {
    // Grows before inserting, even for a name already present. For example, with 16 slots the
    // ninth name gives (8+1)*2 = 18 > 16 and doubles the array to 32.
    if ((used_ + 1) * 2 > slots_.size()) grow();
    size_t hash = hash_of(name);
    Slot& s = slots_[slot_of(name, hash)];
    void* replaced = s.newest;
    if (!s.key) {
        s.hash = hash;
        s.key = name;
        ++used_;
    }
    s.newest = entry;
    return replaced;
}

void NameIndex::grow() {
    // The new array is allocated before the swap, so a throwing allocation leaves slots_
    // untouched. Slots are placed again from their stored hash without rehashing the key.
    std::vector<Slot> old(slots_.empty() ? FIRST_CAPACITY : slots_.size() * 2, Slot{0, nullptr, nullptr});
    old.swap(slots_);
    size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (!s.key) continue;
        size_t i = s.hash & mask;
        while (slots_[i].key) i = (i + 1) & mask;
        slots_[i] = s;
    }
}
