#ifndef VESKTOOL_WORD_INDEX_H
#define VESKTOOL_WORD_INDEX_H
// The words of a generated assembler's syntax that its scanner reads as a
// name or a number and then looks up, rather than matching each word in a
// rule of its own: thousands of mnemonics make no scanner too large to build.
#include <cstddef>
#include <cstdint>
#include <vector>

struct AsmWord {
    const char* m_pText;
    int m_nToken;
    // The token of the word directly followed by digits (r16 beside "r"
    // #U), 0 when the word takes none.
    int m_nDigitsToken;
    // Of a mnemonic whose token stands for those of one shape: its place
    // among them, which tells the grammar's action its constants.
    int m_nMember;
};

class CAsmWordIndex {
public:
    // The words live as long as the index; no text twice.
    CAsmWordIndex(const AsmWord* words, std::size_t count);

    // The word of that text, or null. Inline: the scanner asks for nearly
    // every token, mostly a few letters long.
    const AsmWord* Find(const char* text, std::size_t length) const {
        const std::uint32_t hash = Hash(text, length);
        for (std::uint32_t slot = hash & m_nMask; m_vSlots[slot].m_nWord; slot = (slot + 1) & m_nMask) {
            const CSlot& entry = m_vSlots[slot];
            if (entry.m_nHash != hash || m_vnLengths[entry.m_nWord - 1] != length) continue;
            const char* word = m_pWords[entry.m_nWord - 1].m_pText;
            std::size_t i = 0;
            while (i < length && word[i] == text[i]) ++i;
            if (i == length) return &m_pWords[entry.m_nWord - 1];
        }
        return nullptr;
    }

private:
    // FNV-1a: words are short, and a multiply a byte is all it costs.
    static std::uint32_t Hash(const char* text, std::size_t length) {
        std::uint32_t hash = 2166136261u;
        for (std::size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
        return hash;
    }

    // Open addressing: a slot holds a word's hash and its position plus one,
    // 0 when empty; at most half of them are used. A text is compared only
    // with the words of its hash and length.
    struct CSlot {
        std::uint32_t m_nHash;
        std::uint32_t m_nWord;
    };
    const AsmWord* m_pWords;
    std::vector<std::uint32_t> m_vnLengths;
    std::vector<CSlot> m_vSlots;
    std::uint32_t m_nMask = 0;
};

#endif
