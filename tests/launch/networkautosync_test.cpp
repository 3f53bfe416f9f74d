// Auto-sync: the 34-byte record, following it (found, missing WAD, short, over-long and
// damaged files, Esc) and Alt-A launching at once with the published settings.
#include "launch/autosync.h"

#include <gtest/gtest.h>

#include <string>

#include "core/configfile.h"
#include "core/configrecord.h"
#include "core/playvalues.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "mainscreen/mainkeys.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dosfind.h"
#include "platform/headless.h"
#include "startup/startup.h"
#include "support/dostext.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "support/wadfixture.h"
#include "util/files.h"

namespace {

bool ScreenShows(const std::string& text) {
    for (int row = 1; row <= 25; row++)
        if (ScreenRowText(row).find(text) != std::string::npos) return true;
    return false;
}

// The record a publisher writes for WAD "NEWLEVEL" with the settings below.
std::string PublishedBytes() {
    std::string r = std::string("\x08NEWLEVEL", 9);
    r += std::string("\x02\x04\x05\x03\x02\x01\x01\x02\x06\x01", 10);
    r += std::string("\x2c\x01\xd2\x04\x00\x02", 6); // Timer 300, IPXSocket 1234, MaxDemo 512
    r += std::string("\x04RUN1\0\0\0\0", 9);
    return r;
}

class AutoSyncTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk);
        ASSERT_EQ(DosMakeDir("SHARED"), DosOk);
        SetConfigDefaults();
        SetUpMode(1);
        Config.CommonPath = "C:\\SHARED\\";
        Config.CleanType = 1;
        for (int i = 2; i <= 40; i++) WadTable[i].FileName.Set("W" + std::to_string(i));
        WadTable[30].FileName.Set("NEWLEVEL");
        WriteHostFile(Host("newlevel.wad"), BuildWad(NamedLumps({"E2M4", "THINGS"})));
    }
    void Publish(const std::string& bytes) { WriteHostFile(Host("shared/autosync.tw"), bytes); }

  protected:
    ScopedEnv NoComspec{"COMSPEC", nullptr};
};

TEST_F(AutoSyncTest, PublishWritesTheRecordByteForByte) {
    Config.SkillLevel = 5;
    Config.NumPlayers = 3;
    Config.Monsters = 2;
    Config.FastMonsters = 1;
    Config.GameType = 1;
    Config.PlayType = 2;
    Config.Timer = 300;
    Config.IPXSocket = 1234;
    Config.MaxDemo = 512;
    WarpEpisode = 2;
    WarpMission = 4;
    LoadGameSlot = 6;
    DemoMode = 1;
    DemoFileName = "RUN1";
    ListCursor at;
    at.CursorIndex = 30;
    EXPECT_TRUE(AutoSync(0, at));
    EXPECT_EQ(ReadHostFile(Host("shared/autosync.tw")), PublishedBytes());
    // Replacing an older record leaves no temporary file behind.
    EXPECT_TRUE(AutoSync(0, at));
    DosSearch search;
    DosFindData found;
    ASSERT_EQ(DosFindFirst("SHARED\\*.*", 0, search, found), DosOk);
    EXPECT_EQ(found.Name, "AUTOSYNC.TW");
    EXPECT_EQ(DosFindNext(search, found), DosNoMoreFiles);
}

TEST_F(AutoSyncTest, FollowTakesTheSettingsOverAndMovesTheCursor) {
    // An over-long file: only the record at its start counts.
    Publish(PublishedBytes() + "trailing bytes");
    ListCursor cursor;
    EXPECT_TRUE(AutoSync(1, cursor));
    EXPECT_EQ(cursor.CursorIndex, 30);
    EXPECT_EQ(cursor.CurrentPage, 2); // 20 rows a page in 25-row mode
    EXPECT_EQ(cursor.CursorRow, 13);
    EXPECT_EQ(WarpEpisode, 2);
    EXPECT_EQ(WarpMission, 4);
    EXPECT_EQ(Config.SkillLevel, 5);
    EXPECT_EQ(Config.NumPlayers, 3);
    EXPECT_EQ(Config.Monsters, 2);
    EXPECT_EQ(Config.FastMonsters, 1);
    EXPECT_EQ(Config.GameType, 1);
    EXPECT_EQ(Config.PlayType, 2);
    EXPECT_EQ(LoadGameSlot, 6);
    EXPECT_EQ(DemoMode, 1);
    EXPECT_EQ(Config.Timer, 300);
    EXPECT_EQ(Config.IPXSocket, 1234);
    EXPECT_EQ(Config.MaxDemo, 512);
    EXPECT_EQ(DemoFileName, "RUN1");
}

