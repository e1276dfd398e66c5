#ifndef BRANTIC_TEXTS_H
#define BRANTIC_TEXTS_H
// Every text the parser-generator layer prints, and the details that its
// messages about the model carry.
namespace brantic::Texts {

// Whole messages, each one line on standard error.
constexpr const char* kNoModelName = "No model file given (option -i).\n";
constexpr const char* kCannotOpen = "Could not open model file '%s'.\n";
constexpr const char* kCannotRead = "Could not read model file '%s'.\n";
// The second argument is the size limit and must be a long long to match %lld.
constexpr const char* kTooLarge = "Model file '%s' is larger than %lld bytes.\n";
// Takes the file name, the XML parser's line as an int and its message; the format adds the
// closing period and newline.
constexpr const char* kNotXml = "Model file '%s' is not well-formed XML: line %d: %s.\n";
// The second %s is the name of the root element that was found.
constexpr const char* kNotModel = "Model file '%s' is not a processor model: its root element is %s, not CODE.\n";
constexpr const char* kInModel = "Model file '%s': %s.\n";
// The line number must be passed as a long for %ld.
constexpr const char* kAtLine = "Model file '%s', line %ld: %s.\n";
// Takes the line, then the operation's name, then the detail.
constexpr const char* kAtOperation = "Model file '%s', line %ld, operation '%s': %s.\n";
// Names the output file, not the model.
constexpr const char* kCannotWrite = "Could not write file '%s'.\n";

// Details of the model (the last %s above).
constexpr const char* kMissingElement = "element %s has no %s";
// Takes the element's name, then the text it holds.
constexpr const char* kNotANumber = "element %s holds '%s', which is no number";
constexpr const char* kUnknownValue = "element %s holds the unknown value '%s'";
constexpr const char* kNotAText = "element %s holds %s, which is no quoted text";
constexpr const char* kDeclaredTwice = "'%s' is declared twice";
constexpr const char* kNoMain = "it has no operation 'main'";
constexpr const char* kNoInstruction =
    "it names no instruction: it has no CODINGROOT section, no ACTIVATION section naming an operation with an "
    "ASSEMBLER section, and no CODING and ASSEMBLER sections of its own";
constexpr const char* kNotAnInstance = "its %s section names '%s', which is no instance of it";
constexpr const char* kUnknownName = "'%s' is neither an instance of it nor an operation or group";
constexpr const char* kUnknownTarget = "its instance '%s' stands for '%s', which is no operation or group";
constexpr const char* kUnknownMember = "its member '%s' is no operation or group";
constexpr const char* kNoSyntax = "'%s' has no ASSEMBLER and CODING sections, so it is no part of an instruction";
// The %d is the depth limit, an int.
constexpr const char* kTooDeep = "it holds operations more than %d deep";
constexpr const char* kRecursive = "it is part of itself, through '%s'";
// The %d is the limit on alternatives.
constexpr const char* kTooManyAlternatives = "its SWITCH and IF structures give more than %d alternatives";
constexpr const char* kLonelySection = "one of its alternatives has an %s section but no %s section";
constexpr const char* kTwoSections = "one of its alternatives has two %s sections";
constexpr const char* kSameSyntax = "two of its alternatives have the same assembler syntax";
constexpr const char* kEmptySyntax = "its ASSEMBLER section holds no word, operand or operation";
constexpr const char* kUnknownElement = "its %s section holds the unknown element %s";
constexpr const char* kBadWord = "the assembler word '%s' holds a character that the assembler cannot read";
constexpr const char* kDirectiveWord = "the assembler word '%s' is a directive of the assembly language";
constexpr const char* kFieldUnbound = "the CODING field %s is bound to no ASSEMBLER operand";
constexpr const char* kFieldBoundTwice = "the CODING field %s is bound to more than one ASSEMBLER operand";
constexpr const char* kOperandUnbound = "the ASSEMBLER operand %s is bound to no CODING field";
// Takes the operand's name, the summed width of its fields and the limit, in that order.
constexpr const char* kOperandWidth =
    "the ASSEMBLER operand %s fills CODING fields of %d bits together; an operand has at most %d bits";
// The width goes in as text through %s, unlike the limit, which is an int.
constexpr const char* kFieldWidth = "the CODING field %s is %s bits wide; a field has 1 to %d bits";
constexpr const char* kNotBinary = "the CODING constant %s is no binary constant";
constexpr const char* kOneSided = "'%s' is in its %s section but not in its %s section";
constexpr const char* kTwice = "'%s' is twice in its %s section";
constexpr const char* kRelativeUnbound = "the relative address of '%s' binds no CODING field to an ASSEMBLER operand";
constexpr const char* kRelativeNotSymbol = "the CODING field %s is relative to %s, which is no #SYMBOL operand";
// The 31-bit limit is part of the text, not an argument.
constexpr const char* kBadDisplacement = "the displacement %s is no hexadecimal number of at most 31 bits";
// The one %d is the limit on forms.
constexpr const char* kTooManyForms =
    "its groups, SWITCH and IF structures give its instructions more than %d forms, more than the disassembler "
    "tells apart";
constexpr const char* kSameBitsOperations = "its coding and the coding of '%s' fix the same bits and both accept %s";
constexpr const char* kCrossingBitsOperations =
    "its coding and the coding of '%s' both accept %s, and each fixes bits that the other leaves open";
// The two %d are the numbers of the alternatives; the %s is the text of what both accept.
constexpr const char* kSameBitsAlternatives = "its alternatives %d and %d fix the same bits and both accept %s";
constexpr const char* kCrossingBitsAlternatives =
    "its alternatives %d and %d both accept %s, and each fixes bits that the other leaves open";
constexpr const char* kNoMemory = "the memory map '%s' maps '%s', which is no MEMORY, RAM or CACHE";
// As in kFieldWidth, the width comes as text and the limit as an int.
constexpr const char* kWordLength = "the memory '%s' is %s bits wide; a memory word has 1 to %d bits";

}  // namespace brantic::Texts

#endif
