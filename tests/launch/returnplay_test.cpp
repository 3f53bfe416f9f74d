// Tests of the return after play: statistics, hooks, clean-up, Status window and re-sort,
// and the places that call it (main loop entry, crash recovery, first run, exit clean-up).
#include "launch/returnplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/wadfiles.h"
#include "core/configfile.h"
#include "core/configrecord.h"
#include "core/databasefile.h"
#include "core/programstate.h"
#include "core/wadrecord.h"
#include "core/wadtable.h"
#include "mainscreen/mainloop.h"
#include "platform/clock.h"
#include "platform/dosentries.h"
#include "platform/dosenv.h"
#include "platform/doserror.h"
#include "platform/dospath.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "startup/startup.h"
#include "support/archivefixture.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "ui/textwindow.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;

// A DOS packed date and time, computed here by hand (seconds in two-second steps).
int32_t Stamp(int year, int month, int day, int hour, int minute, int second) {
    return static_cast<int32_t>(
        (static_cast<uint32_t>(year - 1980) << 25) | (static_cast<uint32_t>(month) << 21) |
        (static_cast<uint32_t>(day) << 16) | (static_cast<uint32_t>(hour) << 11) |
        (static_cast<uint32_t>(minute) << 5) | static_cast<uint32_t>(second / 2));
}

// The 13 bytes of a return record for name and stamp.
std::string ReturnRecord(const std::string& name, int32_t stamp) {
    std::string bytes(13, '\0');
    bytes[0] = static_cast<char>(name.size());
    bytes.replace(1, name.size(), name);
    for (int i = 0; i < 4; i++)
        bytes[9 + i] = static_cast<char>((static_cast<uint32_t>(stamp) >> (8 * i)) & 0xFF);
    return bytes;
}

// Writes the return record as a launch at the stamp written would have: the file dated then.
void PutReturnRecord(const std::string& bytes, int32_t written) {
    std::string host;
    ASSERT_EQ(DosToHostPath("TW.DAT\\TWRETURN.TW", host, true), DosOk);
    WriteHostFile(host, bytes);
    ASSERT_EQ(DosSetFileTime("TW.DAT\\TWRETURN.TW", written), DosOk);
}

// A key pressed at the Status window: the pause keeps the keyboard flush before the wait from
// discarding it.
void PressKeyAfterFlush() {
    ScriptPause(1);
    ScriptKey(' ');
}

// Runs ReturnFromPlay; false when it stopped waiting for a key the script did not have.
bool Return(int index) {
    try {
        ReturnFromPlay(index);
    } catch (const KeyScriptEnded&) {
        return false;
    }
    return true;
}

// Shared set-up of both fixtures: DOOM mode, defaults and a played WAD in slot 2.
void PlayedWadSetUp() {
    SetUpMode(1);
    SetConfigDefaults();
    Config.WADPath = "C:\\";
    Config.INOUTPath = "C:\\";
    WadTable[2].FileName.Set("SCYTHE2");
    WadTable[2].Size = 1234;
    WadTable[2].ElapsedTime = 3900;
    WadTable[2].TimesPlayed = 4;
}

class ReturnTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk);
        PlayedWadSetUp();
        SaveDatabase(false);
    }
    void TearDown() override {
        UseSystemClock();
        GameDirTest::TearDown();
    }
    // A play of SCYTHE2 from 23:59:58 on New Year's Eve to 00:00:10 the next day.
    void PlayAcrossMidnight() {
        SetTestClock({1995, 12, 31, 23, 59, 58, 0});
        PutReturnRecord(ReturnRecord("SCYTHE2", Stamp(1995, 12, 31, 23, 59, 58)),
                        Stamp(1995, 12, 31, 23, 59, 58));
        SetTestClock({1996, 1, 1, 0, 0, 10, 1});
    }
    void LaunchFiles() {
        WriteHostFile(Host("TWRUN.BAT"), "@ECHO OFF\r\n");
        WriteHostFile(Host("tw.dat/response.tw"), "-WARP 1 1\r\n");
    }
    ScopedEnv NoComspec{"COMSPEC", nullptr}; // our own interpreter, in-process
};

