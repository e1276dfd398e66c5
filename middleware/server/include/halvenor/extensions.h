#ifndef HALVENOR_EXTENSIONS_H
#define HALVENOR_EXTENSIONS_H
// The plugin table: for each client command, the external tools that run it
// and their argument formats, read from the plugin configuration file:
//   <EXTENSIONS> { <PLUGIN> <ID>id</ID> <PMLCMDFORMAT>command</PMLCMDFORMAT>
//     <EXEXUTABLES> { <ITEM> <COMMAND>program</COMMAND>
//       <ARGUMENTS>format</ARGUMENTS> <RECARGNUM>count</RECARGNUM> }
//     </EXEXUTABLES> }
// with anything between the elements ignored. Each element is looked for
// after the one before it and inside its plugin (up to the next <PLUGIN>)
// and its executable (up to the next <ITEM>). A format may hold only "%s" and
// "%%", and no more "%s" than the command's tool action hands over.
#include <string>
#include <vector>

#include "halvenor/vocabulary.h"
#include "vesk/halvenor_export.h"

struct _TExecutable {
    std::string command;    // the program to run
    std::string arguments;  // printf-style format of its arguments
    int requiredArgs;       // RECARGNUM: parameters the command must bring
};

struct _TPlugin {
    std::string ID;
    _TPMLCmds cmd;
    std::vector<_TExecutable> executables;
};

class HALVENOR_EXPORT Extensions {
public:
    Extensions() = default;
    Extensions(const Extensions&) = delete;
    Extensions& operator=(const Extensions&) = delete;

    // Reads the file: true with no plugins for a null path or a missing or
    // empty file (no tool command is served then); false for a file that
    // cannot be read whole. Else as initPluginTab.
    bool loadPlugins(const char* path);
    // Parses the text of a plugin file into the table. Any incomplete element,
    // a command that runs no tool, or a format it refuses empties the table,
    // says why on standard error, and gives false. A plugin whose command
    // name is unknown is kept under code 0, which is never served, and named
    // in a warning on standard error.
    bool initPluginTab(const char* text);

    // The first plugin in file order that serves code; null when none.
    _TPlugin* getPlugin(_TPMLCmds code);
    // True when a plugin serves code, index names one of its executables, and
    // that executable requires exactly argc parameters.
    bool isExecutabled(_TPMLCmds code, int index, int argc, char** argv);
    int getPluginCount() const;

private:
    std::vector<_TPlugin> plugins;
};

#endif
