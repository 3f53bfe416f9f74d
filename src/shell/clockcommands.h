// DATE and TIME, and dates and times as DOS shows them.
#pragma once

#include <string>

struct LocalTime;
// "Fri 01-01-1999": the day's name and mm-dd-yyyy.
std::string DosDateText(const LocalTime& t);
// " 7:04:22.00p": the hour in 12-hour form (blank-padded), a or p after the hundredths.
std::string DosTimeText(const LocalTime& t);
// "19:04:22.00": the 24-hour time of the prompt's $T.
std::string PromptTimeText(const LocalTime& t);

// DATE [date]: shows the date and asks for a new one; a new one is refused.
void DoDate(const std::string& args);
// TIME [time]: shows the time and asks for a new one; a new one is refused.
void DoTime(const std::string& args);
