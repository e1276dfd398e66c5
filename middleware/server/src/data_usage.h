#ifndef HALVENOR_DATA_USAGE_H
#define HALVENOR_DATA_USAGE_H
// The bytes the data directory takes on the disk, as du counts them (the
// blocks of every file and directory in it, a file of several links once),
// kept as a running total while a limit is set: the whole directory is
// measured when the limit is set, each user's folder again after every
// command in it (whatever its tool wrote or its command removed), and what a
// command is about to make is counted before it is made.
#include <string>

// Counts bytes about to be made in id's folder; false, counting nothing,
// when they would take the data directory past its limit.
bool reserveData(const std::string& id, long long bytes);
// What a file of size bytes, or a directory (size 0), is counted as until
// it is measured: the blocks it takes, at least one.
long long diskBytesOf(long long size);
// Measures id's folder, the descriptor folder, anew.
void measureFolder(const std::string& id, int folder);
// Counts nothing for id's folder any more: it was removed.
void forgetFolder(const std::string& id);
// The limit, 0 when none is set.
long long dataLimit();

#endif
