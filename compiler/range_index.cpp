// The sorted index of a map's address ranges.
#include "range_index.h"

#include <algorithm>
#include <utility>

#include "symtab.h"

RangeIndex::RangeIndex(const item_range* chain) {
    std::vector<std::pair<long long, long long>> ranges;
    for (const item_range* r = chain; r; r = r->next) ranges.emplace_back(r->low, r->high);
    std::sort(ranges.begin(), ranges.end());
    lows_.reserve(ranges.size());
    reach_.reserve(ranges.size());
    for (const auto& [low, high] : ranges) {
        lows_.push_back(low);
        reach_.push_back(reach_.empty() ? high : std::max(reach_.back(), high));
    }
}

// The ranges that start at the value or below hold it when one of them
// reaches it.
bool RangeIndex::holds(long long value) const {
    size_t starting = std::upper_bound(lows_.begin(), lows_.end(), value) - lows_.begin();
    return starting > 0 && reach_[starting - 1] >= value;
}
