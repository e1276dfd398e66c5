#include "dsm_decision.h"

#include <algorithm>

namespace brantic {

namespace {

// A tree of more nodes ends in longer leaves instead: it stays right, only
// the leaves are compared form by form.
constexpr size_t kMaxNodes = 1 << 16;
// So few forms are compared whole at once.
constexpr size_t kLeafForms = 2;
// The index takes at most so many bits (a table of 2^16 entries), all in the
// first packed word, and fewer where its entries would list more forms than
// kIndexWork together.
constexpr size_t kIndexBits = 16;
constexpr uint64_t kIndexWork = 1 << 20;

char BitOf(const CForm& form, size_t bit) { return bit < form.m_sBits.size() ? form.m_sBits[bit] : 'x'; }

// How many of the forms fix the bit, when some fix it to 0 and some to 1;
// else 0, as the bit tells none of them apart.
size_t FixingBothWays(const std::vector<CForm>& all, const std::vector<unsigned>& forms, size_t bit) {
    size_t zeros = 0;
    size_t ones = 0;
    for (unsigned form : forms) {
        const char value = BitOf(all[form], bit);
        zeros += value == '0';
        ones += value == '1';
    }
    return zeros > 0 && ones > 0 ? zeros + ones : 0;
}

class CDecider {
public:
    explicit CDecider(const std::vector<CForm>& forms) : m_Forms(forms) {
        for (const CForm& form : forms) {
            m_Decision.m_nLongest = std::max(m_Decision.m_nLongest, form.m_sBits.size());
            m_Decision.m_nShortest = m_Decision.m_nShortest == 0
                                         ? form.m_sBits.size()
                                         : std::min(m_Decision.m_nShortest, form.m_sBits.size());
        }
    }

    CDecision Decide() {
        BuildIndex();
        if (m_Decision.m_vnIndex.empty()) {
            std::vector<bool> tested(m_Decision.m_nLongest, false);
            TreeNode(AllForms(), tested);
        }
        return std::move(m_Decision);
    }

private:
    std::vector<unsigned> AllForms() const {
        std::vector<unsigned> all(m_Forms.size());
        for (unsigned i = 0; i < all.size(); ++i) all[i] = i;
        return all;
    }

    // A node for the forms: a test of the bit that the most of them fix, as
    // long as some fix it to 0 and some to 1 (a form that leaves it open goes
    // both ways); a leaf that lists them when none does or they are few.
    unsigned TreeNode(const std::vector<unsigned>& forms, std::vector<bool>& tested) {
        std::vector<CDecisionNode>& nodes = m_Decision.m_vNodes;
        const unsigned index = static_cast<unsigned>(nodes.size());
        nodes.push_back({kLeafBit, {0, 0}});
        const size_t end = m_Decision.m_nLongest;
        const size_t bit =
            forms.size() > kLeafForms && nodes.size() < kMaxNodes ? SplitBit(m_Forms, forms, tested, end) : end;
        if (bit == end) {
            nodes[index].m_anNext[0] = LeafList(forms);
            return index;
        }
        std::vector<unsigned> sides[2];
        SplitAt(m_Forms, forms, bit, sides);
        tested[bit] = true;
        const unsigned zero = TreeNode(sides[0], tested);
        const unsigned one = TreeNode(sides[1], tested);
        tested[bit] = false;
        nodes[index] = {static_cast<unsigned>(bit), {zero, one}};
        return index;
    }

    unsigned LeafList(const std::vector<unsigned>& forms) {
        std::vector<unsigned>& lists = m_Decision.m_vnLists;
        const unsigned first = static_cast<unsigned>(lists.size());
        lists.insert(lists.end(), forms.begin(), forms.end());
        lists.push_back(kEndOfList);
        return first;
    }

