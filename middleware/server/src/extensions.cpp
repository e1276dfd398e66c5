/*
 * Keeps the plugins parsed from the plugin configuration file and looks them up by command code. A
 * load clears the table first, so a failed load leaves no plugins rather than the old ones.
 */
#include "halvenor/extensions.h"

#include <cstdio>
#include <cstdlib>

#include "plugin_file.h"
#include "sordane/files.h"
#include "texts.h"

bool Extensions::loadPlugins(const char* path) {
    plugins.clear();
    // A missing or empty file is not an error: the table stays empty and the load succeeds.
    if (getFileSize(path) <= 0) return true;
    char* text = getFileContent(path);
    if (!text) {
        std::fprintf(stderr, HalvenorTexts::kPluginUnreadable, path);
        return false;
    }
    const bool parsed = initPluginTab(text);
    std::free(text);
    return parsed;
}

bool Extensions::initPluginTab(const char* text) {
    plugins.clear();
    std::vector<_TPlugin> parsed;
    // Parsed into a local vector, so a file that fails halfway leaves the table empty rather than
    // partly filled.
    if (!text || !parsePluginFile(text, &parsed)) return false;
    plugins = std::move(parsed);
    return true;
}

_TPlugin* Extensions::getPlugin(_TPMLCmds code) {
    for (_TPlugin& plugin : plugins)
        if (plugin.cmd == code) return &plugin;
    return nullptr;
}

bool Extensions::isExecutabled(_TPMLCmds code, int index, int argc, char**) {
    const _TPlugin* plugin = getPlugin(code);
    // True only when the index names one of the plugin's executables and argc equals that
    // executable's requiredArgs.
    return plugin && index >= 0 && static_cast<size_t>(index) < plugin->executables.size() &&
           plugin->executables[static_cast<size_t>(index)].requiredArgs == argc;
}

int Extensions::getPluginCount() const { return static_cast<int>(plugins.size()); }
