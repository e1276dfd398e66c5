#include "decoder.h"

#include <algorithm>
#include <cstring>

namespace vesktool {

namespace {

// A tree of more nodes ends in longer leaves instead: it stays correct, only
// the leaves are compared form by form.
constexpr std::size_t kMaxNodes = 1 << 16;
// So few forms are compared whole at once.
constexpr std::size_t kLeafForms = 2;

}  // namespace

Decoder::Decoder(const DsmForm* forms, unsigned count) {
    std::vector<unsigned> all;
    for (unsigned i = 0; i < count; ++i) {
        m_vsBits.emplace_back(forms[i].m_pBits);
        const std::size_t length = m_vsBits.back().size();
        m_nLongest = std::max(m_nLongest, length);
        m_nShortest = i == 0 ? length : std::min(m_nShortest, length);
        all.push_back(i);
    }
    std::vector<bool> tested(m_nLongest, false);
    Build(std::move(all), tested);
    if (m_nLongest > kPackedBits) return;
    for (const std::string& bits : m_vsBits) {
        Packed packed;
        for (std::size_t i = 0; i < bits.size(); ++i) {
            const std::uint64_t bit = std::uint64_t{1} << (kPackedBits - 1 - i);
            if (bits[i] != 'x') packed.m_nMask |= bit;
            if (bits[i] == '1') packed.m_nValue |= bit;
        }
        m_vPacked.push_back(packed);
    }
}

// A node for the forms: a test of the bit that the most of them fix, as long
// as some fix it to 0 and some to 1 (a form that leaves it open goes both ways).
unsigned Decoder::Build(std::vector<unsigned> forms, std::vector<bool>& tested) {
    const unsigned index = static_cast<unsigned>(m_vNodes.size());
    m_vNodes.emplace_back();
    std::size_t best = m_nLongest;
    std::size_t bestFixed = 0;
    if (forms.size() > kLeafForms && m_vNodes.size() < kMaxNodes) {
        for (std::size_t bit = 0; bit < m_nLongest; ++bit) {
            if (tested[bit]) continue;
            std::size_t zeros = 0;
            std::size_t ones = 0;
            for (unsigned form : forms) {
                const std::string& bits = m_vsBits[form];
                if (bit < bits.size() && bits[bit] == '0') ++zeros;
                if (bit < bits.size() && bits[bit] == '1') ++ones;
            }
            if (zeros > 0 && ones > 0 && zeros + ones > bestFixed) {
                best = bit;
                bestFixed = zeros + ones;
            }
        }
    }
    if (best == m_nLongest) {
        m_vNodes[index].m_vnForms = std::move(forms);
        return index;
    }
    std::vector<unsigned> side[2];
    for (unsigned form : forms) {
        const std::string& bits = m_vsBits[form];
        const char bit = best < bits.size() ? bits[best] : 'x';
        if (bit != '1') side[0].push_back(form);
        if (bit != '0') side[1].push_back(form);
    }
    tested[best] = true;
    const unsigned zero = Build(std::move(side[0]), tested);
    const unsigned one = Build(std::move(side[1]), tested);
    tested[best] = false;
    Node& node = m_vNodes[index];
    node.m_bLeaf = false;
    node.m_nBit = best;
    node.m_anChild[0] = zero;
    node.m_anChild[1] = one;
    return index;
}

bool Decoder::Matches(unsigned form, const std::string& bits) const {
    const std::string& pattern = m_vsBits[form];
    if (pattern.size() > bits.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != 'x' && pattern[i] != bits[i]) return false;
    return true;
}

int Decoder::Find(const std::string& bits) const {
    if (m_vNodes.empty()) return -1;
    const Node* node = &m_vNodes[0];
    if (!m_vPacked.empty()) return FindPacked(bits);
    // A bit beyond the end: the forms that fix it cannot match, those that
    // leave it open stand on both sides.
    while (!node->m_bLeaf) node = &m_vNodes[node->m_anChild[node->m_nBit < bits.size() && bits[node->m_nBit] == '1']];
    for (unsigned form : node->m_vnForms)
        if (Matches(form, bits)) return static_cast<int>(form);
    return -1;
}

// As Find, on the bits packed as the forms are, eight digits at a time (each
// less '0' is a byte of 0 or 1, which one multiplication gathers), zeros
// beyond the end.
int Decoder::FindPacked(const std::string& bits) const {
    constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
    constexpr std::uint64_t kGather = 0x8040201008040201ULL;
    constexpr unsigned kTopByte = 56, kByteBits = 8;
    const std::size_t available = std::min(bits.size(), kPackedBits);
    std::uint64_t packed = 0;
    std::size_t i = 0;
    for (; i + kByteBits <= available; i += kByteBits) {
        std::uint64_t eight;
        std::memcpy(&eight, bits.data() + i, sizeof eight);
        packed |= (((eight - kZeros) * kGather) >> kTopByte) << (kPackedBits - kByteBits - i);
    }
    for (; i < available; ++i) packed |= static_cast<std::uint64_t>(bits[i] & 1) << (kPackedBits - 1 - i);
    const Node* node = &m_vNodes[0];
    while (!node->m_bLeaf) node = &m_vNodes[node->m_anChild[packed >> (kPackedBits - 1 - node->m_nBit) & 1]];
    for (unsigned form : node->m_vnForms) {
        const Packed& p = m_vPacked[form];
        if (m_vsBits[form].size() <= bits.size() && (packed & p.m_nMask) == p.m_nValue) return static_cast<int>(form);
    }
    return -1;
}

}  // namespace vesktool
