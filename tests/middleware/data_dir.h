#ifndef MIDDLEWARE_TEST_DATA_DIR_H
#define MIDDLEWARE_TEST_DATA_DIR_H
// The server's data directory for tests that run the tool actions in this
// process: a fresh directory made the working directory for the fixture's
// lifetime, since the actions name the users' directories relative to it.
#include <set>
#include <string>

#include "program.h"

class DataDir {
public:
    DataDir();
    ~DataDir();
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

    const harness::TempDir& dir() const { return temp; }

private:
    harness::TempDir temp;
    std::string previous;
};

// Every entry below root, as paths relative to it (directories too, links not followed).
std::set<std::string> listTree(const std::string& root);

#endif
