// Shared set-up of the report and statistics tests.
#include "reports/reportfixture.h"

#include <cstdlib>

#include "platform/clock.h"
#include "platform/doslistings.h"
#include "platform/headless.h"
#include "reports/wadreports.h"
#include "util/datetime.h"

using namespace std::string_literals;

void ReportTest::SetUp() {
    DbCommandTest::SetUp();
    SetTestClock({1995, 12, 17, 13, 5, 0, 0});
    Config.WADPath = "C:\\WADS\\";
    DosMakeDir("WADS");

    // ALPHA: tagged, played twice, archived and unpacked. BRAVO: rated 8.1, the word DARK only
    // in its lower-case description, one play of no time, saved games and notes. CHARLIE:
    // marked for deletion, no description, HIDDEN only in its path. DELTA: rated 2.25, all flags.
    WadRecord alpha = Wad("ALPHA", 3, "Alpha Base");
    alpha.Rating = 8.0;
    alpha.Tagged = 1;
    alpha.LastPlay = PackStamp({1995, 11, 5, 9, 30, 0});
    alpha.TimesPlayed = 2;
    alpha.ElapsedTime = 3725;
    WadRecord bravo = Wad("BRAVO", 3, "the dark keep");
    bravo.Rating = 8.1;
    bravo.LastPlay = PackStamp({1996, 2, 29, 23, 59, 58});
    bravo.TimesPlayed = 1;
    bravo.Size = 56;
    WadRecord charlie = Wad("CHARLIE", 12);
    charlie.Deleted = 1;
    charlie.Path.Set("HIDDEN");
    charlie.Size = 1234567 % 65536;
    WadRecord delta = Wad("DELTA", 250, "Delta Force");
    delta.Rating = 2.25;
    delta.Flags.Set("SCDT");
    delta.ElapsedTime = 90061;
    delta.EpisodeMission.Set("E3M9");
    Store({alpha, bravo, charlie, delta});

    WriteHostFile(Host("wads/alpha.zip"), "zip");
    WriteHostFile(Host("wads/hidden/charlie.zip"), "zip");
    WriteHostFile(Host("alpha.wad"), "PWAD");
    WriteHostFile(Host("tw.dat/bravo.sav"), "zip");
    WriteHostFile(Host("tw.dat/bravo.not"), "notes");
    // Files written past the DOS services are seen at once.
    DosForgetListings();
}

void ReportTest::TearDown() {
    UseSystemClock();
    DbCommandTest::TearDown();
}

std::string ReportTest::Golden(const std::string& name, const std::string& actual) {
    std::string path = std::string(TW_SOURCE_DIR) + "/tests/reports/golden/" + name;
    if (std::getenv("TW_UPDATE_GOLDEN")) WriteHostFile(path, actual);
    return ReadHostFile(path);
}

std::string ReportTest::ChoiceKeys(int choice, const std::string& value) {
    std::string keys;
    for (int k = 0; k < choice; k++) keys += "\0P"s;
    keys += "\r";
    if (choice >= 1 && choice <= 3) keys += value + "\r";
    return keys;
}

std::string ReportTest::OutputKeys(const std::string& output) {
    return std::string(12, '\b') + output + "\r";
}

void ReportTest::RunReport(int choice, const std::string& value, const std::string& output) {
    Keys(ChoiceKeys(choice, value) + OutputKeys(output) + "\x1B");
    ASSERT_NO_THROW(WadReports());
    EXPECT_EQ(ScriptRemaining(), 0);
}
