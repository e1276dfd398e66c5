#ifndef HALVENOR_OWN_DIRECTORY_H
#define HALVENOR_OWN_DIRECTORY_H
// The directories the server calls its own: directories of its user that
// nobody else may write, opened without following a link. The data directory
// and every user's folder are marked as well: they hold kOwnMarker, a file of
// the server's user that no client can make, since no plain name is "..veskd".
// An empty directory of the server's user that is not marked yet is marked
// when it is first opened, so that one made just before a crash, or by an
// administrator for the server, is taken over: it holds nothing to lose.
#include "halvenor/data_directory.h"

constexpr const char* kOwnMarker = "..veskd";
constexpr int kOwnDirectoryMode = 0700;

// The directory name in at, opened once it passed; -1 otherwise, with the reason in *problem.
int openOwnDirectory(int at, const char* name, bool marked, TDataDirProblem* problem);
// The same, making it (mode 0700) first when it is missing; *made (when
// given) tells whether this call made it.
int makeOwnDirectory(int at, const char* name, bool marked, TDataDirProblem* problem, bool* made = nullptr);
// Removes the directory name in at, opened as dir, when it holds nothing
// but, when marked, its marker; false when it holds more or stays.
bool removeOwnDirectory(int at, const char* name, int dir, bool marked);

#endif
