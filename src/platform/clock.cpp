// The local clock behind one function, with a settable test clock.
#include "platform/clock.h"

#include <ctime>

namespace {
bool TestActive = false;
time_t TestTime = 0; // the test clock as a UTC calendar time (no time zone involved)

LocalTime FromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}
} // namespace

LocalTime ClockNow() {
    std::tm tm{};
    if (TestActive) {
        gmtime_r(&TestTime, &tm);
    } else {
        time_t now = time(nullptr);
        localtime_r(&now, &tm);
    }
    return FromTm(tm);
}

void SetTestClock(const LocalTime& t) {
    std::tm tm{};
    tm.tm_year = t.Year - 1900;
    tm.tm_mon = t.Month - 1;
    tm.tm_mday = t.Day;
    tm.tm_hour = t.Hour;
    tm.tm_min = t.Minute;
    tm.tm_sec = t.Second;
    TestTime = timegm(&tm);
    TestActive = true;
}

void AdvanceTestClock(int seconds) {
    TestTime += seconds;
}
void UseSystemClock() {
    TestActive = false;
}
bool TestClockActive() {
    return TestActive;
}
