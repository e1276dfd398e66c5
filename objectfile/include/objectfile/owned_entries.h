#ifndef OBJECTFILE_OWNED_ENTRIES_H
#define OBJECTFILE_OWNED_ENTRIES_H
// The entries a table owns, in order: what the relocation table and the
// line-number table have in common. A deque keeps every entry where it was
// made while the table grows, without a heap block per entry.
#include <deque>

namespace ObjectFile {

class CSymbolTable;

template <class T>
class COwnedEntries {
public:
    COwnedEntries() = default;
    // Each entry copied with T's rebinding copy constructor and the table.
    COwnedEntries(const COwnedEntries& source, CSymbolTable* table) {
        for (const T& entry : source.m_vEntries) m_vEntries.emplace_back(entry, table);
    }
    COwnedEntries& operator=(const COwnedEntries&) = delete;

    int Count() const { return static_cast<int>(m_vEntries.size()); }
    // Entry i, or null outside the table.
    T* Get(int i) const {
        return i < 0 || i >= Count() ? nullptr : const_cast<T*>(&m_vEntries[static_cast<std::size_t>(i)]);
    }
    // A new empty entry at the end.
    T* Create() { return &m_vEntries.emplace_back(); }
    // A copy of the entry (same symbol) at the end; the caller keeps its own.
    T* Add(const T& entry) { return &m_vEntries.emplace_back(entry); }
    // Position of the entry, -1 when absent.
    int Find(const T* entry) const {
        for (std::size_t i = 0; i < m_vEntries.size(); ++i)
            if (&m_vEntries[i] == entry) return static_cast<int>(i);
        return -1;
    }
    void Clear() { m_vEntries.clear(); }

private:
    std::deque<T> m_vEntries;
};

}  // namespace ObjectFile

#endif
