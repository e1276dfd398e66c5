/*
 * Works on one user's folder for one command only through directory descriptors. open and have
 * open what exists and list what is missing; make, or the first save, reserves data for the
 * missing folders and creates them. save, content, sizeOf and remove then reach files through
 * folderOf. The destructor undoes the folders this command made unless keepFoldersIf saw success,
 * then measures the user's folder or drops its count. open or openExisting must come before have
 * and before any file access, and create_dir and save_file are the entry points built on this
 * order.
 */
#include "user_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data_usage.h"
#include "halvenor/tool_actions.h"
#include "own_directory.h"
#include "replies.h"
#include "sordane/files.h"
#include "texts.h"
#include "user_paths.h"

namespace {

using namespace HalvenorTexts;

// Saved files are readable and writable by the server's user alone.
constexpr mode_t kFileMode = 0600;

// A file that the server saved before and may replace: its user's, regular,
// of one link.
bool isOwnFile(const struct stat& info) {
    // A link count above one means another name refers to the same file, so such a file is refused
    // rather than replaced.
    return S_ISREG(info.st_mode) && info.st_uid == geteuid() && info.st_nlink == 1;
}

// Says on standard output that the folder name cannot be made or used, with
// the system's reason when it ran out of descriptors, and answers
// PMLE_SYSTEM_ERROR.
bool refuseFolder(TShContainer* reply, const char* format, const char* formatBecause, const std::string& name) {
    // errno is read for the condition and for strerror before printf runs; only the
    // out-of-descriptors case prints the system's reason.
    if (isOutOfDescriptors(errno))
        std::printf(formatBecause, name.c_str(), std::strerror(errno));
    else
        std::printf(format, name.c_str());
    return refuse(reply, PMLE_SYSTEM_ERROR);
}

// write may take fewer bytes than asked, so this loops on the rest. For example, a size of 10 with
// writes of 4 and then 6 ends with written at 10 and gives true. EINTR retries, and an error or a
// zero-byte write gives false.
bool writeAll(int fd, const char* text, size_t size) {
    for (size_t written = 0; written < size;) {
        const ssize_t n = write(fd, text + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// A null owner becomes an empty ID, which isPlainName rejects in open and openExisting.
UserFolder::UserFolder(const char* owner) : id(owner ? owner : "") {}

UserFolder::~UserFolder() {
    // Removal comes before the subfolder descriptors are closed, because removeWhatWasMade passes
    // those descriptors to removeOwnDirectory.
    if (!keep) removeWhatWasMade();
    for (const auto& sub : subfolders) close(sub.second);
    if (folder >= 0) {
        if (removed)
            forgetFolder(id);
        else
            measureFolder(id, folder);  // whatever the command and its tool left in it
        close(folder);
    } else if (counted) {
        forgetFolder(id);  // counted for folders that could not be made
    }
}

bool UserFolder::open(TShContainer* reply) {
    // The ID is checked first, so a bad ID is refused even on a repeated call.
    if (!isPlainName(id.c_str())) return refuse(reply, PMLE_PARAM_UNKNOWN);
    // A repeated call does nothing once the folder is open or known to be missing.
    if (folder >= 0 || folderMissing) return true;
    TDataDirProblem problem;
    folder = openOwnDirectory(AT_FDCWD, id.c_str(), true, &problem);
    if (folder >= 0) return true;
    // Only a folder that does not exist is deferred to make or save; any other unusable state is
    // refused.
    folderMissing = problem == DATA_DIR_UNUSABLE && errno == ENOENT;
    return folderMissing || refuseFolder(reply, kCreateOwnerError, kCreateOwnerErrorBecause, id);
}

bool UserFolder::have(TShContainer* reply, const char* sub) {
    if (!sub || !isPlainName(sub)) return refuse(reply, PMLE_PARAM_UNKNOWN);
    // A name already opened or already listed as missing needs nothing more, so it is never listed
    // twice.
    if (subfolders.count(sub) != 0 ||
        std::find(missingSubfolders.begin(), missingSubfolders.end(), sub) != missingSubfolders.end())
        return true;
    TDataDirProblem problem;
    // Without an opened user folder, fd is -1 and problem is not read: the next test then depends
    // on folderMissing, and have refuses when open was not called or failed.
    const int fd = folder < 0 ? -1 : openOwnDirectory(folder, sub, false, &problem);
    if (fd >= 0) {
        subfolders[sub] = fd;
        return true;
    }
    // A subfolder is deferred when the user's folder is itself missing, or when the subfolder
    // alone does not exist.
    if (folderMissing || (folder >= 0 && problem == DATA_DIR_UNUSABLE && errno == ENOENT)) {
        missingSubfolders.push_back(sub);
        return true;
    }
    return refuseFolder(reply, kCreateWorkingError, kCreateWorkingErrorBecause, sub);
}

long long UserFolder::missingBytes() const {
    // The user's folder comes with its marker.
    const size_t entries = (folderMissing ? 2 : 0) + missingSubfolders.size();
    return entries == 0 ? 0 : static_cast<long long>(entries) * diskBytesOf(0);
}

bool UserFolder::make(TShContainer* reply) {
    const long long bytes = missingBytes();
    // With nothing missing, nothing is reserved and make still succeeds.
    if (bytes == 0) return true;
    if (!reserveData(id, bytes)) {
        std::fprintf(stderr, kDataLimitNoFolders, dataLimit(), id.c_str());
        return refuse(reply, PMLE_SYSTEM_ERROR);
    }
    // Set before making, so the destructor drops the count if making fails.
    counted = true;
    return makeMissing(reply);
}

bool UserFolder::makeMissing(TShContainer* reply) {
    TDataDirProblem problem;
    if (folderMissing) {
        // madeFolder records whether this call created the folder, which decides whether
        // removeWhatWasMade may remove it.
        folder = makeOwnDirectory(AT_FDCWD, id.c_str(), true, &problem, &madeFolder);
        if (folder < 0) return refuseFolder(reply, kCreateOwnerError, kCreateOwnerErrorBecause, id);
        folderMissing = false;
    }
    // A name is erased from the front only after its body completes, so on a failure that name and
    // the rest stay listed as missing.
    for (; !missingSubfolders.empty(); missingSubfolders.erase(missingSubfolders.begin())) {
        const std::string& sub = missingSubfolders.front();
        bool made = false;
        // sub still refers to the front element here, because the erase runs only after the body.
        const int fd = makeOwnDirectory(folder, sub.c_str(), false, &problem, &made);
        if (fd < 0) return refuseFolder(reply, kCreateWorkingError, kCreateWorkingErrorBecause, sub);
        subfolders[sub] = fd;
        // Only folders this call created are recorded, so folders that already existed are never
        // removed.
        if (made) madeSubfolders.push_back(sub);
    }
    return true;
}

void UserFolder::removeWhatWasMade() {
    // Goes in reverse order of making; a subfolder that is not open, or that removeOwnDirectory
    // leaves, is skipped and its descriptor is closed later by the destructor.
    for (auto sub = madeSubfolders.rbegin(); sub != madeSubfolders.rend(); ++sub) {
        const auto opened = subfolders.find(*sub);
        if (opened == subfolders.end() || !removeOwnDirectory(folder, sub->c_str(), opened->second, false)) continue;
        close(opened->second);
        subfolders.erase(opened);
    }
    // The user's folder is removed only if this command made it; removed then makes the destructor
    // forget the count instead of measuring.
    removed = madeFolder && removeOwnDirectory(AT_FDCWD, id.c_str(), folder, true);
}

bool UserFolder::keepFoldersIf(bool succeeded) {
    // Once keep is set, a later failure does not clear it.
    keep = keep || succeeded;
    return succeeded;
}

bool UserFolder::openExisting() {
    TDataDirProblem problem;
    // Makes nothing and never sets folderMissing; a missing or unusable folder gives false.
    if (folder < 0 && isPlainName(id.c_str())) folder = openOwnDirectory(AT_FDCWD, id.c_str(), true, &problem);
    return folder >= 0;
}

int UserFolder::folderOf(const std::string& file, std::string* name) {
    // Only the first slash splits: "models/a.pml" gives "a.pml" in subfolder "models", "a.pml"
    // gives the user's folder, and "x/y/z" gives the name "y/z" in "x".
    const size_t slash = file.find('/');
    *name = file.substr(slash == std::string::npos ? 0 : slash + 1);
    if (slash == std::string::npos) return folder;
    const std::string sub = file.substr(0, slash);
    const auto opened = subfolders.find(sub);
    if (opened != subfolders.end()) return opened->second;
    TDataDirProblem problem;
    // A subfolder opened here is cached in subfolders and closed by the destructor.
    const int fd = folder < 0 ? -1 : openOwnDirectory(folder, sub.c_str(), false, &problem);
    if (fd >= 0) subfolders[sub] = fd;
    return fd;
}

bool UserFolder::refuseSave(TShContainer* reply, const std::string& file) {
    // Running out of descriptors is a system error; any other failure is answered as a missing
    // source file.
    if (isOutOfDescriptors(errno)) {
        std::fprintf(stderr, kSaveSystemError, (id + "/" + file).c_str(), std::strerror(errno));
        return refuse(reply, PMLE_SYSTEM_ERROR);
    }
    std::fprintf(stderr, kSaveOpenError, (id + "/" + file).c_str());
    return refuse(reply, PMLE_NO_SRC_FILE);
}

bool UserFolder::save(TShContainer* reply, const std::string& file, const char* text) {
    // Counted before anything changes, so that a save past the limit leaves
    // the earlier file and makes no folder.
    const size_t size = text ? std::strlen(text) : 0;
    // One reservation covers the folders still missing and the text's disk size together.
    if (!reserveData(id, missingBytes() + diskBytesOf(static_cast<long long>(size)))) {
        std::fprintf(stderr, kDataLimitReached, dataLimit(), (id + "/" + file).c_str());
        return refuse(reply, PMLE_NO_SRC_FILE);
    }
    counted = true;
    if (!makeMissing(reply)) return false;
    errno = 0;  // a refusal below says the system's reason only when a call gave one
    std::string name;
    const int dir = folderOf(file, &name);
    if (dir < 0 || name.empty()) return refuseSave(reply, file);
    struct stat earlier;
    // An existing entry must be the server's own file and must be unlinked first;
    // AT_SYMLINK_NOFOLLOW makes a link count as the link itself.
    if (fstatat(dir, name.c_str(), &earlier, AT_SYMLINK_NOFOLLOW) == 0 &&
        (!isOwnFile(earlier) || unlinkat(dir, name.c_str(), 0) != 0))
        return refuseSave(reply, file);
    const int fd =
        openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, kFileMode);
    if (fd < 0) return refuseSave(reply, file);
    const bool written = writeAll(fd, text ? text : "", size);
    // A failed close counts as a failed write.
    if (close(fd) == 0 && written) return true;
    // On a full disk the part that was written would keep it full for everyone.
    unlinkat(dir, name.c_str(), 0);
    return refuse(reply, PMLE_NO_SRC_FILE);
}

char* UserFolder::content(const std::string& file) {
    errno = 0;  // set below only by a call that failed
    std::string name;
    const int dir = folderOf(file, &name);
    char* text = dir < 0 ? nullptr : getOwnFileContent(name.c_str(), dir);
    if (!text && isOutOfDescriptors(errno)) {
        std::fprintf(stderr, kReadSystemError, (id + "/" + file).c_str(), std::strerror(errno));
        // The flag stays set, so unreadError gives the system error for the rest of this command.
        outOfDescriptors = true;
    }
    return text;
}

_TPMLError UserFolder::unreadError() const { return outOfDescriptors ? PMLE_SYSTEM_ERROR : PMLE_NO_OUTPUT; }

long long UserFolder::sizeOf(const std::string& file) {
    std::string name;
    const int dir = folderOf(file, &name);
    struct stat info;
    // With AT_SYMLINK_NOFOLLOW, a link gives -1 rather than its target's size.
    return dir >= 0 && fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
               ? info.st_size
               : -1;
}

void UserFolder::remove(const std::string& file) {
    std::string name;
    const int dir = folderOf(file, &name);
    // A failed unlink is not reported.
    if (dir >= 0) unlinkat(dir, name.c_str(), 0);
}

bool create_dir(TShContainer* reply, const char* owner, const char* sub) {
    UserFolder folder(owner);
    // The && chain stops at the first refusal; keepFoldersIf then gets false, so the destructor
    // removes whatever make created.
    return folder.keepFoldersIf(folder.open(reply) && folder.have(reply, sub) && folder.make(reply));
}

bool save_file(TShContainer* reply, const char* path, const char* text) {
    // Example: "u1/models/a.pml" gives the ID "u1" and the file "models/a.pml"; a path without a
    // slash gives an empty file, which save refuses because folderOf returns an empty name.
    const std::string whole = path ? path : "";
    const size_t slash = whole.find('/');
    UserFolder folder(whole.substr(0, slash).c_str());
    const std::string file = slash == std::string::npos ? "" : whole.substr(slash + 1);
    // save_file never makes the user's folder or lists missing subfolders, so both must exist
    // already; a missing subfolder makes folderOf give -1 and the save is refused.
    if (folder.openExisting()) return folder.save(reply, file, text);
    std::fprintf(stderr, HalvenorTexts::kSaveOpenError, whole.c_str());
    return refuse(reply, PMLE_NO_SRC_FILE);
}
