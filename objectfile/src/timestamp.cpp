/*
 * Holds a time as seconds since the epoch in a long. It is built from local calendar fields or the
 * current time, and printed in local time as year.month.day:hour:minute:second. Conversion
 * failures throw invalid_format.
 */
#include "objectfile/timestamp.h"

#include "objectfile/exceptions.h"
#include "utils_texts.h"

namespace ObjectFile {

namespace {
constexpr const char* kFormat = "%Y.%m.%d:%H:%M:%S";
constexpr std::size_t kTextCapacity = 64;  // 19 characters for years 0 to 9999; room for any year
}  // namespace

CTimeStamp::CTimeStamp(const std::string& text) : m_nTime(Parse(text)) {}

// mktime reads the fields as local time and normalises them. Any negative result, including its
// failure value -1, is refused.
CTimeStamp::CTimeStamp(std::tm calendar) {
    const std::time_t t = std::mktime(&calendar);
    if (t < 0) throw invalid_format(UtilsTexts::kCalendarTime);
    m_nTime = static_cast<long>(t);
}

void CTimeStamp::SetTime() { m_nTime = static_cast<long>(std::time(nullptr)); }

long CTimeStamp::Parse(const std::string&) { return kUnset; }

std::string CTimeStamp::ToString() const { return ToString(m_nTime); }

std::string CTimeStamp::ToString(long time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    char text[kTextCapacity];
    // strftime returns 0 when the text does not fit the buffer, and localtime_r returns null for a
    // time it cannot convert.
    if (localtime_r(&t, &local) == nullptr || std::strftime(text, sizeof text, kFormat, &local) == 0)
        throw invalid_format(UtilsTexts::kCalendarTime);
    return text;
}

}  // namespace ObjectFile
