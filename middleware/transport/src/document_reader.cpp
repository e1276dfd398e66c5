/*
 * Parses a command document in place: ID gives the name and each ITEM after it one argument, each
 * end tag overwritten with a terminator so that name and argv point into the container.
 */
#include <cstring>
#include <string_view>
#include <vector>

#include "document_tags.h"
#include "sordane/document.h"
#include "sordane/element.h"

using namespace document_tags;

bool getCmdXMLDocument(char** name, TShContainer* c, int* argc, char** argv) {
    *argc = 0;
    if (!isShContainerReady(c)) return false;
    const size_t room = static_cast<size_t>(getShContainerRoom(c));
    // Looks at most one byte past the room, so text with no terminator inside it is refused.
    const size_t size = strnlen(c->text, room + 1);
    if (size > room) return false;
    const std::string_view text(c->text, size);

    const auto id = findElement(text, kId, kIdEnd);
    if (!id) return false;
    // Every parameter is found before the text is cut, so that a refused
    // document is left as it came.
    std::vector<TElement> items;
    for (auto item = findElement(text, kItem, kItemEnd, id->next); item;
         item = findElement(text, kItem, kItemEnd, item->next)) {
        // One item over kMaxCmdParams refuses the whole document.
        if (items.size() == kMaxCmdParams) return false;
        items.push_back(*item);
    }
    c->text[id->close] = '\0';
    *name = c->text + id->begin;
    for (const TElement& item : items) {
        c->text[item.close] = '\0';
        argv[(*argc)++] = c->text + item.begin;
    }
    return true;
}
