#ifndef VESKC_RANGE_INDEX_H
#define VESKC_RANGE_INDEX_H
// The index beside a memory map's chain of address ranges: whether any range
// holds a value, in logarithmic time, so that the constant indexes of many
// CODINGROOT statements against a map of many ranges cost no more than
// reading them. Ranges of pages may overlap; bounds are inclusive.
#include <vector>

struct item_range;

class RangeIndex {
public:
    // Indexes the chain as it is. Throws std::bad_alloc.
    explicit RangeIndex(const item_range* chain);
    bool holds(long long value) const;

private:
    std::vector<long long> lows_;   // the ranges' low bounds, rising
    std::vector<long long> reach_;  // reach_[i]: the highest high bound of the ranges up to lows_[i]
};

#endif
