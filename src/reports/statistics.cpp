// Alt-Z: the statistics menu, the accumulated play values and their window.
#include "reports/statistics.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/shownstamps.h"
#include "core/wadtable.h"
#include "database/groups.h"
#include "reports/reportmenu.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/datetime.h"
#include "util/ratingtext.h"
#include "util/textnum.h"

namespace {

// Used for drawing the choices and for moving the bar, so the two cannot drift apart; three
// choices take rows 12 to 14 inside the window's rows 10 to 16.
constexpr int MenuFirstRow = 12;

// The literals are split after \x03 because a hex escape takes in every hex digit that follows, so
// the digits of the colour would become part of the character.
std::string Label(const char* name, const char* dots) {
    return std::string("\x03"
                       "15") +
           name + "\x03" + "13" + dots + "\x03" + "00";
}

// Totals above INT32_MAX are capped before the narrowing cast: 3000000000 shows as 2147483647
// instead of turning negative.
std::string Right(int64_t n, int width) {
    return PadText(n > INT32_MAX ? IntToText(INT32_MAX) : IntToText(static_cast<int32_t>(n)), width,
                   0, ' ');
}

// A count and its share of all selected records: "    12 ( 37.5%)".
std::string CountAndShare(uint32_t part, uint16_t count) {
    // An empty selection gets a fixed text, since 0 / 0 in floating point is not a number.
    if (count == 0) return Right(0, 6) + " (  0.0%)";
    return Right(part, 6) + " (" + OneDecimalText(part * 100.0 / count, 5) + "%)";
}

// Stamps are held unsigned for comparing and go back to the signed form here for the display
// functions.
std::string PlayTime(uint32_t stamp) {
    int32_t s = static_cast<int32_t>(stamp);
    return ShownDate(s) + " At " + ShownTime(s);
}

// The average of the ratings: their sum carries the binary noise of every decimal rating, so
// it is read back at twelve significant digits before the one-decimal rounding.
std::string AverageRating(const PlayStatistics& s) {
    // The divisor is Rated, not Count, so unrated WADs do not pull the average down: ratings 4, 0
    // and 5 give 4.5. Without any rating there is nothing to divide by.
    if (s.Rated == 0) return "  0.0";
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", s.RatingSum / s.Rated);
    return OneDecimalText(ParseReal(text), 5);
}

void DrawStatistics(const PlayStatistics& s, const std::string& heading) {
    DrawWindow({.Style = SingleFrame,
                .X1 = 3,
                .Y1 = 2,
                .X2 = 78,
                .Y2 = 23,
                .Fg = 13,
                .Bg = 5,
                .Title = "Statistics",
                .Footer = "Press Any Key To Continue"});
    GotoXY(1, 4);
    WriteColourText("\x03"
                    "15" +
                        heading,
                    true);
    struct Row {
        int Y;
        std::string Text;
    };
    // Count - Played cannot wrap below zero, because a record raises Played only after it has
    // raised Count. Both averages are per played WAD, and each tests Played first to avoid
    // dividing by zero. The elapsed average is an integer division that drops the remainder (100
    // over 3 gives 33), while 7 plays over 2 WADs show as 3.5.
    const std::vector<Row> rows = {
        {6, Label("Total WADs", ".............") + Right(s.Count, 6)},
        {7, Label("Played WADs", "............") + CountAndShare(s.Played, s.Count)},
        {8, Label("UnPlayed WADs", "..........") + CountAndShare(s.Count - s.Played, s.Count)},
        {10, Label("First Play", "............. ") + PlayTime(s.FirstPlay)},
        {11, Label("Last Play", ".............. ") + PlayTime(s.LastPlay)},
        {13, Label("Total Elapsed Time", "..... ") + DurationText(s.TotalElapsed)},
        {14, Label("Average Elapsed Time", "... ") +
                 (s.Played > 0 ? DurationText(s.TotalElapsed / s.Played) : "")},
        {15, Label("Low Elapsed Time", "....... ") + DurationText(s.LowElapsed)},
        {16, Label("High Elapsed Time", "...... ") + DurationText(s.HighElapsed)},
        {18, Label("Average Rating", ".........") + AverageRating(s)},
        {20, Label("Total Plays", "............") + Right(s.TotalPlays, 6)},
        {21, Label("Average Plays", "..........") +
                 (s.Played > 0 ? OneDecimalText(static_cast<double>(s.TotalPlays) / s.Played, 6)
                               : "  0.0")},
    };
    for (const Row& row : rows) {
        GotoXY(7, row.Y);
        WriteColourText(row.Text, false);
    }
}

} // namespace

