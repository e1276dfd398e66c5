/*
 * Holds every pattern and word the assembler runtime prints: diagnostic lines and the summary,
 * truncation warnings from the binary conversions, and code generator texts. kDiagnosticLine takes
 * the file name, line, kind and message in that order, for example "a.s:3: Error: Label
 * redefinition".
 */
#ifndef KIVRA_TEXTS_H
#define KIVRA_TEXTS_H
// Every text the assembler runtime prints, in one place.

namespace KivraTexts {

// Diagnostic lines and the summary.
constexpr const char* kDiagnosticLine = "%s:%d: %s: %s\n";
constexpr const char* kNullFileName = "(null)";  // what the C library prints for a null text
constexpr const char* kFatal = "Fatal error";
constexpr const char* kError = "Error";
constexpr const char* kWarning = "Warning";
constexpr const char* kMessage = "Message";
constexpr const char* kNotSuccessful = "Compilation was not succesfull.\n";
constexpr const char* kCounters = "  errors: %d, warnings: %d, messages: %d\n";
constexpr const char* kNoFileNameMemory = "Could not allocate memory for input file name";

// Conversions.
constexpr const char* kUnsignedTruncated =
    "unsigned number %u (0x%X) does not fit into %d bits, value was truncated to %u (0x%X).";
constexpr const char* kSignedTruncated =
    "signed number %d (0x%X) does not fit into %d bits, value was truncated to %d (0x%X).";

// Code generator.
constexpr const char* kNoSection = "Section does not create!";
constexpr const char* kSectionsDiffer = "One or more sections are different from each other.";
constexpr const char* kLabelRedefinition = "Label redefinition";
// Unlike the code generator patterns around it, this one carries its own kind word and newline.
constexpr const char* kDeclarationInSection = "Warning: Declaration inside section\n";
constexpr const char* kNotDefined = "Symbol '%s' is not defined";
constexpr const char* kIsLocal = "Symbol '%s' is LOCAL!";
constexpr const char* kIsExtern = "Symbol '%s' is EXTERN!";
constexpr const char* kUndefinedReference = "Reference to undefined symbol '%s'";
// Eight uppercase hex digits after '@', zero-filled.
constexpr const char* kAddressSymbol = "@%08X";
constexpr const char* kSectionPrefix = ".";
// The three default sections, in this order.
constexpr const char* kDefaultSectionNames[] = {"TEXT", "DATA", "BSS"};

}  // namespace KivraTexts

#endif
