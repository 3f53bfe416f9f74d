// DOS packed dates and times from and to host times (local time, 2-second steps).
#include <time.h>

#include "platform/dostime.h"

// Converts between host seconds and packed DOS stamps through the C library's local-time calendar,
// so both directions depend on the process time zone. Packing clamps years the seven-bit year
// field can't hold, and gives 0 when the host time has no calendar form. Unpacking splits the same
// bit fields and lets mktime turn them back into seconds.
int32_t PackHostTime(int64_t hostSeconds) {
    time_t t = static_cast<time_t>(hostSeconds);
    struct tm local = {};
    if (!localtime_r(&t, &local)) return 0;
    int year = local.tm_year + 1900;
    // Year field 0, month 1 and day 1 give the date word 0x0021, since DOS months and days count
    // from 1.
    if (year < 1980) return static_cast<int32_t>((1u << 5 | 1u) << 16); // 1980-01-01 00:00:00
    if (year > 2107) {
        // 2107-12-31 23:59:58
        uint32_t date = (127u << 9) | (12u << 5) | 31u;
        uint32_t time = (23u << 11) | (59u << 5) | 29u;
        return static_cast<int32_t>(date << 16 | time);
    }
    // From 2044 on the year field reaches 64 and sets the top bit, so the returned stamp is
    // negative. 2024-03-15 gives 44, 3 and 15, packed as 0x586F.
    uint32_t date =
        static_cast<uint32_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    uint32_t time =
        static_cast<uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    return static_cast<int32_t>(date << 16 | time);
}

int64_t UnpackToHostTime(int32_t stamp) {
    // Unsigned, so that the shift for the date brings in zeros even for a negative stamp.
    uint32_t packed = static_cast<uint32_t>(stamp);
    uint32_t date = packed >> 16;
    uint32_t time = packed & 0xFFFF;
    struct tm local = {};
    local.tm_year = static_cast<int>(date >> 9) + 80;
    local.tm_mon = static_cast<int>((date >> 5) & 15) - 1;
    local.tm_mday = static_cast<int>(date & 31);
    local.tm_hour = static_cast<int>(time >> 11);
    local.tm_min = static_cast<int>((time >> 5) & 63);
    local.tm_sec = static_cast<int>(time & 31) * 2;
    // A zero month or day field is raised to the first, so stamp 0 reads as 1980-01-01 00:00:00
    // instead of slipping into 1979.
    if (local.tm_mon < 0) local.tm_mon = 0;
    if (local.tm_mday < 1) local.tm_mday = 1;
    // Lets mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&local));
}
