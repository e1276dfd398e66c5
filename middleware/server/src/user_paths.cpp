// The per-user directories and the files saved in them.
#include "user_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "halvenor/tool_actions.h"
#include "name_text.h"
#include "replies.h"
#include "sordane/files.h"
#include "texts.h"

namespace {

// Characters that end or escape a quoted word in the shell, or expand inside
// one, besides the path separators: a name never needs them, and a tool's own
// wrapper script that quotes its arguments in any way cannot be fooled by one.
constexpr std::string_view kRefusedCharacters = "/\\'\"`$";

constexpr mode_t kDirectoryMode = 0700;
constexpr mode_t kFileMode = 0600;

// A directory at path, made now or there before; a link or another file is none.
bool haveDirectory(const std::string& path) {
    if (mkdir(path.c_str(), kDirectoryMode) == 0) return true;
    struct stat info;
    return errno == EEXIST && lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool isPlainName(const char* name) {
    if (!name) return false;
    const std::string_view text(name);
    if (text.empty() || text.size() > static_cast<size_t>(kMaxNameLength) || text == "." || text.front() == '-' ||
        text.find("..") != std::string_view::npos)
        return false;
    return text.find_first_of(kRefusedCharacters) == std::string_view::npos && isPrintableText(text);
}

bool fitsPath(const std::string& path) { return path.size() <= static_cast<size_t>(kMaxPathLength); }

std::optional<std::string> userPath(const char* owner, std::initializer_list<const char*> parts) {
    if (!isPlainName(owner)) return std::nullopt;
    std::string path = owner;
    for (const char* part : parts) {
        if (!isPlainName(part)) return std::nullopt;
        path += '/';
        path += part;
    }
    if (!fitsPath(path)) return std::nullopt;
    return path;
}

bool create_dir(TShContainer* reply, const char* owner, const char* sub) {
    if (!owner || !sub) return refuse(reply, PMLE_PARAM_UNKNOWN);
    if (!haveDirectory(owner)) {
        std::printf(HalvenorTexts::kCreateOwnerError, owner);
        return refuse(reply, PMLE_SYSTEM_ERROR);
    }
    if (!haveDirectory(std::string(owner) + "/" + sub)) {
        std::printf(HalvenorTexts::kCreateWorkingError, sub);
        return refuse(reply, PMLE_SYSTEM_ERROR);
    }
    return true;
}

bool save_file(TShContainer* reply, const char* path, const char* text) {
    // A link, FIFO or directory planted at path is refused before anything is truncated.
    const int fd = openOwnFile(path, O_WRONLY | O_CREAT, kFileMode);
    if (fd < 0 || ftruncate(fd, 0) != 0) {
        if (fd >= 0) close(fd);
        std::fprintf(stderr, HalvenorTexts::kSaveOpenError, path ? path : "");
        return refuse(reply, PMLE_NO_SRC_FILE);
    }
    const size_t size = text ? std::strlen(text) : 0;
    size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, text + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool closed = close(fd) == 0;
    return (written == size && closed) || refuse(reply, PMLE_NO_SRC_FILE);
}
