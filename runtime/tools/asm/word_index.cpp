#include "vesktool/word_index.h"

#include <cstring>

CAsmWordIndex::CAsmWordIndex(const AsmWord* words, std::size_t count) : m_pWords(words) {
    std::size_t slots = 2;
    while (slots < 2 * count) slots *= 2;
    m_vnSlots.assign(slots, 0);
    m_nMask = static_cast<std::uint32_t>(slots - 1);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t slot = Hash(words[i].m_pText, std::strlen(words[i].m_pText)) & m_nMask;
        while (m_vnSlots[slot]) slot = (slot + 1) & m_nMask;
        m_vnSlots[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

const AsmWord* CAsmWordIndex::Find(const char* text, std::size_t length) const {
    for (std::uint32_t slot = Hash(text, length) & m_nMask; m_vnSlots[slot]; slot = (slot + 1) & m_nMask) {
        const AsmWord& word = m_pWords[m_vnSlots[slot] - 1];
        if (std::strncmp(word.m_pText, text, length) == 0 && word.m_pText[length] == '\0') return &word;
    }
    return nullptr;
}

// FNV-1a: words are short, and a multiply a byte is all it costs.
std::uint32_t CAsmWordIndex::Hash(const char* text, std::size_t length) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
    return hash;
}
