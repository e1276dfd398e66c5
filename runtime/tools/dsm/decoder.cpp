#include "decoder.h"

#include <algorithm>

#include "vesk_digits.h"

namespace vesktool {

namespace {

// A tree of more nodes ends in longer leaves instead: it stays correct, only
// the leaves are compared form by form.
constexpr std::size_t kMaxNodes = 1 << 16;
// So few forms are compared whole at once.
constexpr std::size_t kLeafForms = 2;
// The index takes at most so many bits (a table of 2^16 entries), and fewer
// where its entries would list more forms than so many.
constexpr std::size_t kIndexBits = 16;
constexpr std::uint64_t kIndexWork = 1 << 20;
constexpr unsigned kEndOfList = ~0u;

}  // namespace

Decoder::Decoder(const DsmForm* forms, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        m_vsBits.emplace_back(forms[i].m_pBits);
        const std::size_t length = m_vsBits.back().size();
        m_nLongest = std::max(m_nLongest, length);
        m_nShortest = i == 0 ? length : std::min(m_nShortest, length);
    }
    if (count > 0 && m_nLongest <= kPackedBits) {
        for (const std::string& bits : m_vsBits) {
            Packed packed;
            packed.m_nLength = bits.size();
            for (std::size_t i = 0; i < bits.size(); ++i) {
                const std::uint64_t bit = std::uint64_t{1} << (kPackedBits - 1 - i);
                if (bits[i] != 'x') packed.m_nMask |= bit;
                if (bits[i] == '1') packed.m_nValue |= bit;
            }
            m_vPacked.push_back(packed);
        }
        BuildIndex();
    }
    if (count > 0 && m_vnIndex.empty()) {
        std::vector<bool> tested(m_nLongest, false);
        Build(AllForms(), tested);
    }
}

std::vector<unsigned> Decoder::AllForms() const {
    std::vector<unsigned> all(m_vsBits.size());
    for (unsigned i = 0; i < all.size(); ++i) all[i] = i;
    return all;
}

bool Decoder::Fixes(unsigned form, std::size_t bit) const {
    const std::string& bits = m_vsBits[form];
    return bit < bits.size() && bits[bit] != 'x';
}

