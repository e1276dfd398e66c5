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

#endif
