// Time stamps (DOS packed date and time) and their texts: dates, times, durations.
#include "util/datetime.h"

#include <cmath>
#include <cstdint>

#include "platform/clock.h"
#include "util/textnum.h"

// Turns clock readings into packed 32-bit stamps, and stamps into display text and time
// differences. NowStamp reads the clock and packs the result; DateText and TimeText check a stamp,
// unpack it and format it. ReorderDate and ClockText then work on those finished texts by
// character position, so they depend on the exact layout the first two produce. ElapsedSeconds
// compares a stamp with the clock through day numbers from JulianDay.
const char* const DayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char* const MonthNames[13] = {"",        "January",  "February", "March",  "April",
                                    "May",     "June",     "July",     "August", "September",
                                    "October", "November", "December"};

namespace {

std::string TwoDigits(int n) {
    return PadText(IntToText(n), 2, 0, '0');
}

DateRecord RecordOf(const LocalTime& t) {
    DateRecord date;
    date.Year = static_cast<uint16_t>(t.Year);
    date.Month = static_cast<uint16_t>(t.Month);
    date.Day = static_cast<uint16_t>(t.Day);
    date.Hour = static_cast<uint16_t>(t.Hour);
    date.Minute = static_cast<uint16_t>(t.Minute);
    date.Second = static_cast<uint16_t>(t.Second);
    return date;
}

int32_t SecondsOfDay(const DateRecord& date) {
    return (date.Hour * 60 + date.Minute) * 60 + date.Second;
}

} // namespace

// The date fills the high 16 bits and the time the low 16. 17 December 1995, 13:05:30 gives high =
// 15 << 9 | 12 << 5 | 17 = 0x1F91 and low = 13 << 11 | 5 << 5 | 15 = 0x68AF. Seven year bits cover
// 1980 to 2107; from 2044 on the top bit is set and the stamp is negative.
int32_t PackStamp(const DateRecord& date) {
    // Each field is kept to its own bits so that a bad value cannot spill into the next.
    uint32_t high = ((static_cast<uint32_t>(date.Year - 1980) & 0x7F) << 9) |
                    ((date.Month & 0x0Fu) << 5) | (date.Day & 0x1Fu);
    uint32_t low =
        ((date.Hour & 0x1Fu) << 11) | ((date.Minute & 0x3Fu) << 5) | ((date.Second / 2u) & 0x1Fu);
    return static_cast<int32_t>((high << 16) | low);
}

DateRecord UnpackStamp(int32_t stamp) {
    uint32_t bits = static_cast<uint32_t>(stamp);
    DateRecord date;
    date.Year = static_cast<uint16_t>(1980 + (bits >> 25));
    date.Month = static_cast<uint16_t>((bits >> 21) & 0x0F);
    date.Day = static_cast<uint16_t>((bits >> 16) & 0x1F);
    date.Hour = static_cast<uint16_t>((bits >> 11) & 0x1F);
    date.Minute = static_cast<uint16_t>((bits >> 5) & 0x3F);
    date.Second = static_cast<uint16_t>((bits & 0x1F) * 2);
    return date;
}

bool IsValidStamp(int32_t stamp) {
    static const uint8_t MonthDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    DateRecord d = UnpackStamp(stamp);
    // The month is tested before it indexes the table, since its four bits can hold 0 to 15. The
    // table allows 29 days in February; the leap test below then rejects 29 February 2100 but
    // accepts 2000.
    if (d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > MonthDays[d.Month]) return false;
    bool leap = (d.Year % 4 == 0 && d.Year % 100 != 0) || d.Year % 400 == 0;
    if (d.Month == 2 && d.Day == 29 && !leap) return false;
    return d.Hour < 24 && d.Minute < 60 && d.Second < 60;
}

int32_t NowStamp() {
    // Packing halves the seconds, so an odd second is rounded down: a stamp taken at :31 holds
    // :30, and ElapsedSeconds can give 1 at once.
    return PackStamp(RecordOf(ClockNow()));
}

std::string DateText(int32_t stamp, char sep) {
    std::string month = "--", day = "--", year = "--";
    // Only 0 and impossible dates give dashes; a negative stamp can be a real date from 2044 on.
    if (stamp != 0 && IsValidStamp(stamp)) {
        DateRecord date = UnpackStamp(stamp);
        month = TwoDigits(date.Month);
        day = TwoDigits(date.Day);
        year = PadText(IntToText(date.Year), 4, 0, '0').substr(2, 2);
    }
    return month + sep + day + sep + year;
}

