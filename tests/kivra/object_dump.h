#ifndef KIVRA_TEST_OBJECT_DUMP_H
#define KIVRA_TEST_OBJECT_DUMP_H
// Every field of an object file as text, one line per section, word,
// relocation, line entry and symbol, so that a test compares a whole file at once.
#include <string>

namespace ObjectFile {
class CObjectFile;
}

// The file as it is in memory.
std::string Dump(ObjectFile::CObjectFile& file);
// The file loaded from disk, or "none" when it does not exist.
std::string DumpSaved(const std::string& path);

// One run of an assembler on a source: what it prints, its exit status and
// both object files as Dump shows them ("none" where it writes none).
struct AssemblyScenario {
    const char* name;
    const char* source;
    int status;
    const char* out;
    const char* err;
    const char* absolute;     // the reloaded .abs file, or "none"
    const char* relocatable;  // the reloaded .rel file, or "none"
};

// Runs the assembler on the source as prog.s, output prog, in a fresh
// directory, and expects everything the scenario says.
void ExpectAssembly(const std::string& assembler, const AssemblyScenario& scenario);

#endif
