#ifndef OBJECTFILE_FORMAT_CHECKS_H
#define OBJECTFILE_FORMAT_CHECKS_H
// What the reader refuses and the writer must not write: relocated fields and
// line entries that do not fit their section, and objects the format cannot carry.

namespace ObjectFile {

class CLineNumberTable;
class CObjectFile;
class CRelocation;
class CRelocationTable;
class CReference;
class CSection;

namespace Checks {

// Line offsets inside a relocation's seven lines, and inside a line entry's two.
constexpr int kRelocationAddressLine = 0;
constexpr int kRelocationSizeLine = 3;
constexpr int kRelocationLowBitLine = 4;
constexpr int kRelocationHighBitLine = 5;
constexpr int kEntryAddressLine = 1;
constexpr int kFits = -1;

// The offset of the line that places the field outside the section's words, or kFits.
// Bit b of a word is its character W - 1 - b, W being the section data's word length.
int RelocationFault(const CRelocation& relocation, const CSection& section);
// Whether a line entry's word address lies within a section of that many words (its end included).
bool EntryFits(const CReference& entry, int words);

// The line at which a load refuses the index-th entry of its table, or kFits.
int RelocationFaultLine(const CRelocationTable& table, int index, const CRelocation& relocation,
                        const CSection& section);
int EntryFaultLine(const CLineNumberTable& table, int index, const CReference& entry, const CSection& section);

// The loaded sections' fields; syntax_error at the offending line.
void CheckLoadedFields(CObjectFile& file);
// Everything the writer would refuse halfway or write so that it reads back
// otherwise; general_error (or the model's std::out_of_range) before any file is touched.
void CheckWritable(CObjectFile& file);

}  // namespace Checks
}  // namespace ObjectFile

#endif
