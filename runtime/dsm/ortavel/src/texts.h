#ifndef ORTAVEL_TEXTS_H
#define ORTAVEL_TEXTS_H
// Every text the scanner library writes or throws, in one place.

namespace OrtavelTexts {

// These two are printed as they stand, with the names "ortavex" and
// "pimra_open_output()" and the spelling "Cant": not to be corrected.
constexpr const char* kNoInput = "ortavex: You must define input file\n";
constexpr const char* kCannotCreateOutput = "pimra_open_output(): Cant create output file: %s.\n";
constexpr const char* kOutputIsInput = "ortavel: The output file %s is the input file.\n";
constexpr const char* kWordTooLong = "ortavel: %s has words of %d bits; the scanner reads words of at most %d bits.\n";
constexpr const char* kNoScanner = "ortavel: You must call the ortavel_init before than you use the scanner\n";
constexpr const char* kBeginSection = "Begin section: %s\n";
constexpr const char* kEndSection = "End section: %s\n";
// The output name that means the standard output.
constexpr const char* kStandardOutput = "stdout";

}  // namespace OrtavelTexts

#endif
