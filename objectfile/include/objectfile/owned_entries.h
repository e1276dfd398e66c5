#ifndef OBJECTFILE_OWNED_ENTRIES_H
#define OBJECTFILE_OWNED_ENTRIES_H
// The entries a table owns, in order: what the relocation table and the
// line-number table have in common.
#include <memory>
#include <vector>

namespace ObjectFile {

class CSymbolTable;

template <class T>
class COwnedEntries {
public:
    COwnedEntries() = default;
    // Each entry copied with T's rebinding copy constructor and the table.
    COwnedEntries(const COwnedEntries& source, CSymbolTable* table) {
        m_vEntries.reserve(source.m_vEntries.size());
        for (const auto& entry : source.m_vEntries) m_vEntries.push_back(std::make_unique<T>(*entry, table));
    }
    COwnedEntries& operator=(const COwnedEntries&) = delete;

    int Count() const { return static_cast<int>(m_vEntries.size()); }
    // Entry i, or null outside the table.
    T* Get(int i) const { return i < 0 || i >= Count() ? nullptr : m_vEntries[i].get(); }
    // A new empty entry at the end.
    T* Create() { return Append(std::make_unique<T>()); }
    // A copy of the entry (same symbol) at the end; the caller keeps its own.
    T* Add(const T& entry) { return Append(std::make_unique<T>(entry)); }
    // Position of the entry, -1 when absent.
    int Find(const T* entry) const {
        for (size_t i = 0; i < m_vEntries.size(); ++i)
            if (m_vEntries[i].get() == entry) return static_cast<int>(i);
        return -1;
    }
    void Clear() { m_vEntries.clear(); }

    typename std::vector<std::unique_ptr<T>>::const_iterator begin() const { return m_vEntries.begin(); }
    typename std::vector<std::unique_ptr<T>>::const_iterator end() const { return m_vEntries.end(); }

private:
    T* Append(std::unique_ptr<T> entry) {
        m_vEntries.push_back(std::move(entry));
        return m_vEntries.back().get();
    }

    std::vector<std::unique_ptr<T>> m_vEntries;
};

}  // namespace ObjectFile

#endif
