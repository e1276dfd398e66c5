// The names from clients that become part of a path and of a command line.
#include "user_paths.h"

#include <string_view>

#include "halvenor/tool_actions.h"
#include "name_text.h"

namespace {

// Characters that end or escape a quoted word in the shell, or expand inside
// one, besides the path separators: a name never needs them, and a tool's own
// wrapper script that quotes its arguments in any way cannot be fooled by one.
constexpr std::string_view kRefusedCharacters = "/\\'\"`$";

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

std::optional<std::string> userFile(const char* owner, std::initializer_list<const char*> parts) {
    if (!isPlainName(owner)) return std::nullopt;
    std::string file;
    for (const char* part : parts) {
        if (!isPlainName(part)) return std::nullopt;
        file += (file.empty() ? "" : "/") + std::string(part);
    }
    if (!fitsPath(std::string(owner) + "/" + file)) return std::nullopt;
    return file;
}
