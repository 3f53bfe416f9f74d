// Tests of time stamps and the date, time and duration texts.
#include <gtest/gtest.h>

#include "core/configrecord.h"
#include "core/shownstamps.h"
#include "platform/clock.h"
#include "util/datetime.h"

namespace {

// Builds a stamp by filling a DateRecord and passing it to PackStamp. The time parts default to
// midnight, so a test that cares about the date alone can leave them out.
int32_t Stamp(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    DateRecord date;
    date.Year = static_cast<uint16_t>(year);
    date.Month = static_cast<uint16_t>(month);
    date.Day = static_cast<uint16_t>(day);
    date.Hour = static_cast<uint16_t>(hour);
    date.Minute = static_cast<uint16_t>(minute);
    date.Second = static_cast<uint16_t>(second);
    return PackStamp(date);
}

class ClockTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The test clock and Config are global. Without this reset, a clock set here or a changed
        // separator would carry over into whatever test runs next in the same process.
        UseSystemClock();
        Config = ConfigRecord();
    }
    static void SetClock(int year, int month, int day, int hour, int minute, int second) {
        SetTestClock({year, month, day, hour, minute, second, 0});
    }
};

TEST(TimeStamp, PacksInTheFatLayout) {
    // 17 Dec 1995 13:05:30: date (15 << 9 | 12 << 5 | 17), time (13 << 11 | 5 << 5 | 15).
    int32_t stamp = Stamp(1995, 12, 17, 13, 5, 30);
    // The year is held as an offset from 1980, so 1995 gives 15, and the seconds are halved, so 30
    // gives 15 as well. The date word lies above the time word, which makes later dates compare
    // greater.
    EXPECT_EQ(stamp, static_cast<int32_t>((0x1F91u << 16) | 0x68AFu));
    DateRecord back = UnpackStamp(stamp);
    EXPECT_EQ(back.Year, 1995);
    EXPECT_EQ(back.Month, 12);
    EXPECT_EQ(back.Day, 17);
    EXPECT_EQ(back.Hour, 13);
    EXPECT_EQ(back.Minute, 5);
    EXPECT_EQ(back.Second, 30);
    // 59 is halved to 29 on packing and comes back as 58, so a round trip can lose one second.
    EXPECT_EQ(UnpackStamp(Stamp(2024, 2, 29, 23, 59, 59)).Second, 58); // two-second steps
}

TEST(DateText, WritesMonthDayYearOrDashes) {
    EXPECT_EQ(DateText(Stamp(1995, 12, 7), '/'), "12/07/95");
    EXPECT_EQ(DateText(Stamp(2000, 1, 31), '-'), "01-31-00");
    EXPECT_EQ(DateText(Stamp(2009, 3, 4), '.'), "03.04.09");
    // A zero stamp stands for "no date", and the dashes keep the width of a real date.
    EXPECT_EQ(DateText(0, '/'), "--/--/--");
    EXPECT_EQ(DateText(-5, '/'), "--/--/--"); // month 15: not a date
    // From 2044 on a stamp has bit 31 set: still a date, not "none".
    EXPECT_EQ(DateText(Stamp(2044, 3, 1), '/'), "03/01/44");
    // 2050 is offset 70, and 70 << 9 sets the top bit of the date word, so this stamp is negative
    // as an int32_t. A test for "none" written as stamp <= 0 would fail here.
    EXPECT_EQ(TimeText(Stamp(2050, 6, 1, 13, 5, 0), false, ':'), "1:05pm");
}

TEST(TimeText, WritesTwelveHourTimes) {
    const struct {
        // The seconds in the table are even (58, 14, 2) because an odd second would not survive
        // packing.
        int Hour, Minute, Second;
        bool WithSeconds;
        const char* Expected;
    } cases[] = {
        {0, 0, 0, false, "12:00am"},    {12, 0, 0, false, "12:00pm"},
        {23, 59, 0, false, "11:59pm"},  {13, 5, 0, false, "1:05pm"},
        {11, 59, 58, false, "11:59am"}, {0, 30, 14, true, "12:30:14am"},
        {9, 7, 2, true, "9:07:02am"},
    };
    for (const auto& c : cases) {
        int32_t stamp = Stamp(1995, 12, 17, c.Hour, c.Minute, c.Second);
        EXPECT_EQ(TimeText(stamp, c.WithSeconds, ':'), c.Expected) << c.Hour << ":" << c.Minute;
    }
    EXPECT_EQ(TimeText(Stamp(1995, 1, 1, 14, 0), false, '.'), "2.00pm");
    // Two of the dashes take the place of "am" or "pm", so the text is as wide as "12:00am", or as
    // "12:30:14am" with seconds.
    EXPECT_EQ(TimeText(0, false, ':'), "--:----");
    EXPECT_EQ(TimeText(0, true, ':'), "--:--:----");
}