struct BadFileCase {
    const char* Label;
    std::string Bytes;
    const char* Message;
};

TEST_F(AutoSyncTest, BadFilesAndMissingWadsStopWithAMessage) {
    std::string unknown = PublishedBytes();
    unknown.replace(1, 8, "OTHERWAD");
    std::string pathName = PublishedBytes();
    pathName.replace(0, 9, std::string("\x05..\\W2", 6) + "xxx");
    std::string longName = PublishedBytes();
    longName[0] = static_cast<char>(200); // clamped to 8: NEWLEVEL
    const BadFileCase cases[] = {
        {"short file", PublishedBytes().substr(0, 20), "Error Reading AUTOSYNC.TW"},
        {"empty file", "", "Error Reading AUTOSYNC.TW"},
        {"WAD not in this database", unknown, "OTHERWAD.WAD Not Found"},
        {"name that is no DOS base name", pathName, "..\\W2.WAD Not Found"},
        {"empty name", std::string(1, '\0') + PublishedBytes().substr(1), ".WAD Not Found"},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.Label);
        Publish(c.Bytes);
        Config.SkillLevel = 4;
        Config.GameType = 0;
        ListCursor cursor;
        cursor.CursorIndex = 7;
        EXPECT_THROW(AutoSync(1, cursor), KeyScriptEnded); // waiting on the message box
        EXPECT_TRUE(ScreenShows(c.Message));
        // A key typed at once would be read (and passed over) by the polling: this one comes
        // while the message waits.
        ScriptPause(1);
        ScriptKey(13);
        EXPECT_FALSE(AutoSync(1, cursor));
        EXPECT_EQ(cursor.CursorIndex, 7);
        EXPECT_EQ(Config.SkillLevel, 4);
        EXPECT_EQ(Config.GameType, 0);
    }
    Publish(longName);
    ListCursor cursor;
    EXPECT_TRUE(AutoSync(1, cursor));
    EXPECT_EQ(cursor.CursorIndex, 30);
}

// A record with one byte set to value at offset.
std::string WithByte(int offset, int value) {
    std::string r = PublishedBytes();
    r[offset] = static_cast<char>(value);
    return r;
}

// The record as an array, as ApplyAutoSync takes it.
void ToRecord(const std::string& bytes, uint8_t (&record)[AutoSyncRecordSize]) {
    for (int i = 0; i < AutoSyncRecordSize; i++) record[i] = static_cast<uint8_t>(bytes[i]);
}

