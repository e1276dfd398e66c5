// The simulator list file, read piece by piece as the clients have always
// read it: a long line is two or more pieces, each counting as a line.
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "sordane/element.h"
#include "sordane/simtable.h"

namespace {

// Stores a copy of the content of the first open...close element of piece at
// or after *from into *slot, and moves *from past it; an incomplete pair
// stores nothing and leaves *from where it was.
void takeElement(std::string_view piece, std::string_view open, std::string_view close, size_t* from, char** slot) {
    const auto found = findElement(piece, open, close, *from);
    if (!found) return;
    *slot = strndup(piece.data() + found->begin, found->length);
    *from = found->next;
}

}  // namespace

void getConfigXMLDocument(const char* path, char** ids, char** hosts, char** ports, int* count, int capacity) {
    *count = 0;
    FILE* file = path ? std::fopen(path, "re") : nullptr;
    if (!file) return;
    char piece[kSimListPieceLength + 1];
    while (*count < capacity && std::fgets(piece, sizeof piece, file)) {
        const std::string_view text(piece, std::strlen(piece));
        size_t from = 0;
        takeElement(text, "<SIMID>", "</SIMID>", &from, &ids[*count]);
        takeElement(text, "<HOST>", "</HOST>", &from, &hosts[*count]);
        takeElement(text, "<PORT>", "</PORT>", &from, &ports[*count]);
        ++*count;
    }
    std::fclose(file);
}

void getConfigXMLDocument(const char* path, char** ids, char** hosts, char** ports, int* count) {
    getConfigXMLDocument(path, ids, hosts, ports, count, INT_MAX);
}
