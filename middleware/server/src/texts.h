#ifndef HALVENOR_TEXTS_H
#define HALVENOR_TEXTS_H
// Every text the server core prints or answers with besides the vocabularies.

namespace HalvenorTexts {

constexpr const char* kProgramVersion = "0.2";
constexpr const char* kSimulatorCmdError = "Error in getSimulatorMiddleWareCmd\n";

// The plugin configuration file; plugins and executables are counted from 1.
constexpr const char* kPluginNoExtensions = "plugin file: no <EXTENSIONS> element\n";
constexpr const char* kPluginNoPlugin = "plugin file: no <PLUGIN> after <EXTENSIONS>\n";
constexpr const char* kPluginMissing = "plugin file: plugin %d has no complete %s element\n";
constexpr const char* kPluginUnknownCommand =
    "plugin file: warning: plugin %d serves the unknown command \"%s\" and is never chosen\n";
constexpr const char* kPluginNoTool = "plugin file: plugin %d serves %s, which runs no tool\n";
constexpr const char* kExecutableMissing = "plugin file: executable %d of plugin %d has no complete %s element\n";
constexpr const char* kExecutableConversion =
    "plugin file: executable %d of plugin %d: the argument format \"%s\" may hold no conversion but %%s and %%%%\n";
constexpr const char* kExecutableTooManyValues =
    "plugin file: executable %d of plugin %d asks for %d values, but %s hands over %d\n";
constexpr const char* kPluginUnreadable = "plugin file: cannot read %s\n";

// The session handlers and tool actions.
constexpr const char* kCsimCheckArgs = "usract_run_csim(): !check_args\n";
constexpr const char* kCsimCreateDir = "usract_run_csim(): !create_dir\n";
constexpr const char* kCsimProgramState = "usract_run_csim(): !program_state\n";
constexpr const char* kCreateOwnerError = "create_dir(): error create owner directory = %s\n";
constexpr const char* kCreateWorkingError = "create_dir(): error create working directory = %s\n";
// The same, when the system said why.
constexpr const char* kCreateOwnerErrorBecause = "create_dir(): error create owner directory = %s: %s\n";
constexpr const char* kCreateWorkingErrorBecause = "create_dir(): error create working directory = %s: %s\n";
constexpr const char* kSaveOpenError = "Error while reading file %s";
// A file that could not be saved or read for want of descriptors.
constexpr const char* kSaveSystemError = "cannot save %s: %s\n";
constexpr const char* kReadSystemError = "cannot read %s: %s\n";
constexpr const char* kDataLimitReached = "The data directory would pass its limit of %lld bytes: %s is not saved\n";
constexpr const char* kDataLimitNoFolders =
    "The data directory would pass its limit of %lld bytes: the folders of %s are not made\n";
constexpr const char* kPipeProblem = "Problems with pipe";
// The line after the part of a tool's output that the reply carries.
constexpr const char* kToolOutputCut = "The tool printed %lld more characters, which the reply leaves out.\n";
// The line after a tool's output that names the limit that stopped it.
constexpr const char* kToolStoppedWall = "The tool was stopped: it ran longer than the wall time limit of %lld s.\n";
constexpr const char* kToolStoppedCpu = "The tool was stopped: it used more than the CPU time limit of %lld s.\n";
constexpr const char* kToolStoppedFileSize =
    "The tool was stopped: it wrote more than the file size limit of %lld bytes.\n";

}  // namespace HalvenorTexts

#endif
