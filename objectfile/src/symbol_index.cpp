/*
 * Maps names to symbols with an open-addressing hash table that uses linear probing over a
 * power-of-two slot array. Each slot stores the name's hash and the symbol, and a null symbol
 * marks it empty. Growth keeps at most half the slots in use, so every probe meets an empty slot.
 * There is no removal, only Clear.
 */
#include "objectfile/symbol_index.h"

#include <cstdlib>
#include <functional>
#include <new>
#include <utility>

#include "objectfile/large_blocks.h"
#include "objectfile/symbol.h"

namespace ObjectFile {

namespace {

constexpr std::size_t kFirstSlots = 16;

}  // namespace

std::size_t CSymbolIndex::Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

// Probing starts at hash & mask. The stored hash is compared first, so most names differing from
// the one sought are rejected without a string comparison.
CSymbol* CSymbolIndex::Find(std::string_view name, std::size_t hash) const {
    if (m_nSlots == 0) return nullptr;
    const std::size_t mask = m_nSlots - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_pSlots[i];
        if (!slot.pSymbol) return nullptr;
        if (slot.nHash == hash && slot.pSymbol->m_sName == name) return slot.pSymbol;
    }
}

// Growth comes before Place, which needs a free slot. No check for a duplicate name is made here.
void CSymbolIndex::Add(CSymbol* symbol, std::size_t hash) {
    Reserve(m_nCount + 1);
    Place({hash, symbol});
    ++m_nCount;
}

void CSymbolIndex::Reserve(std::size_t count) {
    const std::size_t slots = SlotsFor(count);
    if (slots > m_nSlots) Rebuild(slots);
}

void CSymbolIndex::Clear() {
    m_pSlots.reset();
    m_nSlots = 0;
    m_nCount = 0;
}

// The result is the smallest doubling of 16 that is at least twice count. For count 8 it is 16;
// for count 9, 8 < 9 gives 32.
std::size_t CSymbolIndex::SlotsFor(std::size_t count) {
    std::size_t slots = kFirstSlots;
    while (slots / 2 < count) slots *= 2;
    return slots;
}

void CSymbolIndex::FreeSlots::operator()(Slot* slots) const {
    if (nBytes > 0)
        FreeLargeBlock(slots, nBytes);
    else
        std::free(slots);
}

// Both paths yield zeroed memory, so every slot starts empty. The deleter records the large-block
// size, and 0 means the memory came from calloc.
CSymbolIndex::Slots CSymbolIndex::MakeSlots(std::size_t count) {
    const std::size_t bytes = count * sizeof(Slot);
    // Memory fresh from the system reads as zeros: the large blocks are not touched here.
    const std::size_t large = bytes >= kLargeBlockWorth ? LargeBlocksFor(bytes) : 0;
    void* memory = large > 0 ? AllocateLargeBlock(large) : std::calloc(count, sizeof(Slot));
    if (!memory) throw std::bad_alloc();
    return Slots(static_cast<Slot*>(memory), FreeSlots{large});
}

// The new array is swapped in, and each old entry is placed again by its stored hash without
// rehashing the name. The old array is freed when old leaves scope.
void CSymbolIndex::Rebuild(std::size_t slots) {
    Slots old = MakeSlots(slots);
    const std::size_t oldSlots = m_nSlots;
    old.swap(m_pSlots);
    m_nSlots = slots;
    for (std::size_t i = 0; i < oldSlots; ++i)
        if (old[i].pSymbol) Place(old[i]);
}

void CSymbolIndex::Place(const Slot& slot) {
    const std::size_t mask = m_nSlots - 1;
    std::size_t i = slot.nHash & mask;
    while (m_pSlots[i].pSymbol) i = (i + 1) & mask;
    m_pSlots[i] = slot;
}

}  // namespace ObjectFile
