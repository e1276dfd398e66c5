#ifndef SORDANE_FILES_H
#define SORDANE_FILES_H
// Reading whole files for the documents that carry them. Only regular files
// are read; a file too large for an int counts as one that cannot be opened.
#include "vesk/sordane_export.h"

// The size in bytes; -1 for a null path; 0 when the file cannot be opened,
// is not a regular file, or is larger than an int holds.
SORDANE_EXPORT int getFileSize(const char* path);

// The whole file as a terminated heap text that the caller frees with free();
// null for a null path, an empty or unreadable file, or a short read.
SORDANE_EXPORT char* getFileContent(const char* path);

#endif
