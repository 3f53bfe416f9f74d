// Time stamps (DOS packed date and time) and their texts: dates, times, durations.
#pragma once

#include <cstdint>
#include <string>

// A date and time in full numbers (Year e.g. 1995, Month 1-12, Second 0-59).
struct DateRecord {
    uint16_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

// Day names from "Sunday" (0) to "Saturday" (6).
extern const char* const DayNames[7];
// Month names "January" (1) to "December" (12); entry 0 is empty.
extern const char* const MonthNames[13];

// Packs a date record as a time stamp (seconds in two-second steps).
int32_t PackStamp(const DateRecord& date);
// Unpacks a time stamp into a date record.
DateRecord UnpackStamp(int32_t stamp);
// True when stamp is a real DOS date and time: month 1-12, a day of that month, hour 0-23,
// minute 0-59 and seconds 0-58.
bool IsValidStamp(int32_t stamp);
// The current date and time as a time stamp.
int32_t NowStamp();
// "MM" sep "DD" sep "YY"; dashes for a stamp of 0 or below.
std::string DateText(int32_t stamp, char sep);
// 12-hour time text ("1:05pm", "12:30:15am" with seconds); dashes for no date.
std::string TimeText(int32_t stamp, bool withSeconds, char sep);
// Puts a DateText result in the order of format (0 MM/DD/YY, 1 DD/MM/YY, 2 YY/MM/DD).
std::string ReorderDate(const std::string& text, uint8_t format);
// Turns a TimeText result without seconds into the 7-character display (0 12-hour, 1 24-hour).
std::string ClockText(const std::string& text, uint8_t format);
// Current time, weekday, month, day and year ("1:05pm, Sunday, December 17, 1995").
std::string LongDateText(bool withSeconds);
// Real day number of a date (time ignored); only differences matter.
double JulianDay(const DateRecord& date);
// Seconds from stamp to now.
int32_t ElapsedSeconds(int32_t stamp);
// Duration in words ("2 Hours, 1 Minute"); empty for 0 or below.
std::string DurationText(int64_t secs);
