/*
 * Locates elements by plain substring search on a view, so offsets count from the view's first
 * byte.
 */
#include "sordane/element.h"

std::optional<TElement> findElement(std::string_view text, std::string_view open, std::string_view close, size_t from) {
    const size_t start = text.find(open, from);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t begin = start + open.size();
    const size_t end = text.find(close, begin);
    if (end == std::string_view::npos) return std::nullopt;
    // E.g. "<ID>x</ID>" gives 0, 4, 1, 5, 10.
    return TElement{start, begin, end - begin, end, end + close.size()};
}
