#ifndef HALVENOR_DATA_USAGE_H
#define HALVENOR_DATA_USAGE_H
// The bytes the data directory takes on the disk, as du counts them (the
// blocks of every file and directory in it), kept as a running total while
// a limit is set: the whole directory is measured when the limit is set,
// each user's folder again after every command in it (whatever its tool
// wrote or its command removed), and a save is counted before it is written.
#include <string>

// Counts bytes about to be saved in id's folder; false, counting nothing,
// when they would take the data directory past its limit.
bool reserveData(const std::string& id, long long bytes);
// Measures id's folder, the descriptor folder, anew.
void measureFolder(const std::string& id, int folder);
// The limit, 0 when none is set.
long long dataLimit();

#endif
