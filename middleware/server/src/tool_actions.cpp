// The four tool actions. Each first builds every path it will use and refuses
// a name that is not plain before anything is made, saved or run.
#include "halvenor/tool_actions.h"

#include <sys/stat.h>

#include <cstdio>

#include "halvenor/commands.h"
#include "halvenor/tool_limits.h"
#include "readers.h"
#include "replies.h"
#include "texts.h"
#include "user_paths.h"

namespace {

using namespace HalvenorTexts;

// The parameters an action reads, whatever the plugin file requires.
bool hasParams(TShContainer* reply, const ClientSocket* client, int needed) {
    return client->paramCount >= needed || refuse(reply, PMLE_PARAM_COUNT);
}

// The path refused for a name that is not plain, a slot not logged in, or a
// path that is too long.
bool refuseName(TShContainer* reply) { return refuse(reply, PMLE_PARAM_UNKNOWN); }

void removeAll(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) std::remove(path.c_str());
}

// An output as large as a tool may write was cut there: the process that
// the limit stopped need not be the shell, whose end alone shows the signal.
bool cutAtTheFileSizeLimit(const std::vector<std::string>& outputs) {
    const long long limit = getToolLimits().fileSizeBytes;
    struct stat info;
    for (const std::string& path : outputs)
        if (limit > 0 && lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= limit)
            return true;
    return false;
}

// Runs the tool with nothing at the paths the reply is read from: what an
// earlier run left there is never sent as this run's result, and what a run
// that a limit stopped wrote there is not left behind.
bool runFor(TShContainer* reply, _TPlugin* plugin, const std::vector<TToolValue>& values,
            const std::vector<std::string>& outputs) {
    removeAll(outputs);
    TToolOutcome outcome = run_program(reply, plugin, values);
    if (outcome == TOOL_CLEAN && cutAtTheFileSizeLimit(outputs)) {
        replyToolOutput(reply, limitLine(kToolStoppedFileSize, getToolLimits().fileSizeBytes));
        outcome = TOOL_STOPPED;
    }
    if (outcome == TOOL_STOPPED) removeAll(outputs);
    return outcome == TOOL_CLEAN;
}

// The one-file reply with the output, which is removed whatever became of
// the reply: no command could fetch it later.
bool deliverOnce(TShContainer* reply, const char* name, const std::string& path) {
    const TDelivery delivery = deliverFile(reply, name, path.c_str());
    std::remove(path.c_str());
    return delivery == DELIVERED;
}

// An input saved only for the tool: removed when the action ends, on every path.
class SavedForTheRun {
public:
    explicit SavedForTheRun(const std::string& file) : path(file) {}
    ~SavedForTheRun() { std::remove(path.c_str()); }
    SavedForTheRun(const SavedForTheRun&) = delete;
    SavedForTheRun& operator=(const SavedForTheRun&) = delete;

private:
    std::string path;
};

// The generators' directory of each generator command; null for other codes.
const char* generatorDir(_TPMLCmds code) {
    switch (code) {
        case PML_COMP_DISASM:
            return kDisassemblerDir;
        case PML_COMP_ASM:
            return kAssemblerDir;
        case PML_COMP_SIM:
        case PML_CREATE_COMPSIM_FAST:
            return kSimulatorDir;
        default:
            return nullptr;
    }
}

}  // namespace

bool check_args(TShContainer* reply, ClientSocket* client, const _TPlugin* plugin) {
    if (!plugin || plugin->executables.empty()) return refuse(reply, PMLE_PROGRAM_UNKNOWN);
    return hasParams(reply, client, plugin->executables.front().requiredArgs);
}

bool usract_run_csim(TShContainer* reply, ClientSocket* client, _TPlugin* plugin, _TPMLCmds) {
    if (!check_args(reply, client, plugin) || !hasParams(reply, client, 1)) {
        std::fputs(kCsimCheckArgs, stdout);
        return false;
    }
    const char* id = client->getClient_ID();
    const char* output = client->params[0];
    const std::optional<std::string> outputPath = userPath(id, {kModelsDir, output});
    if (!outputPath) return refuseName(reply);
    if (!create_dir(reply, id, kModelsDir)) {
        std::fputs(kCsimCreateDir, stdout);
        return false;
    }
    if (!runFor(reply, plugin, {{id}, {*outputPath}}, {*outputPath})) {
        std::fputs(kCsimProgramState, stdout);
        return false;
    }
    return deliverOnce(reply, output, *outputPath);
}