std::string TimeText(int32_t stamp, bool withSeconds, char sep) {
    if (stamp == 0 || !IsValidStamp(stamp))
        return withSeconds ? std::string("--") + sep + "--" + sep + "----"
                           : std::string("--") + sep + "----";
    DateRecord date = UnpackStamp(stamp);
    int hour = date.Hour;
    std::string suffix = "am";
    if (hour > 11) {
        hour -= 12;
        suffix = "pm";
    }
    // Hour 0 becomes 12am, and hour 12, reduced to 0 above, becomes 12pm.
    if (hour == 0) hour = 12;
    std::string text = IntToText(hour) + sep + TwoDigits(date.Minute);
    if (withSeconds) text += sep + TwoDigits(date.Second);
    return text + suffix;
}

std::string ReorderDate(const std::string& text, uint8_t format) {
    if (text.size() < 8) return text;
    // The fields are taken from fixed positions, so each must be two characters wide: "12-17-95"
    // becomes "17-12-95" in format 1 and "95-12-17" in format 2.
    std::string p1 = text.substr(0, 2), p2 = text.substr(3, 2), p3 = text.substr(6, 2);
    std::string s(1, text[2]);
    switch (format) {
    case 0: return p1 + s + p2 + s + p3;
    case 1: return p2 + s + p1 + s + p3;
    case 2: return p3 + s + p1 + s + p2;
    default: return text;
    }
}

std::string ClockText(const std::string& text, uint8_t format) {
    std::string clock = PadText(text, 7, 0, ' ');
    if (format != 1 || clock.find("--") != std::string::npos || clock.size() != 7) return clock;
    int hour = ParseNumber(clock.substr(0, 2));
    // Taking 12 as 0 first makes both halves of the day work: 12:05am becomes 00:05, and 12:05pm
    // gets its 12 hours back below.
    if (hour == 12) hour = 0;
    if (clock.substr(5, 2) == "pm") hour += 12;
    clock = TwoDigits(hour) + clock.substr(2, 3);
    return PadText(clock, 7, 1, ' ');
}

std::string LongDateText(bool withSeconds) {
    // One clock reading serves both time and date, so midnight cannot fall between them.
    LocalTime now = ClockNow();
    std::string weekday = now.DayOfWeek >= 0 && now.DayOfWeek <= 6 ? DayNames[now.DayOfWeek] : "";
    std::string month = now.Month >= 1 && now.Month <= 12 ? MonthNames[now.Month] : "";
    return TimeText(PackStamp(RecordOf(now)), withSeconds, ':') + ", " + weekday + ", " + month +
           " " + IntToText(now.Day) + ", " + PadText(IntToText(now.Year), 4, 0, '0');
}

double JulianDay(const DateRecord& date) {
    double y = date.Year, m = date.Month, d = date.Day;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. 17 December 1995 gives b = -13 and the result 2450068.5.
    if (m < 3) {
        y -= 1;
        m += 12;
    }
    double a = std::trunc(y / 100);
    double b = 2 - a + std::trunc(a / 4);
    return b + 365 * y + std::trunc(y / 4) + std::trunc(30.6001 * (m + 1)) + d + 1720994.5;
}

int32_t ElapsedSeconds(int32_t stamp) {
    DateRecord then = UnpackStamp(stamp);
    DateRecord now = RecordOf(ClockNow());
    double days = JulianDay(now) - JulianDay(then);
    // From 23:59:50 to 00:00:10 the next day this is 86400 + 10 - 86390 = 20. A stamp later than
    // now gives a negative result.
    double secs = std::trunc(days * 86400) + SecondsOfDay(now) - SecondsOfDay(then);
    // A stamp decades away cannot wrap into a wrong sign: keep to the 32-bit range.
    if (secs > 2147483647.0) return INT32_MAX;
    if (secs < -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(secs);
}

std::string DurationText(int64_t secs) {
    const int64_t parts[4] = {secs / 86400, (secs % 86400) / 3600, (secs % 3600) / 60, secs % 60};
    const char* const units[4] = {" Day", " Hour", " Minute", " Second"};
    std::string text;
    for (int i = 0; i < 4; i++) {
        if (parts[i] <= 0) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(parts[i]) + units[i];
        if (parts[i] != 1) text += "s";
    }
    return text;
}