// How many of the forms fix the bit, when some fix it to 0 and some to 1;
// else 0, as the bit tells none of them apart.
std::size_t Decoder::Telling(const std::vector<unsigned>& forms, std::size_t bit) const {
    std::size_t zeros = 0;
    std::size_t ones = 0;
    for (unsigned form : forms) {
        const std::string& bits = m_vsBits[form];
        if (bit < bits.size() && bits[bit] == '0') ++zeros;
        if (bit < bits.size() && bits[bit] == '1') ++ones;
    }
    return zeros > 0 && ones > 0 ? zeros + ones : 0;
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
            const std::size_t fixed = tested[bit] ? 0 : Telling(forms, bit);
            if (fixed > bestFixed) {
                best = bit;
                bestFixed = fixed;
            }
        }
    }
    if (best == m_nLongest) {
        m_vNodes[index].m_nForms = List(forms);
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

unsigned Decoder::List(const std::vector<unsigned>& forms) {
    const unsigned first = static_cast<unsigned>(m_vnLists.size());
    m_vnLists.insert(m_vnLists.end(), forms.begin(), forms.end());
    m_vnLists.push_back(kEndOfList);
    return first;
}

// The bits that some forms fix to 0 and some to 1, those that the most forms
// fix first.
std::vector<std::size_t> Decoder::IndexBits() const {
    const std::vector<unsigned> all = AllForms();
    std::vector<std::pair<std::size_t, std::size_t>> fixed;  // forms that fix it, bit
    for (std::size_t bit = 0; bit < m_nLongest; ++bit)
        if (const std::size_t forms = Telling(all, bit)) fixed.emplace_back(forms, bit);
    std::stable_sort(fixed.begin(), fixed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::size_t> bits;
    for (std::size_t i = 0; i < fixed.size() && i < kIndexBits; ++i) bits.push_back(fixed[i].second);
    return bits;
}

// As many index bits as listing the forms of every entry allows, in the
// order of the form, and the entries of the index.
void Decoder::BuildIndex() {
    std::vector<std::size_t> bits = IndexBits();
    const std::vector<unsigned> all = AllForms();
    for (; !bits.empty(); bits.pop_back()) {
        std::vector<std::size_t> sorted = bits;
        std::sort(sorted.begin(), sorted.end());
        // Of each form, the index bits it fixes and their values, the first the lowest.
        m_vIndexed.assign(m_vsBits.size(), {});
        for (unsigned form = 0; form < m_vsBits.size(); ++form) {
            for (std::size_t j = 0; j < sorted.size(); ++j) {
                if (!Fixes(form, sorted[j])) continue;
                m_vIndexed[form].m_nMask |= 1u << j;
                if (m_vsBits[form][sorted[j]] == '1') m_vIndexed[form].m_nValue |= 1u << j;
            }
        }
        std::vector<bool> tested(m_nLongest, false);
        for (std::size_t bit : sorted) tested[bit] = true;
        m_vNodes.clear();
        m_vnLists.clear();
        m_vnIndex.assign(std::size_t{1} << sorted.size(), 0);
        std::uint64_t work = kIndexWork;
        if (Fill(all, sorted.size(), 0, 0, tested, work)) {
            bits = sorted;
            break;
        }
    }
    m_vIndexed.clear();
    if (bits.empty()) {
        m_vNodes.clear();
        m_vnLists.clear();
        m_vnIndex.clear();
        return;
    }
    const std::size_t count = bits.size();
    for (std::size_t j = 0; j < count;) {
        std::size_t width = 1;
        while (j + width < count && bits[j + width] == bits[j] + width) ++width;
        m_vRuns.push_back({static_cast<unsigned>(kPackedBits - bits[j] - width), (std::uint64_t{1} << width) - 1,
                           static_cast<unsigned>(count - j - width)});
        j += width;
    }
}

// The entries below depth of the index (of count bits), from entry on, for
// the forms that agree with the index bits above: split on the next index
// bit until no form fixes one below, where all those entries share one node.
// False when the entries would list more forms than work allows.
bool Decoder::Fill(const std::vector<unsigned>& forms, std::size_t count, std::size_t depth, std::size_t entry,
                   std::vector<bool>& tested, std::uint64_t& work) {
    std::uint32_t below = 0;
    for (unsigned form : forms) below |= m_vIndexed[form].m_nMask >> depth;
    if (below == 0) {
        if (work < forms.size() + 1) return false;
        work -= forms.size() + 1;
        const unsigned node = Build(forms, tested);
        const std::size_t entries = std::size_t{1} << (count - depth);
        std::fill(m_vnIndex.begin() + static_cast<std::ptrdiff_t>(entry),
                  m_vnIndex.begin() + static_cast<std::ptrdiff_t>(entry + entries), node);
        return true;
    }
    std::vector<unsigned> side[2];
    for (unsigned form : forms) {
        const Indexed& indexed = m_vIndexed[form];
        const bool fixed = indexed.m_nMask >> depth & 1u;
        const bool one = indexed.m_nValue >> depth & 1u;
        if (!fixed || !one) side[0].push_back(form);
        if (!fixed || one) side[1].push_back(form);
    }
    const std::size_t half = std::size_t{1} << (count - depth - 1);
    return Fill(side[0], count, depth + 1, entry, tested, work) &&
           Fill(side[1], count, depth + 1, entry + half, tested, work);
}

bool Decoder::Matches(unsigned form, const char* bits, std::size_t count) const {
    const std::string& pattern = m_vsBits[form];
    if (pattern.size() > count) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != 'x' && pattern[i] != bits[i]) return false;
    return true;
}

int Decoder::Find(const char* bits, std::size_t count) const {
    if (!m_vPacked.empty()) return FindPacked(bits, count);
    if (m_vNodes.empty()) return -1;
    const Node* node = &m_vNodes[0];
    // A bit beyond the end: the forms that fix it cannot match, those that
    // leave it open stand on both sides.
    while (!node->m_bLeaf) node = &m_vNodes[node->m_anChild[node->m_nBit < count && bits[node->m_nBit] == '1']];
    for (const unsigned* form = &m_vnLists[node->m_nForms]; *form != kEndOfList; ++form)
        if (Matches(*form, bits, count)) return static_cast<int>(*form);
    return -1;
}

// As Find, on the bits packed as the forms are, eight digits at a time,
// zeros beyond the end.
int Decoder::FindPacked(const char* bits, std::size_t count) const {
    const std::size_t available = std::min(count, kPackedBits);
    std::uint64_t packed = 0;
    std::size_t i = 0;
    for (; i + VeskDigits::kGathered <= available; i += VeskDigits::kGathered)
        packed |= std::uint64_t{VeskDigits::Gather(bits + i)} << (kPackedBits - VeskDigits::kGathered - i);
    for (; i < available; ++i) packed |= static_cast<std::uint64_t>(bits[i] & 1) << (kPackedBits - 1 - i);
    const Node* node = &m_vNodes[0];
    if (!m_vnIndex.empty()) {
        std::size_t entry = 0;
        for (const Run& run : m_vRuns) entry |= static_cast<std::size_t>((packed >> run.m_nShift) & run.m_nMask)
                                                << run.m_nTo;
        node = &m_vNodes[m_vnIndex[entry]];
    }
    while (!node->m_bLeaf) node = &m_vNodes[node->m_anChild[packed >> (kPackedBits - 1 - node->m_nBit) & 1]];
    for (const unsigned* form = &m_vnLists[node->m_nForms]; *form != kEndOfList; ++form) {
        const Packed& p = m_vPacked[*form];
        if (p.m_nLength <= count && (packed & p.m_nMask) == p.m_nValue) return static_cast<int>(*form);
    }
    return -1;
}

}  // namespace vesktool
