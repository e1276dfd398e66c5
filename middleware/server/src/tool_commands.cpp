#include "halvenor/tool_commands.h"

namespace {

struct TToolCommand {
    _TPMLCmds code;
    TToolAction action;
    int values;  // ID, paths and lists, as the action builds them
};

constexpr TToolCommand kToolCommands[] = {
    {PML_COMPILE, TOOL_RUN_ADS, 3},              // ID, source path, output path
    {PML_COMP_DISASM, TOOL_GEN_ADS, 2},          // ID, model path
    {PML_DISASSEMBLER, TOOL_RUN_ADS, 3},         //
    {PML_COMP_ASM, TOOL_GEN_ADS, 2},             //
    {PML_ASSEMBLER, TOOL_RUN_ADS, 3},            //
    {PML_COMP_SIM, TOOL_GEN_ADS, 2},             //
    {PML_SIMULATOR, TOOL_RUN_CSIM, 2},           // ID, output path
    {PML_CREATE_COMPSIM_FAST, TOOL_GEN_ADS, 3},  // ID, model path, second path
    {PML_COMPSIM_FAST, TOOL_RUN_CSIM, 2},        //
    {PML_LINKER, TOOL_RUN_LINKER, 2},            // output path, the input paths
};

const TToolCommand* find(_TPMLCmds code) {
    for (const TToolCommand& command : kToolCommands)
        if (command.code == code) return &command;
    return nullptr;
}

}  // namespace

TToolAction getToolAction(_TPMLCmds code) {
    const TToolCommand* command = find(code);
    return command ? command->action : TOOL_NONE;
}

int getToolValueCount(_TPMLCmds code) {
    const TToolCommand* command = find(code);
    return command ? command->values : 0;
}
