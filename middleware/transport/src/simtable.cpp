/*
 * Keeps the process-wide simulator list as a chain ending in one empty node: an insert fills that
 * tail and hangs a new empty node after it, and readers visit only nodes with a successor. Strings
 * come from strdup, so everything is freed with free().
 */
#include "sordane/simtable.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "texts.h"

TSimNode* simtable = nullptr;

namespace {

char* copyText(const char* text) { return strdup(text ? text : ""); }

// Filled nodes are those with a successor: the last node is always the empty one.
template <class Visit>
void forEachSim(Visit visit) {
    for (TSimNode* node = simtable; node && node->next; node = node->next) visit(*node);
}

}  // namespace

void insertNewSim(const char* name, const char* host, const char* port) {
    // The first insert makes the empty node it then fills.
    if (!simtable) simtable = new TSimNode{};
    TSimNode* last = simtable;
    while (last->next) last = last->next;
    last->next = new TSimNode{};
    last->name = copyText(name);
    last->host = copyText(host);
    last->port = copyText(port);
}

void getSimArray(char** out, int* n, int capacity) {
    *n = 0;
    bool full = false;
    forEachSim([&](const TSimNode& sim) {
        // Three free slots per simulator: capacity 7 takes two (6 strings), then every later one
        // is skipped.
        if (full || capacity - *n < 3) {
            full = true;
            return;
        }
        out[(*n)++] = copyText(sim.name);
        out[(*n)++] = copyText(sim.host);
        out[(*n)++] = copyText(sim.port);
    });
}

void getSimArray(char** out, int* n) { getSimArray(out, n, INT_MAX); }

void printSimTable() {
    forEachSim([](const TSimNode& sim) { std::printf(SordaneTexts::kSimLineFormat, sim.name, sim.host, sim.port); });
}

void releaseSimTable() {
    while (simtable) {
        TSimNode* next = simtable->next;
        std::free(simtable->name);
        std::free(simtable->host);
        std::free(simtable->port);
        // The empty tail is deleted too, so simtable ends null.
        delete simtable;
        simtable = next;
    }
}
