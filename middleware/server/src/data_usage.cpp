#include "data_usage.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>

#include <map>
#include <mutex>

#include "halvenor/data_directory.h"

namespace {

// The bytes of a block that st_blocks counts.
constexpr long long kBlockBytes = 512;
// Directories nftw keeps open at once.
constexpr int kOpenDirectories = 16;

std::mutex usageLock;
long long limit = 0;
long long total = 0;
// The bytes of each user's folder as last measured or counted; what the data
// directory holds besides them is in total only.
std::map<std::string, long long> folders;

thread_local long long walked;

long long blocksOf(const struct stat& info) { return static_cast<long long>(info.st_blocks) * kBlockBytes; }

int count(const char*, const struct stat* info, int, FTW*) {
    walked += blocksOf(*info);
    return 0;
}

// What path, a directory, takes with everything in it; links are not followed.
long long bytesOf(const char* path) {
    walked = 0;
    nftw(path, count, kOpenDirectories, FTW_PHYS);
    return walked;
}

}  // namespace

void setDataLimit(long long bytes) {
    std::lock_guard<std::mutex> hold(usageLock);
    limit = bytes > 0 ? bytes : 0;
    folders.clear();
    total = 0;
    struct stat info;
    DIR* listing = limit > 0 && stat(".", &info) == 0 ? opendir(".") : nullptr;
    if (!listing) return;
    total = blocksOf(info);
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || lstat(name.c_str(), &info) != 0) continue;
        const long long bytesHere = S_ISDIR(info.st_mode) ? (folders[name] = bytesOf(name.c_str())) : blocksOf(info);
        total += bytesHere;
    }
    closedir(listing);
}

long long dataLimit() {
    std::lock_guard<std::mutex> hold(usageLock);
    return limit;
}

bool reserveData(const std::string& id, long long bytes) {
    std::lock_guard<std::mutex> hold(usageLock);
    if (limit > 0 && total + bytes > limit) return false;
    total += bytes;
    folders[id] += bytes;
    return true;
}

void measureFolder(const std::string& id, int folder) {
    if (dataLimit() == 0) return;
    // Walked through the folder's descriptor, not its name.
    const long long measured = bytesOf(("/proc/self/fd/" + std::to_string(folder) + "/.").c_str());
    std::lock_guard<std::mutex> hold(usageLock);
    long long& known = folders[id];  // none yet: made since the directory was measured
    total += measured - known;
    known = measured;
}
