#ifndef OBJECTFILE_MODEL_TEXTS_H
#define OBJECTFILE_MODEL_TEXTS_H
// Every message of the object file model and the section data, in one place.

namespace ObjectFile {
namespace ModelTexts {

// Lookups by position.
constexpr const char* kSectionIndex = "Section index out of range";
constexpr const char* kSymbolTableIndex = "Symbol table index out of range";
constexpr const char* kNoSuchSection = "Section does not exist";
constexpr const char* kRelocationIndex = "Relocation index out of range";
constexpr const char* kReferenceIndex = "Reference index out of range";
constexpr const char* kSymbolIndex = "Symbol index out of range";
constexpr const char* kNoSuchSymbol = "Symbol does not exist";

// Entries.
constexpr const char* kLineNumber = "nLineNumber must be greater then 0";
// "Symbol <name> does not exist".
constexpr const char* kRebindPrefix = "Symbol ";
constexpr const char* kRebindSuffix = " does not exist";

// Section data and relocated fields.
constexpr const char* kDataIndex = "Section data out of range";
constexpr const char* kFieldFormat = "Invalid relocation memory address format";
constexpr const char* kFieldRange = "Relocation memory address out of range";
constexpr const char* kNoObjectFile = "Section belongs to no object file";
constexpr const char* kWordLength = "Invalid word length";
constexpr const char* kFieldOutsideCoding = "Relocated field lies outside the coding";
constexpr const char* kFieldShape = "Relocated field neither lies inside one word nor covers whole words";

}  // namespace ModelTexts
}  // namespace ObjectFile

#endif
