#ifndef HALVENOR_USER_PATHS_H
#define HALVENOR_USER_PATHS_H
// Paths inside the users' directories, built only from plain names.
#include <initializer_list>
#include <optional>
#include <string>

// The directories of a user's directory that the actions make.
constexpr const char* kModelsDir = "models";
constexpr const char* kAssemblerDir = "assembler";
constexpr const char* kDisassemblerDir = "disassembler";
constexpr const char* kSimulatorDir = "simulator";
// What the assembler adds to its output name for its two object files.
constexpr const char* kAbsSuffix = ".abs";
constexpr const char* kRelSuffix = ".rel";

// A name from a client that may become part of a path and of a command line.
bool isPlainName(const char* name);
// True when path is short enough to be used.
bool fitsPath(const std::string& path);
// owner/part/..., when owner and every part are plain names and the path
// fits; none otherwise (also for a null owner: a slot not logged in).
std::optional<std::string> userPath(const char* owner, std::initializer_list<const char*> parts);

#endif
