// Statistics: the accumulated values over the selections, their edge cases and the window.
#include "reports/statistics.h"

#include <gtest/gtest.h>

#include "core/wadtable.h"
#include "platform/headless.h"
#include "reports/reportfixture.h"
#include "util/datetime.h"

namespace {

using namespace std::string_literals;

class StatisticsTest : public ReportTest {
  protected:
    // Runs Alt-Z with keys and stops at the window's key wait; the screen then shows it.
    static void ShowUntilKeyWait(const std::string& keys) {
        Keys(keys);
        EXPECT_THROW(ShowStatistics(), KeyScriptEnded);
    }
    // Row y of the window from column 7, without the blanks after it.
    static std::string Cells(int y) {
        std::string row = ScreenRowText(y).substr(6, 71);
        return row.substr(0, row.find_last_not_of(' ') + 1);
    }
};

TEST_F(StatisticsTest, SelectionsAccumulateTheirRecords) {
    // The fixture: slot 1 (rated 10.0, never played), ALPHA (8.0, two plays of 3725 s), BRAVO
    // (8.1, one play of 0 s), CHARLIE (0.0), DELTA (2.25, 90061 s without a play).
    PlayStatistics all = AccumulateStatistics(StatisticsAll, 0);
    EXPECT_EQ(all.Count, 5);
    EXPECT_EQ(all.Played, 2u);
    EXPECT_EQ(all.TotalElapsed, 3725 + 90061);
    EXPECT_EQ(all.LowElapsed, 3725); // BRAVO's 0 does not count
    EXPECT_EQ(all.HighElapsed, 90061);
    EXPECT_EQ(all.TotalPlays, 3u);
    EXPECT_EQ(all.Rated, 4u); // CHARLIE's 0.0 is left out
    EXPECT_DOUBLE_EQ(all.RatingSum, 10.0 + 8.0 + 8.1 + 2.25);
    EXPECT_EQ(all.FirstPlay, static_cast<uint32_t>(WadTable[2].LastPlay));
    EXPECT_EQ(all.LastPlay, static_cast<uint32_t>(WadTable[3].LastPlay));

    PlayStatistics group3 = AccumulateStatistics(StatisticsGroup, 3);
    EXPECT_EQ(group3.Count, 2);
    EXPECT_EQ(group3.Played, 2u);
    PlayStatistics tagged = AccumulateStatistics(StatisticsTagged, 0);
    EXPECT_EQ(tagged.Count, 1);
    EXPECT_EQ(tagged.TotalPlays, 2u);

    // A group never played, and a group that is empty.
    PlayStatistics unplayed = AccumulateStatistics(StatisticsGroup, 12);
    EXPECT_EQ(unplayed.Count, 1);
    EXPECT_EQ(unplayed.FirstPlay, 0u);
    EXPECT_EQ(unplayed.LastPlay, 0u);
    EXPECT_EQ(unplayed.LowElapsed, 0);
    EXPECT_EQ(AccumulateStatistics(StatisticsGroup, 99).Count, 0);
}

TEST_F(StatisticsTest, PlayTimesCompareInTimeOrder) {
    // A 2025 first play is the earliest when the others are later; a 2050 play, whose stamp
    // has the top bit set, is the latest.
    WadTable[2].LastPlay = PackStamp({2025, 3, 1, 10, 0, 0});
    WadTable[3].LastPlay = PackStamp({2031, 7, 4, 12, 0, 0});
    WadTable[4].LastPlay = PackStamp({2050, 1, 1, 0, 0, 0});
    PlayStatistics s = AccumulateStatistics(StatisticsAll, 0);
    EXPECT_EQ(s.FirstPlay, static_cast<uint32_t>(WadTable[2].LastPlay));
    EXPECT_EQ(s.LastPlay, static_cast<uint32_t>(WadTable[4].LastPlay));
}

TEST_F(StatisticsTest, TheWindowShowsAllWads) {
    ShowUntilKeyWait("\r");
    EXPECT_EQ(ScreenRowText(2).substr(2, 76).substr(0, 1), "\xDA"); // single frame corner
    EXPECT_NE(ScreenRowText(2).find("Statistics"), std::string::npos);
    EXPECT_NE(ScreenRowText(23).find("Press Any Key To Continue"), std::string::npos);
    EXPECT_EQ(ScreenRowText(4).substr(35, 8), "All WADs");
    const std::vector<std::pair<int, std::string>> rows = {
        {6, "Total WADs.............     5"},
        {7, "Played WADs............     2 ( 40.0%)"},
        {8, "UnPlayed WADs..........     3 ( 60.0%)"},
        {10, "First Play............. 11/05/95 At  9:30am"},
        {11, "Last Play.............. 02/29/96 At 11:59pm"},
        {13, "Total Elapsed Time..... 1 Day, 2 Hours, 3 Minutes, 6 Seconds"},
        {14, "Average Elapsed Time... 13 Hours, 1 Minute, 33 Seconds"},
        {15, "Low Elapsed Time....... 1 Hour, 2 Minutes, 5 Seconds"},
        {16, "High Elapsed Time...... 1 Day, 1 Hour, 1 Minute, 1 Second"},
        {18, "Average Rating.........  7.1"},
        {20, "Total Plays............     3"},
        {21, "Average Plays..........   1.5"},
    };
    for (const auto& [y, text] : rows) EXPECT_EQ(Cells(y), text) << "row " << y;
    // Labels white, dots light magenta, values black, all on magenta.
    EXPECT_EQ(ScreenAttr(7, 6), 0x5F);
    EXPECT_EQ(ScreenAttr(17, 6), 0x5D);
    EXPECT_EQ(ScreenAttr(30, 6), 0x50);
    EXPECT_EQ(ScreenAttr(3, 2), 0x5D);
}

// Two WADs each at the largest playing time a record holds: the total goes past 32 bits and
// is shown whole, and the average is half of it.
TEST_F(StatisticsTest, TotalAboveThirtyTwoBitsAgreesWithTheAverage) {
    for (int slot = 2; slot <= 5; slot++) WadTable[slot].ElapsedTime = 0;
    WadTable[2].ElapsedTime = INT32_MAX;
    WadTable[3].ElapsedTime = INT32_MAX;
    WadTable[3].TimesPlayed = 1;
    PlayStatistics s = AccumulateStatistics(StatisticsAll, 0);
    EXPECT_EQ(s.Played, 2u);
    EXPECT_EQ(s.TotalElapsed, 2LL * INT32_MAX);
    ShowUntilKeyWait("\r");
    EXPECT_EQ(Cells(13), "Total Elapsed Time..... 49710 Days, 6 Hours, 28 Minutes, 14 Seconds");
    EXPECT_EQ(Cells(14), "Average Elapsed Time... 24855 Days, 3 Hours, 14 Minutes, 7 Seconds");
}

TEST_F(StatisticsTest, AnEmptySelectionShowsZeros) {
    for (int slot = 2; slot <= 5; slot++) WadTable[slot].Tagged = 0;
    ShowUntilKeyWait("\0P\0P\r"s);
    EXPECT_EQ(ScreenRowText(4).substr(34, 11), "Tagged WADs");
    const std::vector<std::pair<int, std::string>> rows = {
        {6, "Total WADs.............     0"},
        {7, "Played WADs............     0 (  0.0%)"},
        {8, "UnPlayed WADs..........     0 (  0.0%)"},
        {10, "First Play............. --/--/-- At --:----"},
        {13, "Total Elapsed Time....."},
        {14, "Average Elapsed Time..."},
        {15, "Low Elapsed Time......."},
        {18, "Average Rating.........  0.0"},
        {20, "Total Plays............     0"},
        {21, "Average Plays..........  0.0"},
    };
    for (const auto& [y, text] : rows) EXPECT_EQ(Cells(y), text) << "row " << y;
}

TEST_F(StatisticsTest, AGroupIsAskedAndGroupZeroGoesBack) {
    // Group 0 (an empty entry) returns to the menu; Esc there ends the command.
    Keys("\0P\r\r\x1B"s);
    ShowStatistics();
    EXPECT_EQ(ScriptRemaining(), 0);
    ShowUntilKeyWait("\0P\r12\r"s);
    EXPECT_EQ(ScreenRowText(4).substr(30, 19), "Specified Group: 12");
    EXPECT_EQ(Cells(6), "Total WADs.............     1");
    EXPECT_EQ(Cells(18), "Average Rating.........  0.0");
    // After the key the screen is back as it was and the command has ended.
    Keys(" \x1B");
    ShowStatistics();
    EXPECT_EQ(ScriptRemaining(), 0);
}

} // namespace
