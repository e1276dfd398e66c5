#ifndef SORDANE_ELEMENT_H
#define SORDANE_ELEMENT_H
// Finding one element of the service's tagged texts (command documents, the
// simulator list, the plugin file): a start tag and the first end tag after it.
// Texts are taken as they stand; there is no nesting and no unescaping.
#include <cstddef>
#include <optional>
#include <string_view>

#include "vesk/sordane_export.h"

struct TElement {
    size_t start;   // offset of the start tag
    size_t begin;   // offset of the content, just after the start tag
    size_t length;  // content length
    size_t close;   // offset of the end tag
    size_t next;    // offset just after the end tag
};

// The first element of text at or after offset from; none when either tag is
// missing. The end tag is looked for only after the start tag.
SORDANE_EXPORT std::optional<TElement> findElement(std::string_view text, std::string_view open, std::string_view close,
                                                   size_t from = 0);

#endif
