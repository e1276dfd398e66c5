#ifndef HALVENOR_DATA_DIRECTORY_H
#define HALVENOR_DATA_DIRECTORY_H
// The data directory, which holds the users' folders: a directory that the
// server made and marked as its own (or took over while it was empty), that
// nobody but the server's user may write, and that no other user can rename
// or swap: every directory above it belongs to root or to the server's user
// and is writable by nobody else, unless its sticky bit keeps others from
// renaming what is not theirs (sshd's StrictModes rule). The host makes it
// the working directory before the first session, since the users' folders
// are named relative to that.
#include "vesk/halvenor_export.h"

enum TDataDirProblem {
    DATA_DIR_OWN,        // none: the directory is the server's own
    DATA_DIR_UNUSABLE,   // it cannot be opened or made: errno says why
    DATA_DIR_NOT_OWN,    // a link, another user's, or not empty and not marked
    DATA_DIR_OPEN,       // group or others can write it
    DATA_DIR_RENAMABLE,  // a directory above it lets another user rename it
    DATA_DIR_IN_USE,     // another server serves it
};

// Opens the data directory at path, making it (mode 0700, marked) when it is
// missing and marking it when it is empty, and locks its marker: a server
// holds that lock for as long as it serves the directory, so that no second
// one serves it meanwhile, and a server that crashed holds none. Its
// descriptor, with the descriptor that holds the lock, which the host keeps
// open, in *lock; or -1 with the reason in *problem.
HALVENOR_EXPORT int openDataDirectory(const char* path, TDataDirProblem* problem, int* lock);

// The most bytes the data directory (the working directory) may take on the
// disk, as du counts them; a save that would take it past them is refused
// with PMLE_NO_SRC_FILE and nothing is written. Measures the directory as it
// is now. 0, the default: no limit.
HALVENOR_EXPORT void setDataLimit(long long bytes);

#endif
