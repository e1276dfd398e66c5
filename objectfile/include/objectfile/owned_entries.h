#ifndef OBJECTFILE_OWNED_ENTRIES_H
#define OBJECTFILE_OWNED_ENTRIES_H
// The entries a table owns, in order: what the relocation table, the
// line-number table and the symbol table have in common. Entries lie in blocks that never move,
// so every entry stays where it was made while the table grows: the first
// blocks double from a few entries, and once a table is large every further
// block is one large page (objectfile/large_blocks.h). The line table of a
// million instructions then takes a handful of blocks and page faults.
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "objectfile/large_blocks.h"

namespace ObjectFile {

class CSymbolTable;

template <class T>
class COwnedEntries {
public:
    COwnedEntries() = default;
    // Each entry copied with T's rebinding copy constructor and the table.
    COwnedEntries(const COwnedEntries& source, CSymbolTable* table) {
        // An entry that cannot be rebound ends the copy: what was copied goes.
        try {
            for (int i = 0; i < source.Count(); ++i) Made(new (Slot()) T(*source.Get(i), table));
        } catch (...) {
            Release();
            throw;
        }
    }
    // The blocks are owned: a plain copy would free them twice.
    COwnedEntries(const COwnedEntries&) = delete;
    COwnedEntries& operator=(const COwnedEntries&) = delete;
    ~COwnedEntries() { Release(); }

    int Count() const { return m_nCount; }
    // Entry i, or null outside the table.
    T* Get(int i) const {
        if (i < 0 || i >= m_nCount) return nullptr;
        const std::size_t index = static_cast<std::size_t>(i);
        if (index < kDoublingEntries) {
            // Blocks 0, 1, 2 ... hold kFirst, 2 kFirst, 4 kFirst ... entries.
            const std::size_t block = Log2(index / kFirst + 1);
            return m_vBlocks[block] + (index - kFirst * ((std::size_t{1} << block) - 1));
        }
        const std::size_t beyond = index - kDoublingEntries;
        return m_vBlocks[kDoublingBlocks + beyond / kLargeEntries] + beyond % kLargeEntries;
    }
    // A new entry at the end, made from the arguments.
    template <class... Args>
    T* Create(Args&&... args) {
        return Made(new (Slot()) T(std::forward<Args>(args)...));
    }
    // A copy of the entry (same symbol) at the end; the caller keeps its own.
    T* Add(const T& entry) { return Made(new (Slot()) T(entry)); }
    // Destroys the last entry, which the table has not listed yet.
    void DropLast() {
        --m_nCount;
        (--m_pNext)->~T();
    }
    // Position of the entry, -1 when absent.
    int Find(const T* entry) const {
        std::size_t first = 0;
        for (std::size_t b = 0; b < m_vBlocks.size(); ++b) {
            const std::size_t entries = BlockEntries(b);
            for (std::size_t j = 0; j < entries && first + j < static_cast<std::size_t>(m_nCount); ++j)
                if (m_vBlocks[b] + j == entry) return static_cast<int>(first + j);
            first += entries;
        }
        return -1;
    }
    // Every entry goes; the first block stays for the next entries: a table
    // that is emptied and filled again, a few entries each time, then
    // allocates nothing.
    void Clear() {
        for (int i = 0; i < m_nCount; ++i) Get(i)->~T();
        for (std::size_t b = 1; b < m_vBlocks.size(); ++b) FreeBlock(b);
        m_nCount = 0;
        if (m_vBlocks.empty()) return;
        m_vBlocks.resize(1);
        m_pNext = m_vBlocks.front();
        m_pEnd = m_pNext + BlockEntries(0);
    }

private:
    static constexpr std::size_t kFirst = 32;
    static constexpr std::size_t kLargeEntries = kLargeBlockBytes / sizeof(T);
    // The doubling blocks, each smaller than what is worth a large block.
    static constexpr std::size_t DoublingBlocks() {
        std::size_t blocks = 0;
        while ((kFirst << blocks) * sizeof(T) < kLargeBlockWorth) ++blocks;
        return blocks;
    }
    static constexpr std::size_t kDoublingBlocks = DoublingBlocks();
    static constexpr std::size_t kDoublingEntries = kFirst * ((std::size_t{1} << kDoublingBlocks) - 1);

    static std::size_t Log2(std::size_t value) {
        return static_cast<std::size_t>(63 - __builtin_clzll(static_cast<unsigned long long>(value)));
    }
    static std::size_t BlockEntries(std::size_t block) {
        return block < kDoublingBlocks ? kFirst << block : kLargeEntries;
    }

    void FreeBlock(std::size_t block) {
        if (block < kDoublingBlocks)
            ::operator delete(m_vBlocks[block]);
        else
            FreeLargeBlock(m_vBlocks[block], kLargeBlockBytes);
    }
    // Clear, and the first block freed too.
    void Release() {
        Clear();
        if (!m_vBlocks.empty()) FreeBlock(0);
        m_vBlocks.clear();
        m_pNext = m_pEnd = nullptr;
    }

    // Where the next entry goes, in a new block when the last one is full.
    void* Slot() {
        if (m_pNext == m_pEnd) {
            const std::size_t block = m_vBlocks.size();
            const std::size_t entries = BlockEntries(block);
            void* memory =
                block < kDoublingBlocks ? ::operator new(entries * sizeof(T)) : AllocateLargeBlock(kLargeBlockBytes);
            if (!memory) throw std::bad_alloc();
            m_vBlocks.push_back(static_cast<T*>(memory));
            m_pNext = m_vBlocks.back();
            m_pEnd = m_pNext + entries;
        }
        return m_pNext;
    }
    T* Made(T* entry) {
        ++m_pNext;
        ++m_nCount;
        return entry;
    }

    std::vector<T*> m_vBlocks;
    int m_nCount = 0;
    T* m_pNext = nullptr;  // the free end of the last block
    T* m_pEnd = nullptr;
};

}  // namespace ObjectFile

#endif