// A record from another machine whose values no option screen can set is refused whole:
// nothing is taken over and the cursor stays.
TEST_F(AutoSyncTest, RecordsWithValuesOutOfRangeAreRefused) {
    struct Case {
        const char* What;
        int Offset, Value;
        int Mode; // 1 DOOM, 2 DOOM II
    };
    const Case cases[] = {
        {"skill 0", 11, 0, 1},         {"skill 9", 11, 9, 1},
        {"no players", 12, 0, 1},      {"one player", 12, 1, 1},
        {"five players", 12, 5, 1},    {"monsters 3", 13, 3, 1},
        {"fast monsters 2", 14, 2, 1}, {"game type 5", 15, 5, 1},
        {"play type 3", 16, 3, 1},     {"saved-game slot 7", 17, 7, 1},
        {"demo mode 3", 18, 3, 1},     {"episode 4", 9, 4, 1},
        {"episode 255", 9, 255, 1},    {"mission 0", 10, 0, 1},
        {"mission 10", 10, 10, 1},     {"mission without episode", 9, 0, 1},
        {"map 33", 9, 33, 2},          {"map with a mission", 10, 4, 2},
    };
    ASSERT_EQ(DosMakeDir("TW2.DAT"), DosOk);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SetUpMode(c.Mode);
        SetConfigDefaults();
        for (int i = 2; i <= 40; i++) WadTable[i].FileName.Set("W" + std::to_string(i));
        WadTable[30].FileName.Set("NEWLEVEL");
        std::string bytes = WithByte(c.Offset, c.Value);
        if (c.Mode == 2 && c.Offset != 10) bytes[10] = 0; // otherwise a valid DOOM II pair
        uint8_t record[AutoSyncRecordSize];
        ToRecord(bytes, record);
        EXPECT_FALSE(AutoSyncValuesInRange(record));
        ConfigRecord before = Config;
        WarpEpisode = 7;
        WarpMission = 7;
        LoadGameSlot = 6;
        ListCursor cursor;
        cursor.CursorIndex = 7;
        std::string wad;
        EXPECT_FALSE(ApplyAutoSync(record, cursor, wad));
        EXPECT_EQ(cursor.CursorIndex, 7);
        EXPECT_EQ(WarpEpisode, 7);
        EXPECT_EQ(WarpMission, 7);
        EXPECT_EQ(LoadGameSlot, 6);
        EXPECT_EQ(Config.SkillLevel, before.SkillLevel);
        EXPECT_EQ(Config.NumPlayers, before.NumPlayers);
        EXPECT_EQ(Config.GameType, before.GameType);
        EXPECT_EQ(Config.Timer, before.Timer);
    }
    // The edges that are in range: each is taken over.
    struct Edge {
        int Offset, Value, Mode;
    };
    const Edge edges[] = {{11, 1, 1}, {11, 5, 1}, {12, 2, 1}, {12, 4, 1}, {15, 0, 1}, {15, 4, 1},
                          {17, 0, 1}, {9, 3, 1},  {10, 9, 1}, {9, 32, 2}, {9, 1, 2}};
    for (const Edge& e : edges) {
        SCOPED_TRACE(std::to_string(e.Offset) + "=" + std::to_string(e.Value));
        SetUpMode(e.Mode);
        for (int i = 2; i <= 40; i++) WadTable[i].FileName.Set("W" + std::to_string(i));
        WadTable[30].FileName.Set("NEWLEVEL");
        std::string bytes = WithByte(e.Offset, e.Value);
        if (e.Mode == 2) bytes[10] = 0;
        uint8_t record[AutoSyncRecordSize];
        ToRecord(bytes, record);
        ListCursor cursor;
        std::string wad;
        EXPECT_TRUE(ApplyAutoSync(record, cursor, wad));
        EXPECT_EQ(cursor.CursorIndex, 30);
    }
    // No warp at all is in range in both modes.
    std::string none = PublishedBytes();
    none[9] = none[10] = 0;
    uint8_t record[AutoSyncRecordSize];
    ToRecord(none, record);
    EXPECT_TRUE(AutoSyncValuesInRange(record));
}

// Following such a record says why and takes nothing over.
TEST_F(AutoSyncTest, FollowingARecordOutOfRangeSaysSo) {
    Publish(WithByte(11, 9));
    Config.SkillLevel = 4;
    ListCursor cursor;
    cursor.CursorIndex = 7;
    EXPECT_THROW(AutoSync(1, cursor), KeyScriptEnded);
    EXPECT_TRUE(ScreenShows("Error Reading AUTOSYNC.TW"));
    EXPECT_TRUE(ScreenShows("Its Settings Are Out Of Range"));
    ScriptPause(1);
    ScriptKey(13);
    EXPECT_FALSE(AutoSync(1, cursor));
    EXPECT_EQ(cursor.CursorIndex, 7);
    EXPECT_EQ(Config.SkillLevel, 4);
}

