#ifndef VESKTOOL_DSM_LAYOUT_H
#define VESKTOOL_DSM_LAYOUT_H
// What the disassembler must know of an object file before it pulls its bits
// from the scanner: the word length and how many bits of each text section
// are code.
#include <memory>
#include <vector>

#include "objectfile/object_file.h"

namespace vesktool {

// A code section as the scanner delivers it: every word padded to the word
// length. The padding of the last word is not code.
struct CodeSection {
    long long m_nCodeBits;
    long long m_nAllBits;
    ObjectFile::CSection* m_pSection;  // of the file, whose words go once listed
};

struct Layout {
    int m_nWordLength = 0;
    // The text sections with code, in the order in which the scanner reads them.
    std::vector<CodeSection> m_vSections;
};

// Loads the object file's sections and their data with the object file
// library and reads its layout; the words of the sections that are not
// listed go at once. Throws std::exception for a file that cannot be read or
// whose words are wider than any processor's. The file goes on to the
// scanner, so that it is read once.
std::unique_ptr<ObjectFile::CObjectFile> ReadLayout(const char* input, Layout* layout);

}  // namespace vesktool

#endif
