// Dates and times formatted by the date and time settings.
#include "core/shownstamps.h"

#include "core/configrecord.h"
#include "util/datetime.h"

std::string ShownDate(int32_t stamp) {
    return ReorderDate(DateText(stamp, Config.DateSep), Config.DateFormat);
}

std::string ShownTime(int32_t stamp) {
    return ClockText(TimeText(stamp, false, Config.TimeSep), Config.TimeFormat);
}
