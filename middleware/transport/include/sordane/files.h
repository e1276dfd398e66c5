#ifndef SORDANE_FILES_H
#define SORDANE_FILES_H
// Reading whole files for the documents that carry them. Only regular files
// are read; a file too large for an int counts as one that cannot be opened.
#include <sys/types.h>

#include "vesk/sordane_export.h"

// The size in bytes; -1 for a null path; 0 when the file cannot be opened,
// is not a regular file, or is larger than an int holds.
SORDANE_EXPORT int getFileSize(const char* path);

// The whole file as a terminated heap text that the caller frees with free();
// null for a null path, an empty or unreadable file, or a short read.
SORDANE_EXPORT char* getFileContent(const char* path);

// Opens path with flags (and mode, for O_CREAT) when it is a regular file of
// a single link that is not reached through a symbolic link at its last
// component; -1 otherwise. Opening never waits (on a FIFO, say), and O_TRUNC
// is not taken: truncate once the file has passed. For the files kept for
// remote users, where anyone may have planted a link, a FIFO or a directory.
SORDANE_EXPORT int openOwnFile(const char* path, int flags, mode_t mode = 0);

// getFileContent for a file that openOwnFile opens.
SORDANE_EXPORT char* getOwnFileContent(const char* path);

#endif
