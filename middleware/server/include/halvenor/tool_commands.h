#ifndef HALVENOR_TOOL_COMMANDS_H
#define HALVENOR_TOOL_COMMANDS_H
// Which tool action serves each client command, and how many text values
// that action hands to its tool's argument format: the plugin file may ask
// for no more. Commands that run no tool have no action.
#include "halvenor/vocabulary.h"
#include "vesk/halvenor_export.h"

enum TToolAction { TOOL_NONE, TOOL_RUN_CSIM, TOOL_RUN_LINKER, TOOL_RUN_ADS, TOOL_GEN_ADS };

HALVENOR_EXPORT TToolAction getToolAction(_TPMLCmds code);
// 0 for a command without action.
HALVENOR_EXPORT int getToolValueCount(_TPMLCmds code);

#endif
