#include "data_usage.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <utility>

#include "halvenor/data_directory.h"

namespace {

// The bytes of a block that st_blocks counts.
constexpr long long kBlockBytes = 512;
// Directories nftw keeps open at once.
constexpr int kOpenDirectories = 16;
// What the data directory's own entries, besides the users' folders, are
// counted under: no user's ID, since an ID is a plain name.
const std::string kDataDirectoryItself;

using TInode = std::pair<dev_t, ino_t>;

// What a folder takes: its directories and files of one link, and its files
// of several links, which count once in the whole data directory however
// many names they have in however many folders.
struct TUsage {
    long long single = 0;
    std::map<TInode, long long> linked;
};

// A file of several links, and how many folders hold a name of it.
struct TLinked {
    long long bytes;
    int folders;
};

std::mutex usageLock;
long long limit = 0;
long long allocationBytes = 4096;  // what the file system gives a file at least
long long total = 0;
std::map<std::string, TUsage> folders;
std::map<TInode, TLinked> linkedFiles;

thread_local TUsage* walked;

long long blocksOf(const struct stat& info) { return static_cast<long long>(info.st_blocks) * kBlockBytes; }

void add(const struct stat& info, TUsage* usage) {
    if (!S_ISDIR(info.st_mode) && info.st_nlink > 1)
        usage->linked[{info.st_dev, info.st_ino}] = blocksOf(info);
    else
        usage->single += blocksOf(info);
}

int count(const char*, const struct stat* info, int type, FTW*) {
    if (type != FTW_NS) add(*info, walked);
    return 0;
}

// What path, a directory, takes with everything in it; links are not
// followed. False when it could not be walked whole.
bool measure(const char* path, TUsage* usage) {
    walked = usage;
    return nftw(path, count, kOpenDirectories, FTW_PHYS) == 0;
}

// Replaces what is known of id's folder by usage, under the lock.
void replaceLocked(const std::string& id, TUsage usage) {
    TUsage& known = folders[id];
    total += usage.single - known.single;
    for (const auto& [inode, bytes] : usage.linked) {
        TLinked& file = linkedFiles.try_emplace(inode, TLinked{0, 0}).first->second;
        total += bytes - file.bytes;  // as measured now, if it grew meanwhile
        file.bytes = bytes;
        ++file.folders;
    }
    for (const auto& entry : known.linked) {
        TLinked& file = linkedFiles.at(entry.first);
        if (--file.folders == 0) {
            total -= file.bytes;
            linkedFiles.erase(entry.first);
        }
    }
    known = std::move(usage);
}

}  // namespace

void setDataLimit(long long bytes) {
    std::lock_guard<std::mutex> hold(usageLock);
    limit = bytes > 0 ? bytes : 0;
    folders.clear();
    linkedFiles.clear();
    total = 0;
    struct stat info;
    DIR* listing = limit > 0 && stat(".", &info) == 0 ? opendir(".") : nullptr;
    if (!listing) return;
    if (info.st_blksize > 0) allocationBytes = info.st_blksize;
    TUsage own;
    own.single = blocksOf(info);
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || lstat(name.c_str(), &info) != 0) continue;
        TUsage folder;
        if (!S_ISDIR(info.st_mode))
            add(info, &own);
        else if (measure(name.c_str(), &folder))
            replaceLocked(name, std::move(folder));
    }
    closedir(listing);
    replaceLocked(kDataDirectoryItself, std::move(own));
}

long long dataLimit() {
    std::lock_guard<std::mutex> hold(usageLock);
    return limit;
}

long long diskBytesOf(long long size) {
    std::lock_guard<std::mutex> hold(usageLock);
    const long long blocks = size <= 0 ? 1 : (size + allocationBytes - 1) / allocationBytes;
    return blocks * allocationBytes;
}

bool reserveData(const std::string& id, long long bytes) {
    std::lock_guard<std::mutex> hold(usageLock);
    if (limit > 0 && total + bytes > limit) return false;
    total += bytes;
    folders[id].single += bytes;
    return true;
}

void measureFolder(const std::string& id, int folder) {
    if (dataLimit() == 0) return;
    // Walked through the folder's descriptor, not its name. A walk cut short
    // (out of descriptors) keeps what was known.
    TUsage usage;
    if (!measure(("/proc/self/fd/" + std::to_string(folder) + "/.").c_str(), &usage)) return;
    std::lock_guard<std::mutex> hold(usageLock);
    replaceLocked(id, std::move(usage));
}

void forgetFolder(const std::string& id) {
    std::lock_guard<std::mutex> hold(usageLock);
    replaceLocked(id, TUsage{});
    folders.erase(id);
}
