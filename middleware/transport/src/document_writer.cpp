/*
 * Writes a command document into a container in two passes of one emitter: the first sums the
 * piece sizes, the second copies, so nothing is written unless all of it fits the room.
 */
#include <cstring>
#include <string_view>

#include "document_tags.h"
#include "sordane/document.h"

namespace {

using namespace document_tags;

// Hands every piece of the document to put, in order; false for a null name,
// after the two start tags.
template <class Put>
bool emitDocument(const char* name, int argc, const char* const* argv, Put put) {
    put(kCommand);
    put(kId);
    // The copy pass still writes these two tags, but length stays 0 and false is returned.
    if (!name) return false;
    put(name);
    put(kIdEnd);
    if (argc != 0 && argv) {
        put(kParams);
        for (int i = 0; i < argc; ++i) {
            // Null entries are skipped without a trace.
            if (!argv[i]) continue;
            put(kItem);
            put(argv[i]);
            put(kItemEnd);
        }
        put(kParamsEnd);
    }
    put(kCommandEnd);
    return true;
}

}  // namespace

bool createCmdXMLDocument(const char* name, TShContainer* c, int argc, const char* const* argv) {
    if (!isShContainerReady(c)) return false;
    c->length = 0;
    c->text[0] = '\0';
    size_t size = 0;
    const bool complete = emitDocument(name, argc, argv, [&](std::string_view piece) { size += piece.size(); });
    // Example: name "go" without arguments sums 9+4+2+5+10 = 30 bytes, refused by a room under 30
    // with the text left empty.
    if (size > static_cast<size_t>(getShContainerRoom(c))) return false;
    char* end = c->text;
    emitDocument(name, argc, argv, [&](std::string_view piece) {
        std::memcpy(end, piece.data(), piece.size());
        end += piece.size();
    });
    *end = '\0';
    if (complete) c->length = static_cast<int32_t>(size);
    return complete;
}
