/*
 * Opens, makes and removes directories that pass the ownership checks. A directory must be opened
 * without following a link, be owned by the effective user and not be writable by group or others;
 * when marked, it must also hold the marker. Each refusal closes what was opened, keeps errno from
 * the failing call and reports a TDataDirProblem. Removal deletes the marker before the directory
 * and puts it back when the directory cannot go.
 */
#include "own_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr const char* kMarkerText = "This directory is veskd's: it keeps the files of its users here.\n";
// Only the owner may read or write the marker.
constexpr mode_t kMarkerMode = 0600;
// Write permission of the group and of others.
constexpr mode_t kOthersWrite = 022;

bool isOwn(const struct stat& info) { return info.st_uid == geteuid(); }

// A marker that is a link, is not a regular file, belongs to someone else, or has a second hard
// link does not count.
bool isMarked(int dir) {
    struct stat info;
    return fstatat(dir, kOwnMarker, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) && isOwn(info) &&
           info.st_nlink == 1;
}

// True when dir holds nothing but the entry named allowed (none when null).
bool holdsNothingBut(int dir, const char* allowed) {
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // listed and the caller's dir stays open.
    const int listed = dup(dir);
    DIR* listing = listed < 0 ? nullptr : fdopendir(listed);
    if (!listing) {
        if (listed >= 0) close(listed);
        return false;
    }
    bool nothing = true;
    while (const dirent* entry = readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0 &&
            !(allowed && std::strcmp(entry->d_name, allowed) == 0))
            nothing = false;
    closedir(listing);
    return nothing;
}

bool mark(int dir) {
    // O_EXCL with O_NOFOLLOW fails when anything, a link included, already has the marker's name,
    // so nothing existing is written through.
    const int marker = openat(dir, kOwnMarker, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kMarkerMode);
    if (marker < 0) return false;
    const ssize_t length = static_cast<ssize_t>(std::strlen(kMarkerText));
    // A short write counts as a failure.
    const bool written = write(marker, kMarkerText, static_cast<size_t>(length)) == length;
    // A failing close also counts, so a marker whose data may not be stored is not trusted.
    return close(marker) == 0 && written;
}

// errno is saved around close so the caller sees the cause of the step that failed, not close's.
int refuse(int fd, TDataDirProblem why, TDataDirProblem* problem) {
    const int cause = errno;
    if (fd >= 0) close(fd);
    errno = cause;
    *problem = why;
    return -1;
}

// A link at name, which the kernel refuses as it would refuse a file.
bool isLink(int at, const char* name) {
    // errno is kept so refuse reports openat's error rather than fstatat's.
    const int cause = errno;
    struct stat info;
    const bool link = fstatat(at, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
    errno = cause;
    return link;
}

}  // namespace

int openOwnDirectory(int at, const char* name, bool marked, TDataDirProblem* problem) {
    const int fd = openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // With O_NOFOLLOW, opening a link fails; a link at the name is reported as DATA_DIR_NOT_OWN,
    // any other failure as DATA_DIR_UNUSABLE.
    if (fd < 0) return refuse(fd, isLink(at, name) ? DATA_DIR_NOT_OWN : DATA_DIR_UNUSABLE, problem);
    struct stat info;
    if (fstat(fd, &info) != 0) return refuse(fd, DATA_DIR_UNUSABLE, problem);
    if (!isOwn(info)) return refuse(fd, DATA_DIR_NOT_OWN, problem);
    // Group or other write permission gives DATA_DIR_OPEN, even though the owner is right.
    if ((info.st_mode & kOthersWrite) != 0) return refuse(fd, DATA_DIR_OPEN, problem);
    if (marked && !isMarked(fd)) {
        // An unmarked directory is taken over only when it is empty; one with content is refused
        // as DATA_DIR_NOT_OWN.
        if (!holdsNothingBut(fd, nullptr)) return refuse(fd, DATA_DIR_NOT_OWN, problem);
        if (!mark(fd)) return refuse(fd, DATA_DIR_UNUSABLE, problem);
    }
    *problem = DATA_DIR_OWN;
    return fd;
}

int makeOwnDirectory(int at, const char* name, bool marked, TDataDirProblem* problem, bool* made) {
    const bool making = mkdirat(at, name, kOwnDirectoryMode) == 0;
    // EEXIST is not a failure: whatever is already there goes through the same checks when it is
    // opened.
    if (!making && errno != EEXIST) return refuse(-1, DATA_DIR_UNUSABLE, problem);
    if (made) *made = making;
    return openOwnDirectory(at, name, marked, problem);
}

bool removeOwnDirectory(int at, const char* name, int dir, bool marked) {
    // The marker is the one entry allowed when marked; any other entry keeps the directory.
    if (!holdsNothingBut(dir, marked ? kOwnMarker : nullptr)) return false;
    // The marker goes first because AT_REMOVEDIR removes only an empty directory.
    if (marked) unlinkat(dir, kOwnMarker, 0);
    if (unlinkat(at, name, AT_REMOVEDIR) == 0) return true;
    if (marked) mark(dir);  // something came meanwhile: the directory stays, and stays the server's
    return false;
}
