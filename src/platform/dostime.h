// DOS packed dates and times (date in the high 16 bits, time in the low 16, seconds in
// 2-second steps) from and to host times in local time.
#pragma once

#include <cstdint>

// Packs a host time (seconds since the epoch) as a DOS date and time in local time (odd
// seconds round down; a time before 1980 gives 1980-01-01 00:00:00, one after 2107 gives the
// last DOS time, 2107-12-31 23:59:58).
int32_t PackHostTime(int64_t hostSeconds);
// The host time (seconds since the epoch) of a DOS packed local date and time.
int64_t UnpackToHostTime(int32_t stamp);
