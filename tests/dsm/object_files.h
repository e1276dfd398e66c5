#ifndef TESTS_DSM_OBJECT_FILES_H
#define TESTS_DSM_OBJECT_FILES_H
// Object files for the scanner and the toy disassembler, made with the object
// file library.
#include <string>
#include <vector>

#include "objectfile/object_file.h"

namespace dsm_test {

struct Section {
    ObjectFile::CSection::eType type;
    const char* name;
    int address;
    const char* digits;  // added as one coding; null for a section without data
};

inline void SaveObject(const std::string& path, const std::vector<Section>& sections, int wordLength = 8) {
    ObjectFile::CObjectFile file(wordLength, ObjectFile::boFirst, false);
    for (const Section& s : sections) {
        ObjectFile::CSection* section = file.CreateSection(s.type, s.name);
        section->SetMemoryAddress(s.address);
        if (s.digits) section->AddData(s.digits, nullptr);
    }
    file.SaveFile(path);
}

}  // namespace dsm_test

#endif
