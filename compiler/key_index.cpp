// The open-addressing key index, made for names and for values.
#include "key_index.h"

#include <cstring>
#include <functional>
#include <string_view>

namespace {

size_t hash_of(const char* name) { return std::hash<std::string_view>()(name); }
bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
bool can_be_there(const char* name) { return name != nullptr; }

// Values that differ in their high bits only (pages 0x10000 apart) must not
// share their low bits: the slot is taken from the low bits of the hash.
size_t hash_of(long long value) {
    unsigned long long h = static_cast<unsigned long long>(value);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<size_t>(h);
}
bool same(long long a, long long b) { return a == b; }
bool can_be_there(long long) { return true; }

}  // namespace

template <class Key>
size_t KeyIndex<Key>::slot_of(Key key, size_t hash) const {
    size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (!s.newest || (s.hash == hash && same(key_of_(s.newest), key))) return i;
    }
}

template <class Key>
void* KeyIndex<Key>::find(Key key) const {
    if (used_ == 0 || !can_be_there(key)) return nullptr;
    return slots_[slot_of(key, hash_of(key))].newest;
}

template <class Key>
void* KeyIndex<Key>::put(Key key, void* entry) {
    if ((used_ + 1) * 2 > slots_.size()) grow();
    size_t hash = hash_of(key);
    Slot& s = slots_[slot_of(key, hash)];
    void* replaced = s.newest;
    if (!s.newest) {
        s.hash = hash;
        ++used_;
    }
    s.newest = entry;
    return replaced;
}

template <class Key>
void KeyIndex<Key>::grow() {
    decltype(slots_) old(slots_.empty() ? FIRST_CAPACITY : slots_.size() * 2, Slot{0, nullptr});
    old.swap(slots_);
    size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (!s.newest) continue;
        size_t i = s.hash & mask;
        while (slots_[i].newest) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

template class KeyIndex<const char*>;
template class KeyIndex<long long>;
