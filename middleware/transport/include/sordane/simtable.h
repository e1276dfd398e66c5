#ifndef SORDANE_SIMTABLE_H
#define SORDANE_SIMTABLE_H
// The simulator table of the remote clients and the simulator middleware: one
// process-wide list of simulators (name, host, port), without a lock, and the
// reader of the simulator list file, one simulator a line:
//   <SIMID>name</SIMID><HOST>host</HOST><PORT>port</PORT>
#include "vesk/sordane_export.h"

struct TSimNode {
    char* name;  // heap copies of the texts; all null in the final node
    char* host;
    char* port;
    TSimNode* next;
};

// The first node, or null while the table is empty. A table of n simulators
// has n + 1 nodes: the list always ends in one empty node.
extern SORDANE_EXPORT TSimNode* simtable;

// The list file is read in pieces of at most this many characters, the line
// break included; each piece counts as a line.
constexpr int kSimListPieceLength = 79;

// Appends copies of the three texts (a null text as an empty one).
SORDANE_EXPORT void insertNewSim(const char* name, const char* host, const char* port);
// Appends heap copies of name, host and port of every simulator in order to
// out, which has room for capacity strings, and stores how many it appended;
// a simulator whose three strings do not fit is left out with those after it.
// The caller frees each string with free().
SORDANE_EXPORT void getSimArray(char** out, int* n, int capacity);
// The same for an out with room for three strings per simulator.
SORDANE_EXPORT void getSimArray(char** out, int* n);
// Prints "Name: %10.10s\tIP: %5s\tport: %s\n" for every simulator on standard output.
SORDANE_EXPORT void printSimTable();
// Frees every node and leaves the table empty.
SORDANE_EXPORT void releaseSimTable();

// Reads the list file: for each piece, the name, host and port found in it
// go into ids, hosts and ports at index *count (a missing or incomplete
// element leaves that entry as it was, null as the caller set it), and
// *count grows by one for every piece. At most capacity pieces are read.
// A file that cannot be opened leaves *count 0 and the arrays untouched.
// The caller frees the strings with free().
SORDANE_EXPORT void getConfigXMLDocument(const char* path, char** ids, char** hosts, char** ports, int* count,
                                         int capacity);
// The same for arrays with room for every line of the file.
SORDANE_EXPORT void getConfigXMLDocument(const char* path, char** ids, char** hosts, char** ports, int* count);

#endif
