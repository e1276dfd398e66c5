#ifndef VESK_TEST_FULL_DEVICE_H
#define VESK_TEST_FULL_DEVICE_H
// A device that refuses every byte, for the paths that meet a write error.
#include <string>

#include "program.h"

namespace harness {

// As root a node of its own in dir, so that code which wrongly replaced or
// removed its output would harm only the test's folder (CI runs as root);
// otherwise the system's /dev/full, which a normal user cannot replace.
// Throws unless the path is a character device of that kind.
std::string FullDevice(const TempDir& dir);

// True while path is still the full character device.
bool IsFullDevice(const std::string& path);

}  // namespace harness

#endif