TEST_F(ReturnTest, PlayAcrossMidnightAddsTwelveSecondsAndIsSaved) {
    LaunchFiles();
    PlayAcrossMidnight();
    PressKeyAfterFlush();
    EXPECT_TRUE(Return(2));
    EXPECT_EQ(ScriptRemaining(), 0);
    for (const char* f : {"TWRUN.BAT", "tw.dat/response.tw", "tw.dat/twreturn.tw"})
        EXPECT_FALSE(fs::exists(Host(f))) << f;
    // The record on disk, read back into a cleared slot.
    WadTable[2] = WadRecord();
    LoadDatabase();
    EXPECT_EQ(WadTable[2].FileName.Get(), "SCYTHE2");
    EXPECT_EQ(WadTable[2].TimesPlayed, 5);
    EXPECT_EQ(WadTable[2].ElapsedTime, 3912);
    EXPECT_EQ(WadTable[2].LastPlay, Stamp(1996, 1, 1, 0, 0, 10));
    EXPECT_EQ(WadTable[1].TimesPlayed, 0);
    EXPECT_EQ(ScreenRowText(13), std::string(80, ' '));
}

// A garbage or future start stamp, or one before the return record was written, counts as no
// time; the play is still recorded. The record's own age bounds the play, by a minute's grace.
TEST_F(ReturnTest, DamagedOrFutureStartStampCountsAsNoTime) {
    const int32_t launch = Stamp(1996, 1, 1, 0, 0, 0);
    const struct {
        const char* Label;
        int32_t Start;
        int32_t Written = Stamp(1996, 1, 1, 0, 0, 0);
        int32_t Seconds = 0;
    } cases[] = {
        {"as launched", launch, launch, 10},
        {"stamp within the grace", Stamp(1995, 12, 31, 23, 59, 10), launch, 60},
        {"1980", Stamp(1980, 1, 1, 0, 0, 0)},
        {"an hour before the record", Stamp(1995, 12, 31, 23, 0, 0)},
        {"record written after now", launch, Stamp(1996, 1, 1, 0, 5, 0)},
        {"all bits", -1},
        {"month 0", Stamp(1995, 1, 1, 0, 0, 0) & ~(0x0F << 21)},
        {"month 13", Stamp(1995, 13, 1, 0, 0, 0)},
        {"February 30", Stamp(1996, 2, 30, 12, 0, 0)},
        {"February 29 of 1995", Stamp(1995, 2, 29, 12, 0, 0)},
        {"hour 25", Stamp(1995, 12, 31, 25, 0, 0)},
        {"minute 60", Stamp(1995, 12, 31, 23, 60, 0)},
        {"a day later", Stamp(1996, 1, 2, 0, 0, 0)},
        {"years later", Stamp(2100, 6, 1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SetTestClock({1996, 1, 1, 0, 0, 10, 1});
        WadTable[2].ElapsedTime = 3900;
        WadTable[2].TimesPlayed = 4;
        SaveDatabase(false);
        PutReturnRecord(ReturnRecord("SCYTHE2", c.Start), c.Written);
        SetKeyScript({});
        PressKeyAfterFlush();
        EXPECT_TRUE(Return(2)) << c.Label;
        WadTable[2] = WadRecord();
        LoadDatabase();
        EXPECT_EQ(WadTable[2].TimesPlayed, 5) << c.Label;
        EXPECT_EQ(WadTable[2].ElapsedTime, 3900 + c.Seconds) << c.Label;
    }
}

TEST_F(ReturnTest, StatusWindowRowsCellByCell) {
    PlayAcrossMidnight();
    EXPECT_FALSE(Return(2)); // stops at the key wait with the window shown
    const uint8_t* single = WindowStyles[1];
    // Frame, title and footer.
    EXPECT_EQ(ScreenChar(3, 9), single[0]);
    EXPECT_EQ(ScreenChar(78, 9), single[1]);
    EXPECT_EQ(ScreenChar(3, 17), single[4]);
    EXPECT_EQ(ScreenChar(78, 17), single[5]);
    EXPECT_EQ(ScreenAttr(3, 9), 0x4C);
    EXPECT_EQ(ScreenRowText(9).substr(35, 10), "[ Status ]");
    EXPECT_EQ(ScreenAttr(38, 9), 0x4E);
    EXPECT_EQ(ScreenRowText(17).substr(26, 29), "[ Press Any Key To Continue ]");
    EXPECT_EQ(ScreenAttr(29, 17), 0xCE);
    EXPECT_EQ(ScreenAttr(79, 12), 0x08); // shadow
    EXPECT_EQ(ScreenAttr(5, 18), 0x08);

    // Each line: its text centred between the frame sides, black labels, white values.
    struct Segment {
        std::string Text;
        uint8_t Attr;
    };
    struct Row {
        int Y;
        std::vector<Segment> Segments;
    };
    const Row rows[] = {
        {10, {}},
        {11, {{" SCYTHE2.WAD (1,234k)", 0x40}}},
        {12, {}},
        {13,
         {{"Start Time: ", 0x40}, {"11:59pm   ", 0x4F}, {"Stop Time: ", 0x40}, {"12:00am", 0x4F}}},
        {14, {{"Elapsed This Play: ", 0x40}, {"12 Seconds", 0x4F}}},
        {15, {{"Elapsed To Date: ", 0x40}, {"1 Hour, 5 Minutes, 12 Seconds", 0x4F}}},
        {16, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Y);
        std::string text;
        for (const Segment& s : row.Segments) text += s.Text;
        int x = text.empty() ? 4 : (81 - static_cast<int>(text.size())) / 2;
        std::string expected = "  " + std::string(1, static_cast<char>(single[3])) +
                               std::string(74, ' ') + std::string(1, static_cast<char>(single[3])) +
                               "  ";
        expected.replace(x - 1, text.size(), text);
        EXPECT_EQ(ScreenRowText(row.Y), expected);
        for (const Segment& s : row.Segments) {
            for (size_t i = 0; i < s.Text.size(); i++)
                EXPECT_EQ(ScreenAttr(x + static_cast<int>(i), row.Y), s.Attr)
                    << "column " << x + static_cast<int>(i);
            x += static_cast<int>(s.Text.size());
        }
    }
}

TEST_F(ReturnTest, PlayWithinOneStepShowsNoElapsedText) {
    Config.TimeFormat = 1;
    Config.TimeSep = '.';
    SetTestClock({1996, 3, 4, 15, 30, 20, 1});
    PutReturnRecord(ReturnRecord("X", Stamp(1996, 3, 4, 15, 30, 20)),
                    Stamp(1996, 3, 4, 15, 30, 20));
    WadTable[2].ElapsedTime = 0;
    EXPECT_FALSE(Return(2));
    EXPECT_NE(ScreenRowText(13).find("Start Time: 15.30     Stop Time: 15.30"), std::string::npos);
    std::string row14 = ScreenRowText(14);
    EXPECT_EQ(row14.substr(3, 74).find_last_not_of(' '),
              row14.substr(3, 74).find("Elapsed This Play:") + 17);
    EXPECT_EQ(WadTable[2].TimesPlayed, 5);
    EXPECT_EQ(WadTable[2].ElapsedTime, 0);
}

struct MissingCase {
    const char* Name;
    bool WriteFile;
    std::string Bytes;
};

class MissingReturn : public ReturnTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingReturn, RecordsNothingAndRunsNothing) {
    LaunchFiles();
    if (GetParam().WriteFile) WriteHostFile(Host("tw.dat/twreturn.tw"), GetParam().Bytes);
    Config.CleanType = 0;
    Config.GameType = 1;
    WriteHostFile(Host("AUTOSYNC.TW"), "sync");
    WriteHostFile(Host("DOOMSAV1.DSG"), "save");
    WriteHostFile(Host("HELL.WAD"), "PWAD");
    WriteHostFile(Host("tw.dat/twdel.tw"), "HELL.WAD\r\n");
    WriteHostFile(Host("ALL.OUT"), "@ECHO OFF\r\nECHO ran> C:\\RAN.TXT\r\n");
    std::string database = ReadHostFile(Host("tw.dat/waddata.tw"));
    EXPECT_TRUE(Return(2)); // no key is read: the script is empty
    for (const char* f : {"TWRUN.BAT", "tw.dat/response.tw", "tw.dat/twreturn.tw"})
        EXPECT_FALSE(fs::exists(Host(f))) << f;
    EXPECT_EQ(ReadHostFile(Host("tw.dat/waddata.tw")), database);
    EXPECT_EQ(WadTable[2].TimesPlayed, 4);
    EXPECT_EQ(WadTable[2].ElapsedTime, 3900);
    EXPECT_FALSE(fs::exists(Host("ran.txt")));
    EXPECT_TRUE(fs::exists(Host("ALL.OUT")));
    for (const char* f : {"AUTOSYNC.TW", "DOOMSAV1.DSG", "HELL.WAD", "tw.dat/twdel.tw"})
        EXPECT_TRUE(fs::exists(Host(f))) << f;
    EXPECT_EQ(ScreenRowText(13), std::string(80, ' '));
    EXPECT_TRUE(CursorHidden());
}

INSTANTIATE_TEST_SUITE_P(Files, MissingReturn,
                         ::testing::Values(MissingCase{"NoFile", false, ""},
                                           MissingCase{"CutShort", true, "\x07SCYT"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A launch the adapter or a network driver never started: nothing is recorded, nothing is
// re-sorted, the hooks still run, the status window says why and the file is gone.
TEST_F(ReturnTest, LaunchThatNeverStartedRecordsNoPlay) {
    const struct {
        const char* Label;
        std::string File;
        std::string Shown; // row 14 between the frame sides, trimmed
    } cases[] = {
        {"reason", "DOOM2.WAD not found in /games/doom\r\n", "DOOM2.WAD not found in /games/doom"},
        {"empty file", "", ""},
        {"colour escape and tab",
         "no\x03"
         "15 display\there\n",
         "no 15 display here"},
        {"too long", std::string(100, 'x') + "\r\n", std::string(72, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        Config.SortFields = "LF ";
        WadTable[3].FileName.Set("AAA");
        WadTable[3].LastPlay = Stamp(1995, 6, 1, 12, 0, 0);
        SaveDatabase(false);
        std::string database = ReadHostFile(Host("tw.dat/waddata.tw"));
        WriteHostFile(Host("ALL.OUT"), "@ECHO OFF\r\nECHO ran> C:\\RAN.TXT\r\n");
        fs::remove(Host("ran.txt"));
        LaunchFiles();
        PlayAcrossMidnight();
        WriteHostFile(Host("tw.dat/noplay.tw"), c.File);
        SetKeyScript({});
        EXPECT_FALSE(Return(2)); // stops at the key wait with the window shown
        EXPECT_EQ(ScreenRowText(9).substr(35, 10), "[ Status ]");
        EXPECT_NE(ScreenRowText(13).find("The Game Did Not Start"), std::string::npos);
        std::string row14 = ScreenRowText(14).substr(3, 74);
        size_t first = row14.find_first_not_of(' ');
        EXPECT_EQ(first == std::string::npos
                      ? ""
                      : row14.substr(first, row14.find_last_not_of(' ') - first + 1),
                  c.Shown);
        EXPECT_EQ(ReadHostFile(Host("tw.dat/waddata.tw")), database);
        EXPECT_EQ(WadTable[2].FileName.Get(), "SCYTHE2");
        EXPECT_EQ(WadTable[2].TimesPlayed, 4);
        EXPECT_EQ(WadTable[2].ElapsedTime, 3900);
        EXPECT_EQ(WadTable[2].LastPlay, 0);
        EXPECT_TRUE(fs::exists(Host("ran.txt")));
        for (const char* f : {"tw.dat/noplay.tw", "tw.dat/twreturn.tw", "tw.dat/response.tw"})
            EXPECT_FALSE(fs::exists(Host(f))) << f;
    }
}

TEST_F(ReturnTest, SecondReturnWithoutLaunchRecordsNothing) {
    PlayAcrossMidnight();
    PressKeyAfterFlush();
    EXPECT_TRUE(Return(2));
    EXPECT_TRUE(Return(2));
    EXPECT_EQ(WadTable[2].TimesPlayed, 5);
}

TEST_F(ReturnTest, OutHooksRunAfterTheRecordInOrderAndKeepTheirNames) {
    Config.INOUTPath = "C:\\HOOKS\\";
    WriteHostFile(Host("hooks/SCYTHE2.OUT"),
                  "@ECHO OFF\r\nIF NOT EXIST C:\\TW.DAT\\TWRETURN.TW ECHO wad>> C:\\RAN.TXT\r\n");
    WriteHostFile(Host("hooks/ALL.OUT"), "@ECHO OFF\r\nECHO all>> C:\\RAN.TXT\r\n");
    WriteHostFile(Host("hooks/ALL.IN"), "@ECHO OFF\r\nECHO in>> C:\\RAN.TXT\r\n");
    PlayAcrossMidnight();
    PressKeyAfterFlush();
    EXPECT_TRUE(Return(2));
    EXPECT_EQ(ReadHostFile(Host("ran.txt")), "wad\nall\n");
    EXPECT_TRUE(fs::exists(Host("hooks/SCYTHE2.OUT")));
    EXPECT_TRUE(fs::exists(Host("hooks/ALL.OUT")));
    EXPECT_FALSE(fs::exists(Host("hooks/ALL.BAT")));
}

struct SyncCase {
    uint8_t GameType;
    bool Deleted;
};

class AutoSyncFile : public ReturnTest, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(AutoSyncFile, IsDeletedOnlyAfterAnIpxGame) {
    Config.GameType = GetParam().GameType;
    Config.CommonPath = "C:\\NET\\";
    WriteHostFile(Host("net/AUTOSYNC.TW"), "sync");
    PlayAcrossMidnight();
    PressKeyAfterFlush();
    EXPECT_TRUE(Return(2));
    EXPECT_EQ(fs::exists(Host("net/AUTOSYNC.TW")), !GetParam().Deleted);
}

INSTANTIATE_TEST_SUITE_P(GameTypes, AutoSyncFile,
                         ::testing::Values(SyncCase{0, false}, SyncCase{1, true},
                                           SyncCase{2, false}, SyncCase{4, false}));

struct SortCase {
    const char* SortFields;
    std::vector<std::string> Order;
};

class ResortAfterPlay : public ReturnTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(ResortAfterPlay, OnlyWhenAPlayStatisticIsASortField) {
    // Slot 2 (ZZZ) is played; AAA was played earlier, shorter and fewer times.
    WadTable[2].FileName.Set("ZZZ");
    WadTable[2].ElapsedTime = 0;
    WadTable[2].TimesPlayed = 0;
    WadTable[2].Group = 1;
    WadTable[3].FileName.Set("AAA");
    WadTable[3].LastPlay = Stamp(1995, 6, 1, 12, 0, 0);
    WadTable[3].ElapsedTime = 5;
    WadTable[3].Group = 1;
    SaveDatabase(false);
    Config.SortFields = GetParam().SortFields;
    PlayAcrossMidnight();
    PressKeyAfterFlush();
    EXPECT_TRUE(Return(2));
    EXPECT_EQ(WadTable[2].FileName.Get(), GetParam().Order[0]);
    EXPECT_EQ(WadTable[3].FileName.Get(), GetParam().Order[1]);
}

INSTANTIATE_TEST_SUITE_P(
    SortFields, ResortAfterPlay,
    ::testing::Values(SortCase{"GF ", {"ZZZ", "AAA"}}, SortCase{"1F ", {"ZZZ", "AAA"}},
                      SortCase{"LF ", {"AAA", "ZZZ"}}, SortCase{"EF ", {"AAA", "ZZZ"}},
                      SortCase{"TF ", {"AAA", "ZZZ"}}, SortCase{"G L", {"AAA", "ZZZ"}}));

TEST_F(ReturnTest, MainLoopReturnRunRecordsAndKeepsTheCursorOnThePlayedWad) {
    WadTable[2].FileName.Set("ZZZ");
    WadTable[2].Group = 1;
    WadTable[3].FileName.Set("AAA");
    WadTable[3].LastPlay = Stamp(1995, 6, 1, 12, 0, 0);
    WadTable[3].Group = 1;
    SaveDatabase(false);
    Config.SortFields = "LF ";
    Config.LastWad = "ZZZ";
    ReturnRun = true;
    PlayAcrossMidnight();
    PressKeyAfterFlush(); // the Status window
    ScriptKey(27);        // exit question
    ScriptText("Y");
    MainLoop();
    EXPECT_FALSE(ReturnRun);
    EXPECT_EQ(WadTable[3].FileName.Get(), "ZZZ"); // re-sorted by last play
    EXPECT_EQ(WadTable[3].TimesPlayed, 5);
    EXPECT_EQ(Config.LastWad, "ZZZ");
}

// The callers that pack saved games or clean up, observed by the files on disk.
class ReturnCleanUpTest : public ArchiveTest {
  protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        if (IsSkipped()) return;
        PlayedWadSetUp();
        AddWad(2, "SCYTHE", "");
        WriteHostFile(Host("SCYTHE.WAD"), "PWAD");
        MakeZip("scythe.zip", {{"SCYTHE.WAD", "PWAD"}}); // the listed WAD's archive
        WriteHostFile(Host("tw.dat/twdel.tw"), "SCYTHE.WAD\r\n");
        WriteHostFile(Host("DOOMSAV1.DSG"), "slot one");
    }
    void TearDown() override {
        UseSystemClock();
        ArchiveTest::TearDown();
    }
};

struct CleanCase {
    uint8_t CleanType;
    bool SavesPacked;
    bool WadDeleted;
};

class CleanTypes : public ReturnCleanUpTest, public ::testing::WithParamInterface<CleanCase> {};

TEST_P(CleanTypes, DecideWhatIsPackedAndWhatIsDeleted) {
    Config.CleanType = GetParam().CleanType;
    SetTestClock({1996, 1, 1, 0, 0, 0, 1});
    PutReturnRecord(ReturnRecord("SCYTHE", Stamp(1996, 1, 1, 0, 0, 0)), Stamp(1996, 1, 1, 0, 0, 0));
    PressKeyAfterFlush();
    ASSERT_TRUE(Return(2));
    bool packed = GetParam().SavesPacked;
    EXPECT_EQ(ZipMembers("tw.dat/scythe.sav"),
              packed ? std::vector<std::string>{"DOOMSAV1.DSG"} : std::vector<std::string>{});
    if (packed) {
        EXPECT_EQ(ZipMember("tw.dat/scythe.sav", "DOOMSAV1.DSG"), "slot one");
    }
    EXPECT_EQ(fs::exists(Host("DOOMSAV1.DSG")), !packed);
    EXPECT_EQ(fs::exists(Host("SCYTHE.WAD")), !GetParam().WadDeleted);
    EXPECT_EQ(fs::exists(Host("tw.dat/twdel.tw")), !GetParam().WadDeleted);
}

// Saved games written before an engine failed, or left by an earlier play, are packed also
// when the launch did not start.
TEST_F(ReturnCleanUpTest, SavedGamesArePackedWhenTheGameDidNotStart) {
    Config.CleanType = 0;
    SetTestClock({1996, 1, 1, 0, 0, 0, 1});
    PutReturnRecord(ReturnRecord("SCYTHE", Stamp(1996, 1, 1, 0, 0, 0)), Stamp(1996, 1, 1, 0, 0, 0));
    WriteHostFile(Host("tw.dat/noplay.tw"), "woof not found\r\n");
    PressKeyAfterFlush();
    ASSERT_TRUE(Return(2));
    EXPECT_EQ(ZipMembers("tw.dat/scythe.sav"), std::vector<std::string>{"DOOMSAV1.DSG"});
    EXPECT_FALSE(fs::exists(Host("DOOMSAV1.DSG")));
    EXPECT_EQ(WadTable[2].TimesPlayed, 4);
}

INSTANTIATE_TEST_SUITE_P(Modes, CleanTypes,
                         ::testing::Values(CleanCase{0, true, true}, CleanCase{1, true, false},
                                           CleanCase{2, true, false}, CleanCase{3, false, false}),
                         [](const auto& info) {
                             return "CleanType" + std::to_string(info.param.CleanType);
                         });

struct RecoveryCase {
    const char* Answer;
    bool Packed;
};

class CrashRecovery : public ReturnCleanUpTest,
                      public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(CrashRecovery, YesPacksIntoTheLastWadsArchiveNoDeletes) {
    Config.LastWad = "SCYTHE";
    ReturnRun = false;
    ScriptPause(1); // typed after the question has flushed the keyboard
    ScriptText(GetParam().Answer);
    ScriptKey(27);
    ScriptText("Y");
    MainLoop();
    EXPECT_FALSE(fs::exists(Host("DOOMSAV1.DSG")));
    EXPECT_EQ(ZipMembers("tw.dat/scythe.sav"), GetParam().Packed
                                                   ? std::vector<std::string>{"DOOMSAV1.DSG"}
                                                   : std::vector<std::string>{});
    // The delete list is not processed here.
    EXPECT_TRUE(fs::exists(Host("SCYTHE.WAD")));
    EXPECT_TRUE(fs::exists(Host("tw.dat/twdel.tw")));
}

INSTANTIATE_TEST_SUITE_P(Answers, CrashRecovery,
                         ::testing::Values(RecoveryCase{"Y", true}, RecoveryCase{"N", false}),
                         [](const auto& info) { return std::string(info.param.Answer); });

// Crash recovery with a damaged archive: it is moved into the WAD's kept folder, a new archive
// takes the saved game, and opening another WAD afterwards loses nothing.
TEST_F(ReturnCleanUpTest, CrashRecoveryKeepsADamagedArchiveAsideAndPacksIntoANewOne) {
    const std::string damaged = std::string("PK\x03\x04garbage");
    WriteHostFile(Host("tw.dat/doom.sav"), damaged);
    Config.LastWad = "DOOM";
    ReturnRun = false;
    ScriptPause(1);
    ScriptKey('\r');      // Crash Recovery: yes
    PressKeyAfterFlush(); // the box on the damaged archive
    ScriptKey(27);
    ScriptText("Y");
    MainLoop();
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(ReadDosFile("TW.DAT\\DOOM.KPT\\DOOM.SAV"), damaged);
    EXPECT_EQ(ZipMember("tw.dat/doom.sav", "DOOMSAV1.DSG"), "slot one");
    EXPECT_FALSE(fs::exists(Host("DOOMSAV1.DSG")));
    ASSERT_TRUE(PrepareWad(2, true));
    EXPECT_EQ(ZipMember("tw.dat/doom.sav", "DOOMSAV1.DSG"), "slot one");
}

// Crash recovery answered Yes offers the saved games kept aside for that WAD back into its
// archive; No deletes the game directory's slot files but never the kept ones.
TEST_P(CrashRecovery, OffersTheKeptSavedGamesOfTheLastWad) {
    WriteHostFile(Host("tw.dat/scythe.kpt/doomsav4.dsg"), "kept four");
    Config.LastWad = "SCYTHE";
    ReturnRun = false;
    bool yes = GetParam().Packed;
    ScriptPause(1);
    ScriptText(GetParam().Answer);
    if (yes) ScriptText("Y"); // Restore Kept Saved Games?
    ScriptKey(27);
    ScriptText("Y");
    MainLoop();
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(ZipMembers("tw.dat/scythe.sav"),
              yes ? (std::vector<std::string>{"DOOMSAV1.DSG", "DOOMSAV4.DSG"})
                  : std::vector<std::string>{});
    EXPECT_EQ(ReadDosFile("TW.DAT\\SCYTHE.KPT\\DOOMSAV4.DSG"), yes ? "" : "kept four");
    EXPECT_FALSE(fs::exists(Host("DOOMSAV1.DSG")));
    EXPECT_FALSE(fs::exists(Host("DOOMSAV4.DSG")));
}

// Saved games an engine left under its own names (its adapter killed mid-game) are collected
// at the next start for the WAD last played, both by crash recovery and by the return after a
// play, and packed into its archive; those in another WAD's folder of the save tree are kept
// aside for that WAD, never handed to this one.
TEST_F(ReturnCleanUpTest, EngineNamedSlotFilesComeBackForTheirOwnWadOnly) {
    for (bool returnRun : {false, true}) {
        SCOPED_TRACE(returnRun ? "return run" : "crash recovery");
        fs::remove(Host("tw.dat/scythe.sav"));
        fs::remove_all(Host("tw.dat/hell.kpt"));
        fs::remove(Host("DOOMSAV1.DSG"));
        WriteHostFile(Host("WOOFSAV4.DSG"), "woof four");
        WriteHostFile(Host("tw.dat/savetree/scythe/woofsav2.dsg"), "woof two");
        WriteHostFile(Host("tw.dat/savetree/scythe/dsda_doom_data/doom/scythe/"
                           "dsda-doom-savegame5.dsg"),
                      "dsda five");
        WriteHostFile(Host("tw.dat/savetree/hell/woofsav0.dsg"), "hell zero");
        Config.LastWad = "SCYTHE";
        Config.CleanType = 1;
        ReturnRun = returnRun;
        SetKeyScript({});
        if (returnRun) {
            SetTestClock({1996, 1, 1, 0, 0, 10, 1});
            PutReturnRecord(ReturnRecord("SCYTHE", Stamp(1996, 1, 1, 0, 0, 0)),
                            Stamp(1996, 1, 1, 0, 0, 0));
            PressKeyAfterFlush(); // the Status window
        } else {
            ScriptPause(1);
            ScriptText("Y"); // Crash Recovery
        }
        ScriptKey(27);
        ScriptText("Y");
        MainLoop();
        EXPECT_EQ(ScriptRemaining(), 0);
        EXPECT_EQ(ZipMembers("tw.dat/scythe.sav"),
                  (std::vector<std::string>{"DOOMSAV2.DSG", "DOOMSAV4.DSG", "DOOMSAV5.DSG"}));
        EXPECT_EQ(ZipMember("tw.dat/scythe.sav", "DOOMSAV5.DSG"), "dsda five");
        EXPECT_EQ(ReadDosFile("TW.DAT\\HELL.KPT\\DOOMSAV0.DSG"), "hell zero");
        // Nothing under an engine's names is left, and no slot file stays in the game directory.
        EXPECT_EQ(DosHostFilesBelow(".", {"woofsav?.dsg", "dsda-doom-savegame?.dsg"}),
                  std::vector<std::string>{});
        for (int slot : {2, 4, 5})
            EXPECT_FALSE(FileExists("DOOMSAV" + std::to_string(slot) + ".DSG")) << slot;
        UseSystemClock();
    }
}

TEST_F(ReturnCleanUpTest, FirstRunMovesLooseSavedGamesIntoTheMainWadsArchive) {
    WriteHostFile(Host("DOOMSAV4.DSG"), "slot four");
    SetConfigDefaults();
    if (!ReadConfig()) MoveFirstRunSavedGames();
    EXPECT_EQ(ZipMembers("tw.dat/doom.sav"),
              (std::vector<std::string>{"DOOMSAV1.DSG", "DOOMSAV4.DSG"}));
    EXPECT_FALSE(fs::exists(Host("DOOMSAV1.DSG")));
    EXPECT_FALSE(fs::exists(Host("DOOMSAV4.DSG")));
}

TEST_F(ReturnCleanUpTest, LaterRunsLeaveLooseSavedGamesAlone) {
    WriteHostFile(Host("tw.dat/tw.cfg"), "Version=v1.01\r\n");
    SetConfigDefaults();
    if (!ReadConfig()) MoveFirstRunSavedGames();
    EXPECT_FALSE(fs::exists(Host("tw.dat/doom.sav")));
    EXPECT_TRUE(fs::exists(Host("DOOMSAV1.DSG")));
}

struct ExitCase {
    uint8_t CleanType;
    bool WadDeleted;
};

class ExitCleanUp : public ReturnCleanUpTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCleanUp, DeletesTheListedWadsBelowCleanTypeTwo) {
    WriteHostFile(Host("DOOM.EXE"), "#!/bin/sh\n");
    WriteHostFile(Host("DOOM.WAD"), "IWAD");
    WriteHostFile(Host("tw.dat/tw.cfg"),
                  "Version=v1.01\r\nCleanType=" + std::to_string(GetParam().CleanType) + "\r\n");
    fs::remove(Host("DOOMSAV1.DSG"));
    DosSetEnv("TWBAT", "1");
    DosSetEnv("QXRUN", "");
    ScriptKey(27);
    ScriptText("Y");
    int status = -1;
    try {
        TarnwickMain({});
    } catch (const ProgramExited& e) {
        status = e.Status;
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fs::exists(Host("SCYTHE.WAD")), !GetParam().WadDeleted);
    EXPECT_EQ(fs::exists(Host("tw.dat/twdel.tw")), !GetParam().WadDeleted);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ExitCleanUp, ::testing::Values(ExitCase{0, true}, ExitCase{1, true}, ExitCase{2, false}),
    [](const auto& info) { return "CleanType" + std::to_string(info.param.CleanType); });

} // namespace
