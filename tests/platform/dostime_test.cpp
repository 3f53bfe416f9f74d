// Tests of DOS packed dates and times.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/dostime.h"
#include "support/hosthelpers.h"

namespace {

// Builds the expected stamp independently of PackHostTime, with the date in the upper 16 bits. The
// year must be 1980 or later, as the unsigned subtraction would wrap. From 2044 on the top bit is
// set and the result is negative.
int32_t Stamp(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
              unsigned second) {
    uint32_t date = (year - 1980) << 9 | month << 5 | day;
    // Halving drops the odd second: 13:45:31 stores 15, which reads back as 30.
    uint32_t time = hour << 11 | minute << 5 | second / 2;
    return static_cast<int32_t>(date << 16 | time);
}

} // namespace

TEST(DosTime, PacksLocalTimeInTwoSecondSteps) {
    struct Case {
        int y, mo, d, h, mi, s;
    } cases[] = {
        {1980, 1, 1, 0, 0, 0},  {1994, 12, 10, 13, 45, 31}, {2000, 2, 29, 23, 59, 58},
        {2024, 7, 1, 12, 0, 1}, {2050, 6, 15, 8, 30, 44},   {2107, 12, 31, 23, 59, 59},
    };
    for (const Case& c : cases) {
        int32_t packed = PackHostTime(LocalHostTime(c.y, c.mo, c.d, c.h, c.mi, c.s));
        EXPECT_EQ(packed, Stamp(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.y << "-" << c.mo;
        // Back to host time: the same moment with the odd second dropped.
        EXPECT_EQ(UnpackToHostTime(packed), LocalHostTime(c.y, c.mo, c.d, c.h, c.mi, c.s / 2 * 2));
    }
}

TEST(DosTime, ClampsTimesDosCannotHold) {
    // Seven bits of year end at 1980 + 127 = 2107, and two-second steps make 58 the last second.
    EXPECT_EQ(PackHostTime(LocalHostTime(1975, 5, 5, 5, 5, 5)), Stamp(1980, 1, 1, 0, 0, 0));
    EXPECT_EQ(PackHostTime(LocalHostTime(2150, 1, 1, 0, 0, 0)), Stamp(2107, 12, 31, 23, 59, 58));
}
