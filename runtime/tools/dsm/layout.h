#ifndef VESKTOOL_DSM_LAYOUT_H
#define VESKTOOL_DSM_LAYOUT_H
// What the disassembler must know of an object file before it pulls its bits
// from the scanner: the word length and how many bits of each text section
// are code.
#include <vector>

namespace vesktool {

// A code section as the scanner delivers it: every word padded to the word
// length. The padding of the last word is not code.
struct CodeSection {
    long long m_nCodeBits;
    long long m_nAllBits;
};

struct Layout {
    int m_nWordLength = 0;
    // The text sections with code, in the order in which the scanner reads them.
    std::vector<CodeSection> m_vSections;
};

// The layout of the object file, read on its own with the object file
// library; throws std::exception for a file that cannot be read or whose
// words are wider than any processor's. The scanner reads the file again:
// with an accessor of the scanner library for the loaded file's word length
// and text sections, this would take them from there and the file would be
// read once.
Layout ReadLayout(const char* input);

}  // namespace vesktool

#endif
