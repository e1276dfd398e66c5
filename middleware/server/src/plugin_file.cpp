#include "plugin_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "argument_format.h"
#include "halvenor/tool_commands.h"
#include "sordane/element.h"
#include "texts.h"

namespace {

using namespace HalvenorTexts;

struct TTags {
    std::string_view open, close;
};

constexpr TTags kPluginTags[] = {
    {"<ID>", "</ID>"}, {"<PMLCMDFORMAT>", "</PMLCMDFORMAT>"}, {"<EXEXUTABLES>", "</EXEXUTABLES>"}};
constexpr TTags kExecutableTags[] = {
    {"<COMMAND>", "</COMMAND>"}, {"<ARGUMENTS>", "</ARGUMENTS>"}, {"<RECARGNUM>", "</RECARGNUM>"}};
constexpr size_t kFields = 3;

// The contents of the elements named by tags, each looked for in scope after
// the one before; the start tag of the first one missing, or null.
const char* takeInOrder(std::string_view scope, const TTags (&tags)[kFields], std::string (&into)[kFields]) {
    size_t from = 0;
    for (size_t i = 0; i < kFields; ++i) {
        const auto found = findElement(scope, tags[i].open, tags[i].close, from);
        if (!found) return tags[i].open.data();
        into[i] = scope.substr(found->begin, found->length);
        from = found->next;
    }
    return nullptr;
}

// The pieces of text between successive start tags: each begins after its
// tag and ends at the next one or at the end of text.
std::vector<std::string_view> sections(std::string_view text, std::string_view tag) {
    std::vector<std::string_view> found;
    for (size_t at = text.find(tag); at != std::string_view::npos;) {
        const size_t begin = at + tag.size();
        at = text.find(tag, begin);
        found.push_back(text.substr(begin, at == std::string_view::npos ? std::string_view::npos : at - begin));
    }
    return found;
}

// A decimal count; text that is not a number counts as 0.
int countOf(const std::string& text) {
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX) return value < 0 ? INT_MIN : INT_MAX;
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// The number of "%s" in format, or -1 when it holds any other conversion.
int valuesAskedFor(const std::string& format) {
    int values = 0;
    const bool known = walkArgumentFormat(
        format, [](char) {}, [&] { ++values; });
    return known ? values : -1;
}

bool parseExecutable(std::string_view item, int number, int plugin, _TPMLCmds cmd, _TExecutable* into) {
    std::string fields[kFields];  // command, arguments, required count
    if (const char* missing = takeInOrder(item, kExecutableTags, fields)) {
        std::fprintf(stderr, kExecutableMissing, number, plugin, missing);
        return false;
    }
    const std::string& arguments = fields[1];
    const int values = valuesAskedFor(arguments);
    if (values < 0) {
        std::fprintf(stderr, kExecutableConversion, number, plugin, arguments.c_str());
        return false;
    }
    // A plugin of an unknown command is never chosen, so nothing bounds its values.
    if (cmd != CMD_UNKNOWN && values > getToolValueCount(cmd)) {
        std::fprintf(stderr, kExecutableTooManyValues, number, plugin, values, getPMLCmd(cmd), getToolValueCount(cmd));
        return false;
    }
    *into = _TExecutable{fields[0], arguments, countOf(fields[2])};
    return true;
}

bool parsePlugin(std::string_view section, int number, _TPlugin* into) {
    std::string fields[kFields];  // ID, command name, executables
    if (const char* missing = takeInOrder(section, kPluginTags, fields)) {
        std::fprintf(stderr, kPluginMissing, number, missing);
        return false;
    }
    const std::string& command = fields[1];
    const _TPMLCmds cmd = getPMLCmd(command.c_str());
    // An unknown name gives code 0, which no tool command has: the rest of
    // the file serves.
    if (cmd == CMD_UNKNOWN) std::fprintf(stderr, kPluginUnknownCommand, number, command.c_str());
    if (cmd != CMD_UNKNOWN && getToolAction(cmd) == TOOL_NONE) {
        std::fprintf(stderr, kPluginNoTool, number, command.c_str());
        return false;
    }
    into->ID = fields[0];
    into->cmd = cmd;
    int item = 0;
    for (std::string_view text : sections(fields[2], "<ITEM>")) {
        _TExecutable executable;
        if (!parseExecutable(text, ++item, number, cmd, &executable)) return false;
        into->executables.push_back(executable);
    }
    return true;
}

}  // namespace

bool parsePluginFile(std::string_view text, std::vector<_TPlugin>* plugins) {
    const size_t start = text.find("<EXTENSIONS>");
    if (start == std::string_view::npos) {
        std::fputs(kPluginNoExtensions, stderr);
        return false;
    }
    const std::vector<std::string_view> found = sections(text.substr(start), "<PLUGIN>");
    if (found.empty()) {
        std::fputs(kPluginNoPlugin, stderr);
        return false;
    }
    plugins->assign(found.size(), _TPlugin{});
    for (size_t i = 0; i < found.size(); ++i)
        if (!parsePlugin(found[i], static_cast<int>(i) + 1, &(*plugins)[i])) return false;
    return true;
}
