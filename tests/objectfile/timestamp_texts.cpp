// The save time of an object file.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>

#include "objectfile/exceptions.h"
#include "objectfile/timestamp.h"

using ObjectFile::CTimeStamp;

namespace {

// tm counts years from 1900 and months from 0, so 2010-04-15 13:45:02 is stored as tm_year 110,
// tm_mon 3, tm_mday 15.
std::tm Calendar(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // -1 leaves daylight saving time unknown rather than fixing it, so the local rule in force on
    // that date applies.
    t.tm_isdst = -1;
    return t;
}

TEST(TimeStamp, TextsAreNeverReadBack) {
    EXPECT_EQ(CTimeStamp().Value(), CTimeStamp::kUnset);
    // Every text gives -1, whether empty, in the very format ToString writes, or digits alone.
    for (const char* text : {"", "2010.04.15:13:45:02", "12345"}) {
        EXPECT_EQ(CTimeStamp(text).Value(), -1) << text;
        EXPECT_EQ(CTimeStamp::Parse(text), -1) << text;
    }
}

TEST(TimeStamp, FormatsLocalTime) {
    const CTimeStamp stamp(Calendar(2010, 4, 15, 13, 45, 2));
    EXPECT_EQ(stamp.ToString(), "2010.04.15:13:45:02");

    // Read before SetTime, so the stamp can never be earlier; 19 is the length of
    // "YYYY.MM.DD:hh:mm:ss".
    const std::time_t before = std::time(nullptr);
    CTimeStamp now;
    now.SetTime();
    EXPECT_GE(now.Value(), before);
    EXPECT_EQ(now.ToString().size(), 19u);
}

TEST(TimeStamp, UnrepresentableTimesAreRefused) {
    try {
        CTimeStamp stamp(Calendar(1960, 1, 1, 0, 0, 0));  // before the epoch: negative
        ADD_FAILURE();
    } catch (const ObjectFile::invalid_format& e) {
        EXPECT_STREQ(e.what(), "Calendar time cannot be represented");
    }
    try {
        // LONG_MAX seconds lies far past any calendar year the conversion can give, so formatting
        // it is expected to throw the same error.
        CTimeStamp::ToString(LONG_MAX);
        ADD_FAILURE();
    } catch (const ObjectFile::invalid_format& e) {
        EXPECT_STREQ(e.what(), "Calendar time cannot be represented");
    }
}

}  // namespace