// Makes one pass over the table, starting from a zeroed result in which 0 also stands for "none
// yet" in the low and first values.
PlayStatistics AccumulateStatistics(StatisticsSelection selection, uint8_t group) {
    PlayStatistics s;
    uint16_t count = CountWads();
    for (int i = 1; i <= count; i++) {
        const WadRecord& r = WadTable[i];
        // StatisticsAll passes both filters, and group is ignored unless the selection is
        // StatisticsGroup.
        if (selection == StatisticsGroup && r.Group != group) continue;
        if (selection == StatisticsTagged && r.Tagged != 1) continue;
        s.Count++;
        if (r.TimesPlayed > 0) s.Played++;
        s.TotalElapsed += r.ElapsedTime;
        // Zero times are skipped, or they would always be the lowest: 0, 300, 120 sets LowElapsed
        // to 300, then to 120.
        if (r.ElapsedTime > 0 && (s.LowElapsed == 0 || r.ElapsedTime < s.LowElapsed))
            s.LowElapsed = r.ElapsedTime;
        if (r.ElapsedTime > s.HighElapsed) s.HighElapsed = r.ElapsedTime;
        s.TotalPlays += r.TimesPlayed;
        s.RatingSum += r.Rating;
        if (r.Rating > 0) s.Rated++;
        // Packed stamps order by time when compared unsigned: from 2044 on the year sets the
        // top bit, which a signed comparison would put before every earlier date.
        uint32_t stamp = static_cast<uint32_t>(r.LastPlay);
        // A zero stamp must not become the first play; the maximum below needs no such test, as 0
        // never exceeds it.
        if (stamp != 0 && (s.FirstPlay == 0 || stamp < s.FirstPlay)) s.FirstPlay = stamp;
        if (stamp > s.LastPlay) s.LastPlay = stamp;
    }
    return s;
}

// Saves the screen before the menu is drawn and restores it once at the end, whether the menu is
// left by Esc or after a statistics window.
void ShowStatistics() {
    int outer = SaveScreen();
    DrawChoiceMenu({.Style = DoubleFrame,
                    .X1 = 20,
                    .Y1 = 10,
                    .X2 = 59,
                    .Y2 = 16,
                    .Fg = 13,
                    .Bg = 5,
                    .Title = "Statistics",
                    .Footer = "<ENTER> Select, <ESC> Quit"},
                   {"All WADs", "Specified Group", "Tagged WADs"}, MenuFirstRow);
    int selected = 0;
    uint8_t group = 0;
    // The choices stand in the order of StatisticsSelection, so the row index doubles as the enum
    // value; a change to one order must be made in the other.
    while (PickChoice(MenuFirstRow, 3, 5, selected)) {
        if (selected == StatisticsGroup) {
            group = GroupNumberPrompt(" ", "Specified Group");
            // Group 0 means no group was given; the menu goes on with the bar still on the group
            // choice.
            if (group == 0) continue;
        }
        StatisticsSelection selection = static_cast<StatisticsSelection>(selected);
        std::string heading = selection == StatisticsAll ? "All WADs"
                              : selection == StatisticsGroup
                                  ? "Specified Group: " + IntToText(group)
                                  : "Tagged WADs";
        DrawStatistics(AccumulateStatistics(selection, group), heading);
        PressAnyKey(true);
        break;
    }
    RestoreScreen(outer, true);
}
