#include "format_tempfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "objectfile/exceptions.h"
#include "utils_texts.h"

namespace ObjectFile {

namespace {

constexpr int kNameAttempts = 100;

// The file a link names, so that saving through a link updates what it names.
std::string Resolved(const std::string& target) {
    char resolved[PATH_MAX];
    return realpath(target.c_str(), resolved) ? std::string(resolved) : target;
}

// A new file renamed over this one would give it another owner or cut its other names.
bool Replaceable(const struct stat& target) {
    return S_ISREG(target.st_mode) && target.st_nlink == 1 && target.st_uid == geteuid();
}

// Gives the new file the replaced one's group and read, write and execute bits
// (never set-id bits); false when the group cannot be given.
bool TakeOver(int fd, const struct stat& target) {
    struct stat created;
    if (fstat(fd, &created) != 0) return false;
    if (created.st_gid != target.st_gid && fchown(fd, static_cast<uid_t>(-1), target.st_gid) != 0) return false;
    return fchmod(fd, target.st_mode & 0777) == 0;
}

}  // namespace

CReplacement::CReplacement(const std::string& target) : m_sTarget(Resolved(target)), m_sPath(m_sTarget) {
    struct stat info;
    const bool exists = stat(m_sTarget.c_str(), &info) == 0;
    if (exists && !Replaceable(info)) return;
    // A short name of its own beside the target, so that a target whose name is
    // as long as the directory allows can still be replaced.
    const std::string::size_type slash = m_sTarget.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : m_sTarget.substr(0, slash + 1);
    if (faccessat(AT_FDCWD, directory.empty() ? "." : directory.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return;
    // Exclusive creation never follows a planted link nor reuses another file;
    // mode 0666 lets the umask decide, as for any newly created file.
    const std::string stem = directory + ".tmp" + std::to_string(getpid()) + ".";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = stem + std::to_string(attempt);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            const bool taken = !exists || TakeOver(fd, info);
            close(fd);
            if (taken)
                m_sPath = path;
            else
                std::remove(path.c_str());
            return;
        }
        if (errno != EEXIST) break;
    }
    throw file_error(UtilsTexts::kFileDoesNotOpen);
}

CReplacement::~CReplacement() {
    if (!m_bCommitted && !IsDirect()) std::remove(m_sPath.c_str());
}

void CReplacement::Commit() {
    if (!IsDirect() && std::rename(m_sPath.c_str(), m_sTarget.c_str()) != 0)
        throw file_error(UtilsTexts::kFileDoesNotOpen);
    m_bCommitted = true;
}

}  // namespace ObjectFile
