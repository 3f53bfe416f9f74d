// Tests of the per-map results: the engines' reports (real outputs kept in stats/), the
// merge of a play into the kept results and the WAD's results file.
#include "core/levelresults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datafiles.h"
#include "core/programstate.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "support/testenv.h"
#include "util/files.h"

namespace {

std::string Fixture(const std::string& name) {
    return ReadHostFile(std::string(TW_SOURCE_DIR) + "/tests/core/stats/" + name);
}

// A result as "MAP time k/K i/I s/S".
std::string Shown(const MapResult& r) {
    return r.Map + " " + std::to_string(r.Time) + " " + std::to_string(r.Kills) + "/" +
           std::to_string(r.TotalKills) + " " + std::to_string(r.Items) + "/" +
           std::to_string(r.TotalItems) + " " + std::to_string(r.Secrets) + "/" +
           std::to_string(r.TotalSecrets);
}

std::vector<std::string> ShownAll(const std::vector<MapResult>& results) {
    std::vector<std::string> shown;
    for (const MapResult& r : results) shown.push_back(Shown(r));
    return shown;
}

using Lines = std::vector<std::string>;

// Reports the engines really wrote for one walk over the exit line of E1M1.
TEST(EngineStats, ReadsTheEnginesRealReports) {
    struct Case {
        const char* File;
        int Mode;
        Lines Expected;
    };
    const Case cases[] = {
        // "E1M1 / MAP01": the engine could not tell the game; the mode decides.
        {"chocolate-doom.statdump", 1, {"E1M1 0 0/25 0/35 0/2"}},
        {"chocolate-doom.statdump", 2, {"MAP01 0 0/25 0/35 0/2"}},
        // dsda-doom ends its lines with a blank and a carriage return.
        {"dsda-doom.levelstat", 1, {"E1M1 26 0/25 0/35 0/2"}},
        {"woof.levelstat", 1, {"E1M1 26 0/25 0/35 0/2", "E1M1 26 0/25 0/35 0/2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.File) + " in mode " + std::to_string(c.Mode));
        std::string text = Fixture(c.File);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(ShownAll(ParseEngineStats(text, c.Mode)), c.Expected);
    }
}

// The same formats for what a short walk does not show: several maps, other players, long
// times, DOOM II names; and text that is no report.
TEST(EngineStats, ReadsEveryMapOfAReportAndSkipsWhatIsNone) {
    const std::string rule = "===========================================\n";
    auto block = [&](const std::string& name, const std::string& time, const std::string& players) {
        return rule + name + "\n" + rule + "\nTime: " + time + " (par: 0:30)\n\n" + players;
    };
    auto player = [](int n, const std::string& k, const std::string& i, const std::string& s) {
        return "Player " + std::to_string(n) + " (Green):\n\tKills: " + k + "\n\tItems: " + i +
               "\n\tSecrets: " + s + "\n\n";
    };
    struct Case {
        const char* What;
        std::string Text;
        int Mode;
        Lines Expected;
    };
    const Case cases[] = {
        {"two maps, two players: the first player's counts",
         block("E1M1", "1:05",
               player(1, "3 / 4 (75%)", "1 / 2 (50%)", "0 / 1 (0%)") +
                   player(2, "1 / 4 (25%)", "2 / 2 (100%)", "1 / 1 (100%)")) +
             block("E1M2", "12:00", player(1, "0 / 0", "5 / 9 (55%)", "2 / 3 (66%)")),
         1,
         {"E1M1 6500 3/4 1/2 0/1", "E1M2 72000 0/0 5/9 2/3"}},
        {"a DOOM II name and an hour's time",
         block("MAP07", "61:02", player(1, "9 / 9 (100%)", "0 / 0", "0 / 0")),
         2,
         {"MAP07 366200 9/9 0/0 0/0"}},
        {"levelstat lines of minutes and hours",
         "MAP01 - 1:02.50 (1:02)  K: 12/40  I: 3/10  S: 1/4\n"
         "MAP02 - 1:00:00.00 (1:01:02)  K: 0/0  I: 0/0  S: 0/0\n",
         2,
         {"MAP01 6250 12/40 3/10 1/4", "MAP02 360000 0/0 0/0 0/0"}},
        {"lines of neither form",
         "E1M1 - soon  K: 1/2  I: 0/0  S: 0/0\nE1M2 - 0:10.00 K: 1/2\nnothing here\n"
         "Time: 0:10\n",
         1,
         {}},
        {"a statdump block whose counts are cut off",
         block("E1M1", "0:10", "Player 1 (Green):\n\tKills: 1 /\n"),
         1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(ShownAll(ParseEngineStats(c.Text, c.Mode)), c.Expected);
    }
}

MapResult Result(const std::string& map, int32_t time, int32_t kills, int32_t items,
                 int32_t secrets) {
    return MapResult{map, time, kills, 10, items, 20, secrets, 3};
}

// The last play replaces the last result; each best keeps its own best play.
TEST(EngineStats, MergeKeepsTheLastPlayAndEachBestApart) {
    std::vector<MapRecord> records;
    MergeResults(records, {Result("E1M1", 3000, 5, 10, 1), Result("E1M2", 9000, 1, 1, 0)});
    // A faster play with fewer kills, a slower one with more secrets: one map played twice.
    MergeResults(records, {Result("E1M1", 2500, 2, 12, 0), Result("E1M1", 4000, 4, 3, 3),
                           Result("E1M3", 100, 0, 0, 0)});
    ASSERT_EQ(records.size(), 3U);
    EXPECT_EQ(Shown(records[0].Last), "E1M1 4000 4/10 3/20 3/3");
    EXPECT_EQ(records[0].BestTime, 2500);
    EXPECT_EQ(records[0].BestKills, 5);
    EXPECT_EQ(records[0].BestItems, 12);
    EXPECT_EQ(records[0].BestSecrets, 3);
    EXPECT_EQ(Shown(records[1].Last), "E1M2 9000 1/10 1/20 0/3"); // not played again
    EXPECT_EQ(records[1].BestTime, 9000);
    EXPECT_EQ(records[2].Last.Map, "E1M3");
    EXPECT_EQ(records[2].BestTime, 100);
}

TEST(EngineStats, ShownTimes) {
    EXPECT_EQ(ShownMapTime(0), "0:00.00");
    EXPECT_EQ(ShownMapTime(26), "0:00.26");
    EXPECT_EQ(ShownMapTime(6250), "1:02.50");
    EXPECT_EQ(ShownMapTime(366205), "61:02.05");
}

class LevelResultsFileTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        BaseName = "TW";
        ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk);
    }
};

// The engine's report is taken into the WAD's results file once and deleted; a later play
// merges into what is kept; lines of the results file that are not understood are dropped.
TEST_F(LevelResultsFileTest, TakesTheEnginesReportIntoTheWadsResults) {
    EXPECT_FALSE(TakeEngineStats("MYWAD", 1)); // no report: nothing happens
    EXPECT_FALSE(FileExists(LevelResultsFor("MYWAD")));

    WriteHostFile(Host("TW.DAT/STATS.TW"), Fixture("dsda-doom.levelstat"));
    EXPECT_TRUE(TakeEngineStats("MYWAD", 1));
    EXPECT_FALSE(FileExists(EngineStatsFileName()));
    EXPECT_EQ(ReadDosFile("TW.DAT\\MYWAD.MAP"), "E1M1 26 0 25 0 35 0 2 26 0 0 0\r\n");

    WriteHostFile(Host("TW.DAT/STATS.TW"), "E1M1 - 0:10.00 (0:10)  K: 7/25  I: 1/35  S: 2/2\n"
                                           "E1M2 - 0:20.00 (0:30)  K: 1/5  I: 0/0  S: 0/0\n");
    ASSERT_TRUE(TakeEngineStats("MYWAD", 1));
    std::vector<MapRecord> kept = ReadLevelResults("MYWAD");
    ASSERT_EQ(kept.size(), 2U);
    EXPECT_EQ(Shown(kept[0].Last), "E1M1 1000 7/25 1/35 2/2");
    EXPECT_EQ(kept[0].BestTime, 26);
    EXPECT_EQ(kept[0].BestKills, 7);
    EXPECT_EQ(Shown(kept[1].Last), "E1M2 2000 1/5 0/0 0/0");

    WriteHostFile(Host("TW.DAT/MYWAD.MAP"),
                  "E1M1 26 0 25 0 35 0 2 26 0 0 0\r\nE1M2 26 0\r\n-- 1 2 3\r\n");
    kept = ReadLevelResults("MYWAD");
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(kept[0].Last.Map, "E1M1");

    // A report of no map (an engine that wrote nothing useful) leaves the results alone.
    WriteHostFile(Host("TW.DAT/STATS.TW"), "\n");
    EXPECT_TRUE(TakeEngineStats("MYWAD", 1));
    EXPECT_FALSE(FileExists(EngineStatsFileName()));
    EXPECT_EQ(ReadLevelResults("MYWAD").size(), 1U);
}

} // namespace
