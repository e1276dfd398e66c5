#ifndef VESKTOOL_DSM_DECODER_H
#define VESKTOOL_DSM_DECODER_H
// Finds the instruction that bits begin with: the first form, in the order of
// the table, whose fixed bits they match. A tree over the bits that tell the
// forms apart leads to the few forms that can match, which are then compared
// whole, so the answer is that of trying every form in order.
#include <cstdint>
#include <string>
#include <vector>

#include "vesktool/disassembler.h"

namespace vesktool {

class Decoder {
public:
    Decoder(const DsmForm* forms, unsigned count);

    // The index of the form that the bits ('0' and '1') begin with, -1 for none.
    int Find(const std::string& bits) const;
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
    };
    static constexpr std::size_t kPackedBits = 64;

    struct Node {
        std::size_t m_nBit = 0;  // the bit tested; a leaf tests none
        bool m_bLeaf = true;
        unsigned m_anChild[2] = {0, 0};
        std::vector<unsigned> m_vnForms;  // of a leaf, in the order of the table
    };

    unsigned Build(std::vector<unsigned> forms, std::vector<bool>& tested);
    bool Matches(unsigned form, const std::string& bits) const;
    int FindPacked(const std::string& bits) const;

    std::vector<std::string> m_vsBits;
    std::vector<Packed> m_vPacked;  // every form, when none is longer than kPackedBits
    std::vector<Node> m_vNodes;
    std::size_t m_nLongest = 0;
    std::size_t m_nShortest = 0;
};

}  // namespace vesktool

#endif
