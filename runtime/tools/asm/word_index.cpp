/*
 * Builds an open-addressed hash table over the words, with at least twice as many slots as words;
 * each slot holds a hash and the word's index plus one, with 0 meaning empty.
 */
#include "vesktool/word_index.h"

#include <cstring>

CAsmWordIndex::CAsmWordIndex(const AsmWord* words, std::size_t count) : m_pWords(words) {
    std::size_t slots = 2;
    while (slots < 2 * count) slots *= 2;
    m_vSlots.assign(slots, CSlot{0, 0});
    m_vnLengths.resize(count);
    m_nMask = static_cast<std::uint32_t>(slots - 1);
    for (std::size_t i = 0; i < count; ++i) {
        m_vnLengths[i] = static_cast<std::uint32_t>(std::strlen(words[i].m_pText));
        const std::uint32_t hash = Hash(words[i].m_pText, m_vnLengths[i]);
        std::uint32_t slot = hash & m_nMask;
        while (m_vSlots[slot].m_nWord) slot = (slot + 1) & m_nMask;
        m_vSlots[slot] = CSlot{hash, static_cast<std::uint32_t>(i + 1)};
    }
}
