/*
 * Finds which form of a table a string of '0' and '1' characters begins with. The bits are packed
 * high bit first into 64-bit words. If the table has runs, its index picks a start node from
 * fields of the first word. A decision tree then follows single bits to a leaf, and the leaf's
 * candidate forms are checked whole in list order. The packed words are sized once for the longest
 * form of any table.
 */
#include "decoder.h"

#include <algorithm>

#include "vesk_digits.h"

namespace vesktool {

Decoder::Decoder(const DsmTool& tool) : m_Tool(tool) {
    std::size_t longest = 0;
    for (unsigned t = 0; t < tool.m_nTables; ++t)
        longest = std::max<std::size_t>(longest, tool.m_pTables[t].m_nLongest);
    // At least one word, because Find always reads word 0; a longest form of 70 bits needs 2.
    m_vnPacked.assign(std::max<std::size_t>(1, (longest + kWordBits - 1) / kWordBits), 0);
}

// Eight digits at a time.
void Decoder::Pack(const char* bits, std::size_t count, std::size_t longest) {
    const std::size_t length = std::min(count, longest);
    const std::size_t words = (longest + kWordBits - 1) / kWordBits;
    std::fill_n(m_vnPacked.begin(), words, 0);
    std::size_t i = 0;
    for (; i + VeskDigits::kGathered <= length; i += VeskDigits::kGathered)
        m_vnPacked[i / kWordBits] |= std::uint64_t{VeskDigits::Gather(bits + i)}
                                     << (kWordBits - VeskDigits::kGathered - i % kWordBits);
    // Bit i goes to position 63 - i % 64 of word i / 64, and bits[i] & 1 turns '1' into 1 and '0'
    // into 0.
    for (; i < length; ++i)
        m_vnPacked[i / kWordBits] |= static_cast<std::uint64_t>(bits[i] & 1) << (kWordBits - 1 - i % kWordBits);
}

bool Decoder::Matches(const DsmForm& form, std::size_t count) const {
    if (form.m_nLength > count) return false;
    const std::uint64_t* mask = m_Tool.m_pMasks + form.m_nFirstWord;
    const std::uint64_t* value = m_Tool.m_pValues + form.m_nFirstWord;
    for (std::size_t w = 0; w * kWordBits < form.m_nLength; ++w)
        if ((m_vnPacked[w] & mask[w]) != value[w]) return false;
    return true;
}

int Decoder::Find(unsigned table, const char* bits, std::size_t count) {
    const DsmTable& decoding = m_Tool.m_pTables[table];
    Pack(bits, count, decoding.m_nLongest);
    unsigned node = decoding.m_nRoot;
    if (decoding.m_nRuns > 0) {
        std::size_t entry = 0;
        for (const DsmIndexRun* run = m_Tool.m_pRuns + decoding.m_nFirstRun;
             run != m_Tool.m_pRuns + decoding.m_nFirstRun + decoding.m_nRuns; ++run)
            entry |=
                static_cast<std::size_t>((m_vnPacked[0] >> run->m_nShift) & ((std::uint64_t{1} << run->m_nWidth) - 1))
                << run->m_nTo;
        node = m_Tool.m_pEntries[decoding.m_nFirstEntry + entry];
    }
    // A bit beyond the end is 0: the forms that fix it cannot match, and
    // those that leave it open stand on both sides.
    for (const DsmNode* at = &m_Tool.m_pNodes[node]; at->m_nBit != kDsmLeaf; at = &m_Tool.m_pNodes[node])
        node = at->m_anNext[m_vnPacked[at->m_nBit / kWordBits] >> (kWordBits - 1 - at->m_nBit % kWordBits) & 1];
    // A leaf's m_anNext[0] is where its list starts; the first listed form that also fits whole
    // wins.
    for (const unsigned* form = m_Tool.m_pLists + m_Tool.m_pNodes[node].m_anNext[0]; *form != kDsmEndOfList; ++form)
        if (Matches(m_Tool.m_pForms[*form], count)) return static_cast<int>(*form);
    return -1;
}

}  // namespace vesktool