    // The bits of the first word that some forms fix to 0 and some to 1,
    // those that the most forms fix first.
    std::vector<size_t> IndexBits() const {
        const std::vector<unsigned> all = AllForms();
        std::vector<std::pair<size_t, size_t>> fixed;  // forms that fix it, bit
        for (size_t bit = 0; bit < std::min(m_Decision.m_nLongest, kWordBits); ++bit)
            if (const size_t forms = FixingBothWays(m_Forms, all, bit)) fixed.emplace_back(forms, bit);
        std::stable_sort(fixed.begin(), fixed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<size_t> bits;
        for (size_t i = 0; i < fixed.size() && i < kIndexBits; ++i) bits.push_back(fixed[i].second);
        return bits;
    }

    // As many index bits as listing the forms of every entry allows, in the
    // order of the form, the entries of the index, and its runs.
    void BuildIndex() {
        std::vector<size_t> bits = IndexBits();
        const std::vector<unsigned> all = AllForms();
        for (; !bits.empty(); bits.pop_back()) {
            std::vector<size_t> sorted = bits;
            std::sort(sorted.begin(), sorted.end());
            std::vector<bool> tested(m_Decision.m_nLongest, false);
            for (size_t bit : sorted) tested[bit] = true;
            m_Decision.m_vNodes.clear();
            m_Decision.m_vnLists.clear();
            m_Decision.m_vnIndex.assign(size_t{1} << sorted.size(), 0);
            uint64_t work = kIndexWork;
            if (FillEntries(all, sorted, 0, 0, tested, work)) {
                bits = sorted;
                break;
            }
        }
        if (bits.empty()) {
            m_Decision.m_vNodes.clear();
            m_Decision.m_vnLists.clear();
            m_Decision.m_vnIndex.clear();
            return;
        }
        const size_t count = bits.size();
        for (size_t j = 0; j < count;) {
            size_t width = 1;
            while (j + width < count && bits[j + width] == bits[j] + width) ++width;
            m_Decision.m_vRuns.push_back({static_cast<unsigned>(kWordBits - bits[j] - width),
                                          static_cast<unsigned>(width), static_cast<unsigned>(count - j - width)});
            j += width;
        }
    }

    // The entries below depth of the index (of the bits), from entry on, for
    // the forms that agree with the index bits above: split on the next index
    // bit until no form fixes one below, where all those entries share one
    // node. False when the entries would list more forms than work allows.
    bool FillEntries(const std::vector<unsigned>& forms, const std::vector<size_t>& bits, size_t depth, size_t entry,
                     std::vector<bool>& tested, uint64_t& work) {
        bool below = false;
        for (size_t d = depth; d < bits.size() && !below; ++d)
            for (unsigned form : forms) below = below || BitOf(m_Forms[form], bits[d]) != 'x';
        if (!below) {
            if (work < forms.size() + 1) return false;
            work -= forms.size() + 1;
            const unsigned node = TreeNode(forms, tested);
            const size_t entries = size_t{1} << (bits.size() - depth);
            std::fill_n(m_Decision.m_vnIndex.begin() + static_cast<std::ptrdiff_t>(entry), entries, node);
            return true;
        }
        std::vector<unsigned> sides[2];
        SplitAt(m_Forms, forms, bits[depth], sides);
        const size_t half = size_t{1} << (bits.size() - depth - 1);
        return FillEntries(sides[0], bits, depth + 1, entry, tested, work) &&
               FillEntries(sides[1], bits, depth + 1, entry + half, tested, work);
    }

    const std::vector<CForm>& m_Forms;
    CDecision m_Decision;
};

std::vector<uint64_t> Packed(const std::string& bits, bool values) {
    std::vector<uint64_t> words((bits.size() + kWordBits - 1) / kWordBits, 0);
    for (size_t i = 0; i < bits.size(); ++i)
        if (values ? bits[i] == '1' : bits[i] != 'x')
            words[i / kWordBits] |= uint64_t{1} << (kWordBits - 1 - i % kWordBits);
    return words;
}

}  // namespace

CDecision Decide(const std::vector<CForm>& forms) { return CDecider(forms).Decide(); }

std::vector<uint64_t> PackedMask(const std::string& bits) { return Packed(bits, false); }

std::vector<uint64_t> PackedValue(const std::string& bits) { return Packed(bits, true); }

size_t SplitBit(const std::vector<CForm>& all, const std::vector<unsigned>& forms, const std::vector<bool>& tested,
                size_t end) {
    size_t best = end;
    size_t bestFixed = 0;
    for (size_t bit = 0; bit < end; ++bit) {
        const size_t fixed = tested[bit] ? 0 : FixingBothWays(all, forms, bit);
        if (fixed > bestFixed) {
            best = bit;
            bestFixed = fixed;
        }
    }
    return best;
}

void SplitAt(const std::vector<CForm>& all, const std::vector<unsigned>& forms, size_t bit,
             std::vector<unsigned> (&sides)[2]) {
    for (unsigned form : forms) {
        const char value = BitOf(all[form], bit);
        if (value != '1') sides[0].push_back(form);
        if (value != '0') sides[1].push_back(form);
    }
}

}  // namespace brantic
