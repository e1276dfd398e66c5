/*
 * Gives a path to the kernel's full character device, making a node of it in the test folder when
 * running as root, and checks that a path still names that device.
 */
#include "full_device.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <stdexcept>

namespace harness {

namespace {

// The number the kernel gives the full device.
const dev_t kFull = makedev(1, 7);

}  // namespace

bool IsFullDevice(const std::string& path) {
    struct stat st;
    // lstat, so a symlink to the device does not count.
    return lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == kFull;
}

std::string FullDevice(const TempDir& dir) {
    std::string path = "/dev/full";
    if (geteuid() == 0) {
        path = dir.file("full");
        if (mknod(path.c_str(), S_IFCHR | 0666, kFull) != 0) throw std::runtime_error("cannot make " + path);
    }
    if (!IsFullDevice(path)) throw std::runtime_error(path + " is not the full device");
    return path;
}

}  // namespace harness
