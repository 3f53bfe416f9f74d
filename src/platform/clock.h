// The local clock, one-second resolution; tests set it.
#pragma once

struct LocalTime {
    int Year;      // e.g. 1995
    int Month;     // 1-12
    int Day;       // 1-31
    int Hour;      // 0-23
    int Minute;    // 0-59
    int Second;    // 0-59
    int DayOfWeek; // 0 = Sunday
};

// The current local date and time (or the test clock when one is set).
LocalTime ClockNow();
// Freezes the clock at t (tests); it then moves only by AdvanceTestClock.
void SetTestClock(const LocalTime& t);
// Moves the test clock on by seconds (across midnight and month ends).
void AdvanceTestClock(int seconds);
// Back to the system clock.
void UseSystemClock();
bool TestClockActive();
