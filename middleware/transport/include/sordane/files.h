#ifndef SORDANE_FILES_H
#define SORDANE_FILES_H
// Reading whole files for the documents that carry them. Only regular files
// are read; a file too large for an int counts as one that cannot be opened.
#include <fcntl.h>

#include "vesk/sordane_export.h"

// The size in bytes; -1 for a null path; 0 when the file cannot be opened,
// is not a regular file, or is larger than an int holds.
SORDANE_EXPORT int getFileSize(const char* path);

// The whole file as a terminated heap text that the caller frees with free();
// null for a null path, an empty or unreadable file, or a short read.
SORDANE_EXPORT char* getFileContent(const char* path);

// getFileContent for a file kept for remote users, where anyone may have
// planted a link, a FIFO or a directory: path, relative to the directory dir,
// must be a regular file of this process's user, of a single link, that is
// not reached through a symbolic link at its last component. Opening it
// never waits (on a FIFO, say).
SORDANE_EXPORT char* getOwnFileContent(const char* path, int dir = AT_FDCWD);

#endif