bool usract_run_linker(TShContainer* reply, ClientSocket* client, _TPlugin* plugin, _TPMLCmds) {
    if (!check_args(reply, client, plugin)) return false;
    // k input names, the output name, k input texts.
    if (client->paramCount % 2 == 0) return refuse(reply, PMLE_PARAM_COUNT);
    const int k = client->paramCount / 2;
    const char* id = client->getClient_ID();
    const char* output = client->params[k];
    const std::optional<std::string> outputPath = userPath(id, {kModelsDir, output});
    if (!outputPath) return refuseName(reply);
    TToolValue inputs;
    for (int i = 0; i < k; ++i) {
        const std::optional<std::string> input = userPath(id, {client->params[i]});
        if (!input) return refuseName(reply);
        inputs.push_back(*input);
    }
    if (!create_dir(reply, id, kModelsDir)) return false;
    for (int i = 0; i < k; ++i)
        if (!save_file(reply, inputs[static_cast<size_t>(i)].c_str(), client->params[k + 1 + i])) return false;
    if (!runFor(reply, plugin, {{*outputPath}, inputs}, {*outputPath})) return false;
    return read_file(reply, output, outputPath->c_str());
}

bool usract_run_ads(TShContainer* reply, ClientSocket* client, _TPlugin* plugin, _TPMLCmds code) {
    if (!check_args(reply, client, plugin) || !hasParams(reply, client, 3)) return false;
    const char* id = client->getClient_ID();
    const char* source = client->params[0];
    const char* output = client->params[1];
    const std::optional<std::string> sourcePath = userPath(id, {source});
    const std::optional<std::string> outputPath = userPath(id, {kModelsDir, output});
    // The assembler writes its two object files beside the output path.
    const bool objectFiles = code == PML_ASSEMBLER;
    if (!sourcePath || !outputPath || (objectFiles && !fitsPath(*outputPath + kAbsSuffix))) return refuseName(reply);
    if (!create_dir(reply, id, kModelsDir) || !save_file(reply, sourcePath->c_str(), client->params[2])) return false;
    const SavedForTheRun saved(*sourcePath);
    std::vector<std::string> outputs = {*outputPath};
    if (objectFiles) outputs.insert(outputs.end(), {*outputPath + kAbsSuffix, *outputPath + kRelSuffix});
    if (!runFor(reply, plugin, {{id}, {*sourcePath}, {*outputPath}}, outputs)) return false;
    if (!objectFiles) return deliverOnce(reply, output, *outputPath);
    std::remove(outputPath->c_str());
    return read_2files(reply, (output + std::string(kAbsSuffix)).c_str(), (output + std::string(kRelSuffix)).c_str(),
                       outputs[1].c_str(), outputs[2].c_str());
}

bool usract_gen_ads(TShContainer* reply, ClientSocket* client, _TPlugin* plugin, _TPMLCmds code) {
    const char* kind = generatorDir(code);
    if (!kind) return refuse(reply, PMLE_CMD_UNKNOWN);
    // PML_CREATE_COMPSIM_FAST brings a second file: model name, second name, model text, second text.
    const bool second = code == PML_CREATE_COMPSIM_FAST;
    if (!check_args(reply, client, plugin) || !hasParams(reply, client, second ? 4 : 2)) return false;
    const char* id = client->getClient_ID();
    const std::optional<std::string> modelPath = userPath(id, {client->params[0]});
    const std::optional<std::string> secondPath =
        second ? userPath(id, {kModelsDir, client->params[1]}) : std::optional<std::string>("");
    if (!modelPath || !secondPath) return refuseName(reply);
    if (!create_dir(reply, id, kModelsDir) || !create_dir(reply, id, kind)) return false;
    if (!save_file(reply, modelPath->c_str(), client->params[second ? 2 : 1])) return false;
    const SavedForTheRun saved(*modelPath);
    std::vector<TToolValue> values = {{id}, {*modelPath}};
    if (second) {
        if (!save_file(reply, secondPath->c_str(), client->params[3])) return false;
        values.push_back({*secondPath});
    }
    if (run_program(reply, plugin, values) != TOOL_CLEAN) return false;
    return createMiddleWareCmd(CMD_OK, reply, 0, nullptr);
}