// ClockText works on a finished twelve-hour text, not on a stamp. Format 0 pads it on the left to
// seven characters. Format 1 converts the hour and puts two blanks where the suffix was, so
// columns line up in both formats. The hour 12 is the special case: "12:30am" becomes "00:30  "
// while "12:30pm" keeps its 12.
TEST(ClockText, ShowsTwelveOrTwentyFourHours) {
    const struct {
        const char* Text;
        uint8_t Format;
        const char* Expected;
    } cases[] = {
        {"1:05pm", 0, " 1:05pm"},  {"12:30am", 0, "12:30am"}, {"--:----", 0, "--:----"},
        {"1:05pm", 1, "13:05  "},  {"12:00am", 1, "00:00  "}, {"12:30am", 1, "00:30  "},
        {"12:30pm", 1, "12:30  "}, {"9:15am", 1, "09:15  "},  {"11:59pm", 1, "23:59  "},
        {"--:----", 1, "--:----"}, {"3.45pm", 1, "15.45  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClockText(c.Text, c.Format), c.Expected) << c.Text << " " << int(c.Format);
}

// The input is in month, day, year order. Format 1 gives day, month, year and format 2 gives year,
// month, day; the unknown format 3 leaves the text as it is. The separator is taken over from the
// input.
TEST(ReorderDate, PutsThePartsInTheConfiguredOrder) {
    EXPECT_EQ(ReorderDate("12/07/95", 0), "12/07/95");
    EXPECT_EQ(ReorderDate("12/07/95", 1), "07/12/95");
    EXPECT_EQ(ReorderDate("12/07/95", 2), "95/12/07");
    EXPECT_EQ(ReorderDate("12-07-95", 2), "95-12-07");
    EXPECT_EQ(ReorderDate("12/07/95", 3), "12/07/95");
    for (uint8_t format = 0; format <= 3; format++)
        EXPECT_EQ(ReorderDate("--/--/--", format), "--/--/--") << int(format);
    EXPECT_EQ(ReorderDate("1/2", 1), "1/2"); // too short to reorder
}

// The stamp is 7 December 1995, 18:45. Month and day differ, so a swapped order shows up in the
// result.
TEST_F(ClockTest, ShownDateAndTimeFollowTheConfiguration) {
    int32_t stamp = Stamp(1995, 12, 7, 18, 45);
    Config.DateFormat = 1;
    Config.DateSep = '.';
    Config.TimeFormat = 1;
    Config.TimeSep = '.';
    EXPECT_EQ(ShownDate(stamp), "07.12.95");
    EXPECT_EQ(ShownTime(stamp), "18.45  ");
    Config = ConfigRecord();
    EXPECT_EQ(ShownDate(stamp), "12/07/95");
    EXPECT_EQ(ShownTime(stamp), " 6:45pm");
    EXPECT_EQ(ShownTime(0), "--:----");
}

TEST(DurationText, JoinsTheWrittenParts) {
    const struct {
        // 64 bits wide, because 4294967294 does not fit into an int32_t.
        int64_t Secs;
        const char* Expected;
    } cases[] = {
        {0, ""},
        {4294967294LL, "49710 Days, 6 Hours, 28 Minutes, 14 Seconds"}, // above 32 bits
        {-100, ""},
        {1, "1 Second"},
        {59, "59 Seconds"},
        {60, "1 Minute"},
        {7260, "2 Hours, 1 Minute"},
        {86400, "1 Day"},
        {90061, "1 Day, 1 Hour, 1 Minute, 1 Second"},
        {2 * 86400 + 5, "2 Days, 5 Seconds"},
        {3600 + 2, "1 Hour, 2 Seconds"},
    };
    // Parts that are zero are left out and a part of one is singular: 90061 is 86400 + 3600 + 60 +
    // 1 and names all four units, while 7260 is 2 * 3600 + 60 and names two. Zero and negative
    // durations give an empty text.
    for (const auto& c : cases) EXPECT_EQ(DurationText(c.Secs), c.Expected) << c.Secs;
}

TEST(JulianDay, CountsDaysAcrossMonthsAndYears) {
    auto day = [](int y, int m, int d) {
        DateRecord date;
        date.Year = static_cast<uint16_t>(y);
        date.Month = static_cast<uint16_t>(m);
        date.Day = static_cast<uint16_t>(d);
        return JulianDay(date);
    };
    // 29 February lies between the two dates, hence two days. Century years are leap years only
    // when divisible by 400, which separates 2000 from 1900 below.
    EXPECT_DOUBLE_EQ(day(2000, 3, 1) - day(2000, 2, 28), 2.0); // 2000 is a leap year
    EXPECT_DOUBLE_EQ(day(1900, 3, 1) - day(1900, 2, 28), 1.0); // 1900 is not
    EXPECT_DOUBLE_EQ(day(1996, 3, 1) - day(1996, 2, 28), 2.0);
    EXPECT_DOUBLE_EQ(day(1995, 3, 1) - day(1995, 2, 28), 1.0);
    EXPECT_DOUBLE_EQ(day(1996, 1, 1) - day(1995, 12, 31), 1.0);
    EXPECT_DOUBLE_EQ(day(1996, 1, 1) - day(1995, 1, 1), 365.0);
    EXPECT_DOUBLE_EQ(day(1997, 1, 1) - day(1996, 1, 1), 366.0);
    // Julian days begin at noon, so midnight falls on a half.
    EXPECT_DOUBLE_EQ(day(2000, 1, 1), 2451544.5); // the astronomical day number
}

TEST_F(ClockTest, ElapsedSecondsCrossesMidnightAndMonthEnds) {
    const struct {
        int Year, Month, Day, Hour, Minute, Second;
        int Advance;
    } cases[] = {
        {1995, 12, 17, 23, 50, 0, 20 * 60},     // across midnight
        {1995, 12, 31, 23, 59, 58, 4},          // across the year end
        {1996, 2, 28, 22, 0, 0, 26 * 3600},     // into 29 February of a leap year
        {1995, 2, 28, 22, 0, 0, 26 * 3600},     // into March of a common year
        {2000, 4, 30, 12, 0, 0, 3 * 86400 + 5}, // several days over a month end
        {1995, 6, 1, 10, 0, 0, 0},
    };
    // The start times have even seconds, so the stamp loses nothing and the elapsed time must
    // equal the advance exactly.
    for (const auto& c : cases) {
        SetClock(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second);
        int32_t start = NowStamp();
        AdvanceTestClock(c.Advance);
        EXPECT_EQ(ElapsedSeconds(start), c.Advance) << c.Year << "-" << c.Month << "-" << c.Day;
    }
    SetClock(1995, 12, 17, 10, 0, 1); // stamps hold seconds in steps of two
    int32_t odd = NowStamp();
    AdvanceTestClock(10);
    // The stamp taken at 10:00:01 holds 10:00:00, and the clock now reads 10:00:11. The start is
    // rounded down but the current time is not, hence 11 and not 10.
    EXPECT_EQ(ElapsedSeconds(odd), 11);
}

TEST_F(ClockTest, NowAndLongDateUseTheClock) {
    SetClock(1995, 12, 17, 13, 5, 31);
    EXPECT_EQ(NowStamp(), Stamp(1995, 12, 17, 13, 5, 30));
    EXPECT_EQ(LongDateText(false), "1:05pm, Sunday, December 17, 1995");
    // The clock stands at 31 seconds, yet 30 is shown: the long date has the same two-second steps
    // as a stamp.
    EXPECT_EQ(LongDateText(true), "1:05:30pm, Sunday, December 17, 1995");
    Config.TimeSep = '.'; // the long date keeps its colon
    SetClock(2000, 3, 1, 0, 7, 0);
    EXPECT_EQ(LongDateText(false), "12:07am, Wednesday, March 1, 2000");
}

} // namespace
