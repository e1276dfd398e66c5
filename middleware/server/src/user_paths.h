#ifndef HALVENOR_USER_PATHS_H
#define HALVENOR_USER_PATHS_H
// Files in the users' folders, named only by plain names.
#include <initializer_list>
#include <optional>
#include <string>

// The folders of a user's folder that the actions make.
constexpr const char* kModelsDir = "models";
constexpr const char* kAssemblerDir = "assembler";
constexpr const char* kDisassemblerDir = "disassembler";
constexpr const char* kSimulatorDir = "simulator";
// What the assembler adds to its output name for its two object files.
constexpr const char* kAbsSuffix = ".abs";
constexpr const char* kRelSuffix = ".rel";

// A name from a client that may become part of a path and of a command line.
bool isPlainName(const char* name);
// True when path, relative to the data directory, is short enough to be used.
bool fitsPath(const std::string& path);
// part/... in owner's folder, when owner and every part are plain names and
// owner/part/... fits; none otherwise (also for a null owner: a slot not
// logged in).
std::optional<std::string> userFile(const char* owner, std::initializer_list<const char*> parts);

#endif
