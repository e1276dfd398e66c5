// The four tool actions. Each first names every file it will use and refuses
// a name that is not plain before anything is made, saved or run; then it
// works in the user's folder, opened once, and starts the tool there.
#include "halvenor/tool_actions.h"

#include <cstdio>

#include "halvenor/commands.h"
#include "halvenor/tool_limits.h"
#include "readers.h"
#include "replies.h"
#include "texts.h"
#include "user_folder.h"
#include "user_paths.h"

namespace {

using namespace HalvenorTexts;

// The parameters an action reads, whatever the plugin file requires.
bool hasParams(TShContainer* reply, const ClientSocket* client, int needed) {
    return client->paramCount >= needed || refuse(reply, PMLE_PARAM_COUNT);
}

// The reply for a name that is not plain, a slot not logged in, or a path
// that is too long.
bool refuseName(TShContainer* reply) { return refuse(reply, PMLE_PARAM_UNKNOWN); }

void removeAll(UserFolder& folder, const std::vector<std::string>& files) {
    for (const std::string& file : files) folder.remove(file);
}

// An output as large as a tool may write was cut there: the process that
// the limit stopped need not be the shell, whose end alone shows the signal.
bool cutAtTheFileSizeLimit(UserFolder& folder, const std::vector<std::string>& outputs) {
    const long long limit = getToolLimits().fileSizeBytes;
    for (const std::string& output : outputs)
        if (limit > 0 && folder.sizeOf(output) >= limit) return true;
    return false;
}

// Runs the tool in the user's folder with nothing where the reply is read
// from: what an earlier run left there is never sent as this run's result,
// and what a run that failed or that a limit stopped wrote there is not left
// behind, since no reply will send it.
bool runFor(TShContainer* reply, UserFolder& folder, _TPlugin* plugin, const std::vector<TToolValue>& values,
            const std::vector<std::string>& outputs) {
    if (!folder.make(reply)) return false;
    removeAll(folder, outputs);
    TToolOutcome outcome = run_program(reply, plugin, values, folder.fd());
    if (outcome == TOOL_CLEAN && cutAtTheFileSizeLimit(folder, outputs)) {
        replyToolOutput(reply, limitLine(kToolStoppedFileSize, getToolLimits().fileSizeBytes));
        outcome = TOOL_STOPPED;
    }
    if (outcome != TOOL_CLEAN) removeAll(folder, outputs);
    return outcome == TOOL_CLEAN;
}

// The one-file reply with the output, which is removed whatever became of
// the reply: no command could fetch it later.
bool deliverOnce(TShContainer* reply, UserFolder& folder, const char* name, const std::string& output) {
    char* text = folder.content(output);
    const TDelivery delivery = deliverText(reply, name, text, folder.unreadError());
    folder.remove(output);
    return delivery == DELIVERED;
}

// An input saved only for the tool: removed when the action ends, on every path.
class SavedForTheRun {
public:
    SavedForTheRun(UserFolder& where, const std::string& name) : folder(where), file(name) {}
    ~SavedForTheRun() { folder.remove(file); }
    SavedForTheRun(const SavedForTheRun&) = delete;
    SavedForTheRun& operator=(const SavedForTheRun&) = delete;

private:
    UserFolder& folder;
    std::string file;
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
    const std::optional<std::string> outputFile = userFile(id, {kModelsDir, output});
    if (!outputFile) return refuseName(reply);
    UserFolder folder(id);
    if (!folder.open(reply) || !folder.have(reply, kModelsDir) || !folder.make(reply)) {
        std::fputs(kCsimCreateDir, stdout);
        return false;
    }
    if (!runFor(reply, folder, plugin, {{id}, {*outputFile}}, {*outputFile})) {
        std::fputs(kCsimProgramState, stdout);
        return false;
    }
    return folder.keepFoldersIf(deliverOnce(reply, folder, output, *outputFile));
}

bool usract_run_linker(TShContainer* reply, ClientSocket* client, _TPlugin* plugin, _TPMLCmds) {
    if (!check_args(reply, client, plugin)) return false;
    // k input names, the output name, k input texts.
    if (client->paramCount % 2 == 0) return refuse(reply, PMLE_PARAM_COUNT);
    const int k = client->paramCount / 2;
    const char* id = client->getClient_ID();
    const char* output = client->params[k];
    const std::optional<std::string> outputFile = userFile(id, {kModelsDir, output});
    if (!outputFile) return refuseName(reply);
    TToolValue inputs;
    for (int i = 0; i < k; ++i) {
        const std::optional<std::string> input = userFile(id, {client->params[i]});
        if (!input) return refuseName(reply);
        inputs.push_back(*input);
    }
    UserFolder folder(id);
    if (!folder.open(reply) || !folder.have(reply, kModelsDir)) return false;
    for (int i = 0; i < k; ++i)
        if (!folder.save(reply, inputs[static_cast<size_t>(i)], client->params[k + 1 + i])) return false;
    if (!runFor(reply, folder, plugin, {{*outputFile}, inputs}, {*outputFile})) return false;
    char* text = folder.content(*outputFile);
    return folder.keepFoldersIf(deliverText(reply, output, text, folder.unreadError()) == DELIVERED);
}

bool usract_run_ads(TShContainer* reply, ClientSocket* client, _TPlugin* plugin, _TPMLCmds code) {
    if (!check_args(reply, client, plugin) || !hasParams(reply, client, 3)) return false;
    const char* id = client->getClient_ID();
    const char* source = client->params[0];
    const char* output = client->params[1];
    const std::optional<std::string> sourceFile = userFile(id, {source});
    const std::optional<std::string> outputFile = userFile(id, {kModelsDir, output});
    // The assembler writes its two object files beside the output path.
    const bool objectFiles = code == PML_ASSEMBLER;
    if (!sourceFile || !outputFile || (objectFiles && !fitsPath(std::string(id) + "/" + *outputFile + kAbsSuffix)))
        return refuseName(reply);
    UserFolder folder(id);
    if (!folder.open(reply) || !folder.have(reply, kModelsDir) || !folder.save(reply, *sourceFile, client->params[2]))
        return false;
    const SavedForTheRun saved(folder, *sourceFile);
    std::vector<std::string> outputs = {*outputFile};
    if (objectFiles) outputs.insert(outputs.end(), {*outputFile + kAbsSuffix, *outputFile + kRelSuffix});
    if (!runFor(reply, folder, plugin, {{id}, {*sourceFile}, {*outputFile}}, outputs)) return false;
    if (!objectFiles) return folder.keepFoldersIf(deliverOnce(reply, folder, output, *outputFile));
    folder.remove(*outputFile);
    char* absolute = folder.content(outputs[1]);
    char* relocatable = folder.content(outputs[2]);
    return folder.keepFoldersIf(deliverTexts(reply, (output + std::string(kAbsSuffix)).c_str(),
                                             (output + std::string(kRelSuffix)).c_str(), absolute, relocatable,
                                             folder.unreadError()));
}

bool usract_gen_ads(TShContainer* reply, ClientSocket* client, _TPlugin* plugin, _TPMLCmds code) {
    const char* kind = generatorDir(code);
    if (!kind) return refuse(reply, PMLE_CMD_UNKNOWN);
    // PML_CREATE_COMPSIM_FAST brings a second file: model name, second name, model text, second text.
    const bool second = code == PML_CREATE_COMPSIM_FAST;
    if (!check_args(reply, client, plugin) || !hasParams(reply, client, second ? 4 : 2)) return false;
    const char* id = client->getClient_ID();
    const std::optional<std::string> modelFile = userFile(id, {client->params[0]});
    const std::optional<std::string> secondFile =
        second ? userFile(id, {kModelsDir, client->params[1]}) : std::optional<std::string>("");
    if (!modelFile || !secondFile) return refuseName(reply);
    UserFolder folder(id);
    if (!folder.open(reply) || !folder.have(reply, kModelsDir) || !folder.have(reply, kind)) return false;
    if (!folder.save(reply, *modelFile, client->params[second ? 2 : 1])) return false;
    const SavedForTheRun saved(folder, *modelFile);
    std::vector<TToolValue> values = {{id}, {*modelFile}};
    if (second) {
        if (!folder.save(reply, *secondFile, client->params[3])) return false;
        values.push_back({*secondFile});
    }
    if (run_program(reply, plugin, values, folder.fd()) != TOOL_CLEAN) return false;
    return folder.keepFoldersIf(createMiddleWareCmd(CMD_OK, reply, 0, nullptr));
}