// The numbers the screens turn into 0 when typed out of range become 0 here too; the ones in
// range, and a demo name, are taken over as they are.
TEST_F(AutoSyncTest, NumbersOutOfRangeFallBackToTheirDefaults) {
    struct Case {
        const char* What;
        uint16_t Timer, Socket, Buffer;
        std::string DemoName; // up to 8 characters
        uint16_t WantTimer, WantSocket, WantBuffer;
        const char* WantDemo;
    };
    const Case cases[] = {
        {"all at their upper edges", 999, 60000, 9999, "ABCDEFGH", 999, 60000, 9999, "ABCDEFGH"},
        {"all above", 1000, 60001, 10000, "A.B", 0, 0, 0, ""},
        {"buffer at the default's edge", 0, 0, 128, "", 0, 0, 0, ""},
        {"smallest buffer", 1, 1, 129, "A B", 1, 1, 129, ""},
        {"largest numbers", 65535, 65535, 65535, "\x01\x02", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::string bytes = PublishedBytes();
        bytes[19] = static_cast<char>(c.Timer & 0xFF);
        bytes[20] = static_cast<char>(c.Timer >> 8);
        bytes[21] = static_cast<char>(c.Socket & 0xFF);
        bytes[22] = static_cast<char>(c.Socket >> 8);
        bytes[23] = static_cast<char>(c.Buffer & 0xFF);
        bytes[24] = static_cast<char>(c.Buffer >> 8);
        bytes[25] = static_cast<char>(c.DemoName.size());
        bytes.replace(26, c.DemoName.size(), c.DemoName);
        uint8_t record[AutoSyncRecordSize];
        ToRecord(bytes, record);
        ListCursor cursor;
        std::string wad;
        ASSERT_TRUE(ApplyAutoSync(record, cursor, wad));
        EXPECT_EQ(Config.Timer, c.WantTimer);
        EXPECT_EQ(Config.IPXSocket, c.WantSocket);
        EXPECT_EQ(Config.MaxDemo, c.WantBuffer);
        EXPECT_EQ(DemoFileName, c.WantDemo);
    }
}

TEST_F(AutoSyncTest, WaitsForTheFileUntilEsc) {
    // The key is read only after the test clock has moved on: the follower polls meanwhile.
    ScriptPause(3);
    ScriptKey('x'); // any other key is passed over
    ScriptPause(1);
    ScriptKey(27);
    ListCursor cursor;
    EXPECT_FALSE(AutoSync(1, cursor));
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(cursor.CursorIndex, 1);
}

TEST_F(AutoSyncTest, AltAOnTheListLaunchesTheSyncedGameAtOnce) {
    Publish(PublishedBytes());
    MainLoopState s;
    s.Cursor.CursorIndex = 3;
    try {
        DispatchMainKey(s, KeyCode{true, 30});
        ADD_FAILURE() << "no launch";
    } catch (const ProgramExited& e) {
        EXPECT_EQ(e.Status, 255);
    }
    EXPECT_EQ(s.Cursor.CursorIndex, 30);
    // The published settings, without the demo: Game Options clears it also when launching
    // at once.
    EXPECT_EQ(ReadHostFile(Host("tw.dat/response.tw")),
              DosTextLines({"-WARP 2 4", "-SKILL 5", "-RESPAWN", "-FAST", "-NODES 3", "-PORT 1234",
                            "-DEATHMATCH", "-ALTDEATH", "-TIMER 300", "-FILE NEWLEVEL.WAD"}));
    EXPECT_EQ(ReadHostFile(Host("twrun.bat")),
              DosTextLines(
                  {"@ECHO OFF", "ECHO | IPXSETUP.EXE @TW.DAT\\RESPONSE.TW", "TW.BAT /1 /RETURN"}));
    // The driver is told to join the published game, never to serve one.
    EXPECT_EQ(ReadHostFile(Host("tw.dat/join.tw")),
              DosTextLines({"Join the game published by auto-sync"}));
}

TEST_F(AutoSyncTest, AltAWithTheWadMissingHereDoesNotLaunch) {
    std::string unknown = PublishedBytes();
    unknown.replace(1, 8, "OTHERWAD");
    Publish(unknown);
    ScriptPause(1);
    ScriptKey(13);
    MainLoopState s;
    s.Cursor.CursorIndex = 3;
    DispatchMainKey(s, KeyCode{true, 30});
    EXPECT_EQ(s.Cursor.CursorIndex, 3);
    EXPECT_FALSE(FileExists("TWRUN.BAT"));
}

} // namespace
