#ifndef OBJECTFILE_TIMESTAMP_H
#define OBJECTFILE_TIMESTAMP_H
// The time stamp an object file records when it is saved.
#include <ctime>
#include <string>

#include "vesk/marbrel_export.h"

namespace ObjectFile {

class MARBREL_EXPORT CTimeStamp {
public:
    static constexpr long kUnset = -1;

    CTimeStamp() = default;
    // A stored time stamp is never converted back: the stamp is unset whatever the text.
    explicit CTimeStamp(const std::string& text);
    // A broken-down local time; invalid_format "Calendar time cannot be represented".
    explicit CTimeStamp(std::tm calendar);

    void SetTime();
    long Value() const { return m_nTime; }

    // Always kUnset.
    static long Parse(const std::string& text);
    std::string ToString() const;
    // Local time as "%Y.%m.%d:%H:%M:%S"; invalid_format
    // "Calendar time cannot be represented" when the platform has no local time for it.
    static std::string ToString(long time);

private:
    long m_nTime = kUnset;
};

}  // namespace ObjectFile

#endif
