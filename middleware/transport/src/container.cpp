/*
 * Allocates, checks and frees shared containers: one zeroed heap block whose text begins four
 * bytes in, after the length prefix.
 */
#include "sordane/container.h"

#include <cstdlib>

void allocShContainer(TShContainer* c, int size) {
    *c = TShContainer{};
    // Too small a size or a failed calloc leaves the container zeroed, so never ready.
    if (size < kShContainerOverhead) return;
    c->raw = static_cast<char*>(std::calloc(static_cast<size_t>(size), 1));
    if (!c->raw) return;
    c->text = c->raw + 4;
    c->capacity = size;
}

void releaseShContainer(TShContainer* c) { std::free(c->raw); }

bool isShContainerReady(const TShContainer* c) {
    return c && c->raw && c->text == c->raw + 4 && c->capacity >= kShContainerOverhead;
}

int32_t getShContainerRoom(const TShContainer* c) {
    return isShContainerReady(c) ? c->capacity - kShContainerOverhead : 0;
}
