// Dates and times in the format the user chose in the configuration.
#pragma once

#include <cstdint>
#include <string>

// A date as every screen shows it: DateText with DateSep, ordered by DateFormat.
std::string ShownDate(int32_t stamp);
// A time as every screen shows it: TimeText with TimeSep, made a clock text by TimeFormat.
std::string ShownTime(int32_t stamp);
