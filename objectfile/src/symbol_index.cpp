#include "objectfile/symbol_index.h"

#include <functional>
#include <utility>

#include "objectfile/symbol.h"

namespace ObjectFile {

namespace {

constexpr std::size_t kFirstSlots = 16;

}  // namespace

std::size_t CSymbolIndex::Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

CSymbol* CSymbolIndex::Find(std::string_view name, std::size_t hash) const {
    if (m_vSlots.empty()) return nullptr;
    const std::size_t mask = m_vSlots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_vSlots[i];
        if (!slot.pSymbol) return nullptr;
        if (slot.nHash == hash && slot.pSymbol->m_sName == name) return slot.pSymbol;
    }
}

void CSymbolIndex::Add(CSymbol* symbol, std::size_t hash) {
    Reserve(m_nCount + 1);
    Place({hash, symbol});
    ++m_nCount;
}

void CSymbolIndex::Reserve(std::size_t count) {
    const std::size_t slots = SlotsFor(count);
    if (slots > m_vSlots.size()) Rebuild(slots);
}

void CSymbolIndex::Clear() {
    m_vSlots.clear();
    m_vSlots.shrink_to_fit();
    m_nCount = 0;
}

std::size_t CSymbolIndex::SlotsFor(std::size_t count) {
    std::size_t slots = kFirstSlots;
    while (slots / 2 < count) slots *= 2;
    return slots;
}

void CSymbolIndex::Rebuild(std::size_t slots) {
    std::vector<Slot> old(slots, Slot{0, nullptr});
    old.swap(m_vSlots);
    for (const Slot& slot : old)
        if (slot.pSymbol) Place(slot);
}

void CSymbolIndex::Place(const Slot& slot) {
    const std::size_t mask = m_vSlots.size() - 1;
    std::size_t i = slot.nHash & mask;
    while (m_vSlots[i].pSymbol) i = (i + 1) & mask;
    m_vSlots[i] = slot;
}

}  // namespace ObjectFile
