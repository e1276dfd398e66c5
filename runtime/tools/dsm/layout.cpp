/*
 * Loads an object file with its section data and rejects a word length above the disassembler's
 * limit. It then records, for each non-empty text section, its padded bit count and its code bits,
 * and releases the data of other sections as it goes. The file is returned so that the scanner can
 * read the kept text sections from it.
 */
#include "layout.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "objectfile/object_file.h"
#include "objectfile/section.h"
#include "objectfile/section_data.h"
#include "vesk/word_length.h"

namespace vesktool {

namespace {

constexpr const char* kTxtWordLength =
    "The object file has words of %d bits; the disassembler reads words of at most %d bits";
// Room for the longest message with its numbers.
constexpr std::size_t kMessageBytes = 256;

}  // namespace

std::unique_ptr<ObjectFile::CObjectFile> ReadLayout(const char* input, Layout* read) {
    auto loaded = std::make_unique<ObjectFile::CObjectFile>(0, ObjectFile::boNotSet, true);
    loaded->LoadSectionData(input);
    const ObjectFile::CObjectFile& file = *loaded;
    Layout layout;
    layout.m_nWordLength = file.GetWordLength();
    if (layout.m_nWordLength > vesk::kMaxWordLength) {
        char text[kMessageBytes];
        std::snprintf(text, sizeof text, kTxtWordLength, layout.m_nWordLength, vesk::kMaxWordLength);
        throw std::runtime_error(text);
    }
    // Held as long long so that a section's word count times the word length cannot overflow int.
    const long long wordLength = layout.m_nWordLength;
    for (int i = 0; i < file.SectionsCount(); ++i) {
        ObjectFile::CSection* section = file.GetSection(i);
        const int words = section->SectionDataCount();
        if (section->GetType() != ObjectFile::CSection::stText) section->Free();
        if (section->GetType() != ObjectFile::CSection::stText || words == 0) continue;
        const long long all = static_cast<long long>(words) * wordLength;
        const long long last = static_cast<long long>(section->GetSectionData()->Word(words - 1).size());
        // The code ends inside the last word. For example, with 16-bit words, 3 words and a last
        // word of size 8: all is 48 and the code bits are 48 - 16 + 8 = 40. The min keeps a last
        // word longer than the word length from counting past all.
        layout.m_vSections.push_back({all - wordLength + std::min<long long>(last, wordLength), all, section});
    }
    *read = std::move(layout);
    return loaded;
}

}  // namespace vesktool
