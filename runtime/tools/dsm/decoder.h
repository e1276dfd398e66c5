#ifndef VESKTOOL_DSM_DECODER_H
#define VESKTOOL_DSM_DECODER_H
// Finds the instruction that bits begin with: the first form, in the order of
// the table, whose fixed bits they match. A tree over the bits that tell the
// forms apart leads to the few forms that can match, which are then compared
// whole, so the answer is that of trying every form in order. Forms of up to
// 64 bits are found through a table first, indexed by the bits that the most
// forms fix, which leads to those few forms, or to a tree over the others.
#include <cstdint>
#include <string>
#include <vector>

#include "vesktool/disassembler.h"

namespace vesktool {

class Decoder {
public:
    Decoder(const DsmForm* forms, unsigned count);

    // The index of the form that the bits ('0' and '1') begin with, -1 for none.
    int Find(const char* bits, std::size_t count) const;
    int Find(const std::string& bits) const { return Find(bits.data(), bits.size()); }
    // The bits of a form.
    std::size_t Length(int form) const { return m_vsBits[static_cast<std::size_t>(form)].size(); }
    // The bits of the longest and of the shortest form; 0 without forms.
    std::size_t Longest() const { return m_nLongest; }
    std::size_t Shortest() const { return m_nShortest; }

private:
    // A form of up to 64 bits as a mask of its fixed bits and their values,
    // the form's first bit the highest: bits packed alike match it when they
    // are as many and agree under the mask.
    struct Packed {
        std::uint64_t m_nMask = 0;
        std::uint64_t m_nValue = 0;
        std::size_t m_nLength = 0;
    };
    static constexpr std::size_t kPackedBits = 64;

    struct Node {
        std::size_t m_nBit = 0;  // the bit tested; a leaf tests none
        bool m_bLeaf = true;
        unsigned m_anChild[2] = {0, 0};
        unsigned m_nForms = 0;  // of a leaf, where its forms begin in m_vnLists
    };

    // Bits of the index that lie side by side in the form: their place in
    // the packed bits and in the index.
    struct Run {
        unsigned m_nShift;
        std::uint64_t m_nMask;
        unsigned m_nTo;
    };

    unsigned Build(std::vector<unsigned> forms, std::vector<bool>& tested);
    unsigned List(const std::vector<unsigned>& forms);
    std::vector<unsigned> AllForms() const;
    bool Fixes(unsigned form, std::size_t bit) const;
    std::size_t Telling(const std::vector<unsigned>& forms, std::size_t bit) const;
    bool Matches(unsigned form, const char* bits, std::size_t count) const;

    void BuildIndex();
    std::vector<std::size_t> IndexBits() const;
    bool Fill(const std::vector<unsigned>& forms, std::size_t count, std::size_t depth, std::size_t entry,
              std::vector<bool>& tested, std::uint64_t& work);
    int FindPacked(const char* bits, std::size_t count) const;

    std::vector<std::string> m_vsBits;
    std::vector<Packed> m_vPacked;  // every form, when none is longer than kPackedBits
    std::vector<Node> m_vNodes;
    // The forms of each leaf and of each entry of the index, in the order of
    // the table, each list ended by kEndOfList.
    std::vector<unsigned> m_vnLists;
    // Of each value of the index bits: the node to go on from.
    std::vector<unsigned> m_vnIndex;
    std::vector<Run> m_vRuns;
    // While the index is built: of each form, the index bits it fixes and
    // their values, the first index bit the lowest.
    struct Indexed {
        std::uint32_t m_nMask = 0;
        std::uint32_t m_nValue = 0;
    };
    std::vector<Indexed> m_vIndexed;
    std::size_t m_nLongest = 0;
    std::size_t m_nShortest = 0;
};

}  // namespace vesktool

#endif
