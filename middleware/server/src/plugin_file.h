#ifndef HALVENOR_PLUGIN_FILE_H
#define HALVENOR_PLUGIN_FILE_H
// The parser of the plugin configuration file behind Extensions.
#include <string_view>
#include <vector>

#include "halvenor/extensions.h"

// Fills plugins from text; false, saying why on standard error, when any
// element is incomplete or refused.
bool parsePluginFile(std::string_view text, std::vector<_TPlugin>* plugins);

#endif
