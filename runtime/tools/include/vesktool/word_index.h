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
};

class CAsmWordIndex {
public:
    // The words live as long as the index; no text twice.
    CAsmWordIndex(const AsmWord* words, std::size_t count);

    // The word of that text, or null.
    const AsmWord* Find(const char* text, std::size_t length) const;

private:
    static std::uint32_t Hash(const char* text, std::size_t length);

    const AsmWord* m_pWords;
    // Open addressing: a slot holds a word's position plus one, 0 when
    // empty; at most half of them are used.
    std::vector<std::uint32_t> m_vnSlots;
    std::uint32_t m_nMask = 0;
};

#endif
