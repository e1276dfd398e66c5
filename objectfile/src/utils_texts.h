#ifndef OBJECTFILE_UTILS_TEXTS_H
#define OBJECTFILE_UTILS_TEXTS_H
// Every message of the line streams, numbers and time stamps, in one place.

namespace ObjectFile {
namespace UtilsTexts {

constexpr const char* kFileDoesNotOpen = "File does not open";
constexpr const char* kUnexpectedEnd = "Unexpected end of file";
constexpr const char* kReadError = "File read error";
constexpr const char* kWriteError = "File write error";
constexpr const char* kNegativeArgument = "Argument is less then zero";
constexpr const char* kStringLength = "Invalid string length";
constexpr const char* kNumberFormat = "Invalid format of number";
constexpr const char* kNumberRange = "Number is out of range";
constexpr const char* kCalendarTime = "Calendar time cannot be represented";

}  // namespace UtilsTexts
}  // namespace ObjectFile

#endif
