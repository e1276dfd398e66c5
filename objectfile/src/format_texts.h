#ifndef OBJECTFILE_FORMAT_TEXTS_H
#define OBJECTFILE_FORMAT_TEXTS_H
// Every message of the object file reader and writer, in one place.

namespace ObjectFile {
namespace Texts {

// Reading.
constexpr const char* kInvalidMagic = "Invalid magic number";
constexpr const char* kSyntaxError = "Syntax error";
constexpr const char* kRedefinition = "Redefinition symbol";
constexpr const char* kBackwardReference = "Backward reference in file";
constexpr const char* kNoSection = "Section index does not exist";
constexpr const char* kNoSymbolTable = "Symbol Table does not exist";
constexpr const char* kNoSymbol = "Symbol index does not exist";

// Writing.
constexpr const char* kNoByteOrder = "";
constexpr const char* kBadSectionType = "";
constexpr const char* kInternalError = "Internal error";
constexpr const char* kTooLarge = "Object file exceeds the line address range";
constexpr const char* kBadWordLength = "Word length is not above 0";
// These name the offending object after the text.
constexpr const char* kBadDataWord = "Invalid data word in section ";
constexpr const char* kBadRelocation = "Invalid relocation field in section ";
constexpr const char* kUnboundRelocation = "Relocation not bound to a symbol of table 0 in section ";
constexpr const char* kBadLineEntry =
    "Invalid line-number entry in section ";  // or a symbol entry not bound to table 0
constexpr const char* kUndefinedSymbol = "Undefined symbol ";
constexpr const char* kSymbolWithoutSection = "No section for symbol ";
constexpr const char* kBadName = "Line end in the name ";
constexpr const char* kBadExpansion = "Expansion table cannot be written for symbol ";

}  // namespace Texts
}  // namespace ObjectFile

#endif
