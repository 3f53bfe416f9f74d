// Tests of the launch: the response file, TWRUN.BAT, the return record, hooks and the end.
#include "launch/launchgame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/configfile.h"
#include "core/configrecord.h"
#include "core/playvalues.h"
#include "core/programstate.h"
#include "core/wadrecord.h"
#include "platform/clock.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/headless.h"
#include "startup/startup.h"
#include "support/archivefixture.h"
#include "support/dostext.h"
#include "support/exitstatus.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"

namespace {

namespace fs = std::filesystem;

// Runs LaunchGame and gives the exit status it ended with (-1 when it did not end).
int Launch(int index) {
    // The tests expect 255, the status a launch ends with once its files are written. The exit is
    // caught inside the test process, so the globals and files can be examined afterwards.
    return ExitStatusOf([index] { LaunchGame(index); });
}

// Play values as Game Options leaves them for a WAD whose first level is E1M1.
void SetFirstLevelPlayValues() {
    WarpEpisode = 1;
    WarpMission = 1;
    // Slot 6 means no saved game. Slot 0 is a real slot and does produce a -LOADGAME line.
    LoadGameSlot = 6;
    // 0 is no demo, 1 records and 2 plays back. Recording and playback also need a non-empty
    // DemoFileName.
    DemoMode = 0;
    DemoFileName.clear();
}

// Fixture with one played WAD in slot 2, while index 1 launches the main WAD. Tests change the
// globals after SetUp and then launch, so a setting they leave alone has its default value.
class LaunchTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk);
        // Mode 1 selects DOOM.EXE, the TW.DAT directory and the .TW extension. Mode 2 selects
        // DOOM2.EXE, TW2.DAT and .TW2.
        SetUpMode(1);
        SetConfigDefaults();
        Config.WADPath = "C:\\WADS\\";
        // The root of C: is the game directory. It holds no .IN files here, so the launches run no
        // hook unless a test provides one.
        Config.INOUTPath = "C:\\";
        SetFirstLevelPlayValues();
        AddWad(2, "SCYTHE2", "");
        // With the WAD in the game directory, -FILE gives its bare name and nothing has to be
        // unpacked.
        WriteHostFile(Host("SCYTHE2.WAD"), "PWAD");
    }
    void TearDown() override {
        // Undoes SetTestClock, so a fixed time set by one test does not carry over into the next.
        UseSystemClock();
        GameDirTest::TearDown();
    }

  public:
    // Public because the Set lambdas of ResponseCases stand outside the class and reach the
    // fixture through a reference. Tagged and Group keep their former values.
    void AddWad(int slot, const std::string& name, const std::string& path) {
        WadTable[slot].FileName.Set(name);
        WadTable[slot].Path.Set(path);
    }
    // An extra WAD in slot, present in the game directory or not.
    void AddExtra(int slot, const std::string& name, bool present, bool tagged, uint8_t group) {
        AddWad(slot, name, "");
        WadTable[slot].Tagged = tagged ? 1 : 0;
        // Group 255 marks a WAD that is loaded without being tagged, as long as Config.AutoLoad is
        // on. Another group number does not load it.
        WadTable[slot].Group = group;
        if (present) WriteHostFile(Host(name + ".WAD"), "PWAD");
    }
    std::string Response() { return ReadHostFile(Host("tw.dat/response.tw")); }

  protected:
    ScopedEnv NoComspec{"COMSPEC", nullptr}; // our own interpreter, in-process
};

// One row of the response file table. Set adjusts the globals after SetUp, and Expected holds the
// lines in file order, where an empty list stands for an empty file.
struct ResponseCase {
    const char* Name;
    int Index;
    std::function<void(LaunchTest&)> Set;
    std::vector<std::string> Expected;
};

class ResponseLines : public LaunchTest, public ::testing::WithParamInterface<ResponseCase> {};

// The order of the lines is part of what is tested: warp or saved game, skill, game switches,
// network lines, -FILE, and last the user's own parameters.
const ResponseCase ResponseCases[] = {
    {"DefaultsWithFirstLevel",
     2,
     [](LaunchTest&) {},
     {"-WARP 1 1", "-SKILL 4", "-FILE SCYTHE2.WAD"}},
    {"SavedGameChosen",
     2,
     [](LaunchTest&) {
         // A saved game takes precedence over the warp. The level 2 5 set below is ignored, and
         // -SKILL goes away together with -WARP.
         LoadGameSlot = 3;
         WarpEpisode = 2;
         WarpMission = 5;
     },
     {"-LOADGAME 3", "-FILE SCYTHE2.WAD"}},
    {"RecordWithSavedGame",
     2,
     [](LaunchTest&) {
         // Slot 0 guards against a test for non-zero that would take the first slot for no saved
         // game.
         LoadGameSlot = 0;
         // Recording from a saved game uses -RECORDFROM with slot and name, here 0 and RUN1, in
         // place of -RECORD.
         DemoMode = 1;
         DemoFileName = "RUN1";
         Config.MaxDemo = 512;
     },
     {"-LOADGAME 0", "-RECORDFROM 0 RUN1", "-MAXDEMO 512", "-FILE SCYTHE2.WAD"}},
    {"RecordFromTheStart",
     2,
     [](LaunchTest&) {
         DemoMode = 1;
         DemoFileName = "RUN1";
     },
     {"-WARP 1 1", "-SKILL 4", "-RECORD RUN1", "-FILE SCYTHE2.WAD"}},
    {"PlayBack",
     2,
     [](LaunchTest&) {
         // Playback has a single form: with slot 4 chosen, -LOADGAME 4 stays and -PLAYDEMO follows
         // it unchanged.
         DemoMode = 2;
         DemoFileName = "RUN1";
         LoadGameSlot = 4;
     },
     {"-LOADGAME 4", "-PLAYDEMO RUN1", "-FILE SCYTHE2.WAD"}},
    {"EmptyDemoName",
     2,
     [](LaunchTest&) {
         // Without a demo name the demo lines are left out as a group, including -MAXDEMO,
         // although MaxDemo is set.
         DemoMode = 1;
         Config.MaxDemo = 512;
     },
     {"-WARP 1 1", "-SKILL 4", "-FILE SCYTHE2.WAD"}},
    {"DeathmatchInSinglePlayer",
     2,
     [](LaunchTest&) {
         // GameType stays at single player, so the play type, timer, player count, socket and call
         // settings must leave no trace in the file.
         Config.PlayType = 2;
         Config.Timer = 20;
         Config.NumPlayers = 4;
         Config.IPXSocket = 99;
         Config.CallType = 1;
         Config.IPXParam = "-IPX";
     },
     {"-WARP 1 1", "-SKILL 4", "-FILE SCYTHE2.WAD"}},
    {"EveryGameSwitch",
     2,
     [](LaunchTest&) {
         Config.SkillLevel = 5;
         Config.DevParm = 1;
         // Monsters 0 gives -NOMONSTERS and 2 gives -RESPAWN; the default gives neither line.
         Config.Monsters = 0;
         Config.FastMonsters = 1;
         Config.Sound = 0;
         Config.Music = 0;
         Config.Turbo = 150;
         // The parameters are written as one line after -FILE, in the case they were typed.
         Config.DoomParam = "-nojoy -config my.cfg";
     },
     {"-WARP 1 1", "-SKILL 5", "-DEVPARM", "-NOMONSTERS", "-FAST", "-NOSFX", "-NOMUSIC",
      "-TURBO 150", "-FILE SCYTHE2.WAD", "-nojoy -config my.cfg"}},
    {"Respawn",
     2,
     [](LaunchTest&) { Config.Monsters = 2; },
     {"-WARP 1 1", "-SKILL 4", "-RESPAWN", "-FILE SCYTHE2.WAD"}},
    {"IpxDeathmatchTwo",
     2,
     [](LaunchTest&) {
         Config.GameType = 1;
         Config.NumPlayers = 3;
         Config.IPXSocket = 1234;
         // Play type 2 needs two lines, -DEATHMATCH and then -ALTDEATH. Play type 1 would give
         // just the first, and 0 neither.
         Config.PlayType = 2;
         Config.Timer = 10;
         Config.IPXParam = "-extratic";
         // The extra parameters follow the game type: an IPX game appends IPXParam and ignores
         // ModParam.
         Config.ModParam = "-modem";
     },
     {"-WARP 1 1", "-SKILL 4", "-NODES 3", "-PORT 1234", "-DEATHMATCH", "-ALTDEATH", "-TIMER 10",
      "-FILE SCYTHE2.WAD", "-extratic"}},
    {"IpxCooperativeNoSocket",
     2,
     [](LaunchTest&) {
         Config.GameType = 1;
         Config.PlayType = 0;
         // The timer belongs to deathmatch, so a cooperative game drops it. -NODES 2 comes from
         // the default player count, and the unset socket gives no -PORT.
         Config.Timer = 10;
     },
     {"-WARP 1 1", "-SKILL 4", "-NODES 2", "-FILE SCYTHE2.WAD"}},
    {"ModemWaitsForCall",
     2,
     [](LaunchTest&) {
         // The default call type waits for a call, hence -ANSWER. Modem games have no -NODES line.
         Config.GameType = 2;
         Config.ComPort = 2;
         Config.PlayType = 0;
         Config.ModParam = "-baud 9600";
     },
     {"-WARP 1 1", "-SKILL 4", "-COM2", "-ANSWER", "-FILE SCYTHE2.WAD", "-baud 9600"}},
    {"ModemDials",
     2,
     [](LaunchTest&) {
         // PlayType is not set here and its default gives -DEATHMATCH, which is why the
         // neighbouring cases set it to 0. Prefix and number are joined without a space: "*70,"
         // and "555-1212" become *70,555-1212.
         Config.GameType = 2;
         Config.CallType = 1;
         Config.DialPrefix = "*70,";
         Config.PhoneNum = "555-1212";
     },
     {"-WARP 1 1", "-SKILL 4", "-COM1", "-DIAL *70,555-1212", "-DEATHMATCH", "-FILE SCYTHE2.WAD"}},
    {"ModemAlreadyConnected",
     2,
     [](LaunchTest&) {
         Config.GameType = 2;
         // Call type 2 means the line is already open, so neither -ANSWER nor -DIAL is written and
         // the port stands alone.
         Config.CallType = 2;
         Config.PlayType = 0;
     },
     {"-WARP 1 1", "-SKILL 4", "-COM1", "-FILE SCYTHE2.WAD"}},
    {"SerialLink",
     2,
     [](LaunchTest&) {
         Config.GameType = 3;
         Config.ComPort = 4;
         Config.PlayType = 0;
         Config.SerParam = "-serial";
         Config.ModParam = "-modem";
     },
     {"-WARP 1 1", "-SKILL 4", "-COM4", "-FILE SCYTHE2.WAD", "-serial"}},
    {"TcpIpWritesNoNodeLines",
     2,
     [](LaunchTest&) {
         // TCP/IP hands its node and addresses to the driver on the command line in TWRUN.BAT, so
         // the response file gets no network lines and the IPX socket is ignored.
         Config.GameType = 4;
         Config.PlayType = 0;
         Config.IPXSocket = 5;
         Config.TCPParam = "-tcp";
     },
     {"-WARP 1 1", "-SKILL 4", "-FILE SCYTHE2.WAD", "-tcp"}},
    {"MainWadNothingTagged",
     1,
     [](LaunchTest& t) {
         WarpEpisode = 0;
         WarpMission = 0;
         // A group 255 WAD is present, but AutoLoad is off and it is not tagged. With no warp
         // either, the file ends up empty.
         t.AddExtra(3, "AUTO", true, false, 255);
         Config.AutoLoad = 0;
     },
     {}},
    {"MainWadWithExtras",
     1,
     [](LaunchTest& t) {
         // Episode 0 alone suppresses both -WARP and -SKILL; the mission is still 1 here. The main
         // WAD is not named in -FILE, only the extras are.
         WarpEpisode = 0;
         t.AddExtra(3, "HELL", true, true, 1);
         t.AddExtra(4, "AUTO", true, false, 255);
     },
     {"-FILE HELL.WAD AUTO.WAD"}},
    {"SeveralTaggedWads",
     2,
     [](LaunchTest& t) {
         WadTable[2].Tagged = 1; // the played WAD is listed once, first
         t.AddExtra(3, "HELL", true, true, 1);
         t.AddExtra(4, "GONE", false, true, 1); // neither present nor packed: left out
         t.AddExtra(5, "UNTAGGED", true, false, 1);
         // Both tagged and in group 255, yet listed once. The extras appear in slot order.
         t.AddExtra(6, "ALIEN", true, true, 255);
         t.AddExtra(7, "AUTO", true, false, 255);
     },
     {"-WARP 1 1", "-SKILL 4", "-FILE SCYTHE2.WAD HELL.WAD ALIEN.WAD AUTO.WAD"}},
};

// Set runs after the fixture's SetUp, so each case starts from the same defaults and states just
// its differences.
TEST_P(ResponseLines, AreWrittenInOrderWhenTheirConditionsHold) {
    GetParam().Set(*this);
    EXPECT_EQ(Launch(GetParam().Index), 255);
    EXPECT_EQ(Response(), DosTextLines(GetParam().Expected));
}

// The case name becomes part of the test name. GoogleTest requires these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Settings, ResponseLines, ::testing::ValuesIn(ResponseCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LaunchTest, RunBatchReturnRecordAndConfigurationByteForByte) {
    SetTestClock({1995, 12, 17, 13, 5, 31, 0});
    // A different last WAD beforehand makes the change to SCYTHE2 visible, both in memory and in
    // the saved configuration.
    Config.LastWad = "DOOM";
    // The "not a play" and join files of an earlier launch are gone before this one starts.
    WriteHostFile(Host("tw.dat/NOPLAY.TW"), "engine missing\r\n");
    WriteHostFile(Host("tw.dat/join.tw"), "Join the game published by auto-sync\r\n");
    EXPECT_EQ(Launch(2), 255);
    EXPECT_FALSE(fs::exists(Host("tw.dat/NOPLAY.TW")));
    EXPECT_FALSE(fs::exists(Host("tw.dat/join.tw")));
    EXPECT_EQ(ReadHostFile(Host("twrun.bat")),
              "@ECHO OFF\r\nECHO | DOOM.EXE @TW.DAT\\RESPONSE.TW\r\nTW.BAT /1 /RETURN\r\n");
    // 1995-12-17 = (15 << 9) | (12 << 5) | 17 = 0x1F91; 13:05:31 = (13 << 11) | (5 << 5) | 15
    // = 0x68AF (seconds in two-second steps).
    EXPECT_EQ(ReadHostFile(Host("tw.dat/twreturn.tw")),
              std::string("\x07SCYTHE2\0\xAF\x68\x91\x1F", 13));
    std::string cfg = ReadHostFile(Host("tw.dat/tw.cfg"));
    // The two leading lines are 15 and 17 bytes with their line ends, 32 together.
    EXPECT_EQ(cfg.substr(0, 32), "Version=v1.01\r\nLastWad=SCYTHE2\r\n");
    EXPECT_EQ(Config.LastWad, "SCYTHE2");
    // The screen is left cleared in the 25-row mode for the game.
    EXPECT_EQ(Screen.Rows, 25);
    EXPECT_EQ(ScreenRowText(1), std::string(80, ' '));
}

// The record is 13 bytes: a length byte, eight name bytes padded with zeros, then time and date as
// 16-bit values, low byte first. Eight characters fill the name field, leaving no padding.
TEST_F(LaunchTest, ReturnRecordOfAnEightCharacterNameAndTheMainWad) {
    SetTestClock({2000, 2, 29, 0, 0, 0, 2});
    AddWad(2, "ABCDEFGH", "");
    WriteHostFile(Host("ABCDEFGH.WAD"), "PWAD");
    EXPECT_EQ(Launch(2), 255);
    // 2000-02-29 = (20 << 9) | (2 << 5) | 29 = 0x285D; 00:00:00 = 0.
    EXPECT_EQ(ReadHostFile(Host("tw.dat/twreturn.tw")), std::string("\x08"
                                                                    "ABCDEFGH\x00\x00\x5D\x28",
                                                                    13));
    EXPECT_EQ(Launch(1), 255);
    // The literal is split after \x04 because the D of DOOM is a hex digit and would be taken into
    // the escape. The explicit length 13 keeps the zero bytes in the string.
    EXPECT_EQ(ReadHostFile(Host("tw.dat/twreturn.tw")), std::string("\x04"
                                                                    "DOOM\0\0\0\0\x00\x00\x5D\x28",
                                                                    13));
    EXPECT_EQ(Config.LastWad, "DOOM");
}

TEST_F(LaunchTest, TcpIpTailCarriesNodeAndTheOtherAddresses) {
    Config.GameType = 4;
    Config.TCPNodeNum = 2;
    Config.TCPPlayer[0] = "10.0.0.1";
    Config.TCPPlayer[1] = "10.0.0.2";
    Config.TCPPlayer[2] = "10.0.0.3";
    Config.TCPPlayer[3] = "10.0.0.4";
    Config.TCPDriver = "TCPSETUP.EXE";
    EXPECT_EQ(Launch(2), 255);
    EXPECT_EQ(ReadHostFile(Host("twrun.bat")),
              "@ECHO OFF\r\nECHO | TCPSETUP.EXE @TW.DAT\\RESPONSE.TW -NET 2 10.0.0.1 10.0.0.3 "
              "10.0.0.4\r\nTW.BAT /1 /RETURN\r\n");
}

TEST_F(LaunchTest, TcpIpLeavesEmptyAddressesOut) {
    Config.GameType = 4;
    Config.TCPNodeNum = 1;
    Config.TCPPlayer[0] = "10.0.0.1";
    Config.TCPPlayer[2] = "10.0.0.3";
    EXPECT_EQ(Launch(2), 255);
    EXPECT_EQ(ReadHostFile(Host("twrun.bat")),
              "@ECHO OFF\r\nECHO | TCPSETUP.EXE @TW.DAT\\RESPONSE.TW -NET 1 10.0.0.3\r\n"
              "TW.BAT /1 /RETURN\r\n");
}

TEST_F(LaunchTest, ProgramByGameType) {
    Config.IPXDriver = "IPX.EXE";
    Config.ModemDriver = "MODEM.EXE";
    Config.SerialDriver = "SERIAL.EXE";
    // Indexed by GameType. Type 4 is tested apart because its command line also carries the -NET
    // tail.
    const char* const programs[] = {"DOOM.EXE", "IPX.EXE", "MODEM.EXE", "SERIAL.EXE"};
    for (uint8_t type = 0; type <= 3; type++) {
        SCOPED_TRACE(type);
        Config.GameType = type;
        EXPECT_EQ(Launch(2), 255);
        EXPECT_EQ(ReadHostFile(Host("twrun.bat")),
                  std::string("@ECHO OFF\r\nECHO | ") + programs[type] +
                      " @TW.DAT\\RESPONSE.TW\r\nTW.BAT /1 /RETURN\r\n");
    }
}

TEST_F(LaunchTest, DoomTwoWarpsToAMapAndReturnsInItsMode) {
    ASSERT_EQ(DosMakeDir("TW2.DAT"), DosOk);
    SetUpMode(2);
    SetConfigDefaults();
    Config.INOUTPath = "C:\\";
    Config.WADPath = "C:\\";
    AddWad(2, "SCYTHE2", "");
    // In DOOM II the episode field holds the map number and the mission is 0, so the warp line has
    // one number: -WARP 7.
    WarpEpisode = 7;
    WarpMission = 0;
    EXPECT_EQ(Launch(2), 255);
    EXPECT_EQ(ReadHostFile(Host("tw2.dat/response.tw2")),
              DosTextLines({"-WARP 7", "-SKILL 4", "-FILE SCYTHE2.WAD"}));
    EXPECT_EQ(ReadHostFile(Host("twrun.bat")),
              "@ECHO OFF\r\nECHO | DOOM2.EXE @TW2.DAT\\RESPONSE.TW2\r\nTW.BAT /2 /RETURN\r\n");
    EXPECT_TRUE(HostFileExists(Host("tw2.dat/twreturn.tw2")));
    EXPECT_NE(ReadHostFile(Host("tw2.dat/tw2.cfg")).find("LastWad=SCYTHE2\r\n"), std::string::npos);
    // Nothing may be written under the names of mode 1, whose directory also exists here.
    EXPECT_FALSE(HostFileExists(Host("tw.dat/response.tw")));
}

TEST_F(LaunchTest, ResponseFileIsReplacedNotAppended) {
    // Appending would leave -OLD and its companions ahead of the new lines, so comparing the whole
    // file detects it.
    WriteHostFile(Host("tw.dat/response.tw"), "-OLD\r\n-LINES\r\n-MORE\r\n-AND MORE\r\n");
    EXPECT_EQ(Launch(2), 255);
    EXPECT_EQ(Response(), DosTextLines({"-WARP 1 1", "-SKILL 4", "-FILE SCYTHE2.WAD"}));
}

TEST_F(LaunchTest, HooksRunAfterTheResponseFileAndBeforeTheRunBatch) {
    Config.INOUTPath = "C:\\HOOKS\\";
    fs::create_directories(Host("hooks"));
    // The hook of the played WAD records what it finds: a response file that is already there and
    // a TWRUN.BAT that is not there yet.
    WriteHostFile(
        Host("hooks/SCYTHE2.IN"),
        "@ECHO OFF\r\nIF EXIST C:\\TW.DAT\\RESPONSE.TW ECHO wad response>> C:\\RAN.TXT\r\n"
        "IF NOT EXIST C:\\TWRUN.BAT ECHO wad no-run>> C:\\RAN.TXT\r\n");
    WriteHostFile(Host("hooks/ALL.IN"), "@ECHO OFF\r\nECHO all>> C:\\RAN.TXT\r\n");
    // ALL.OUT must stay unused during the launch; if it ran, "out" would appear in RAN.TXT.
    WriteHostFile(Host("hooks/ALL.OUT"), "@ECHO OFF\r\nECHO out>> C:\\RAN.TXT\r\n");
    EXPECT_EQ(Launch(2), 255);
    // The sequence of lines proves the order: first the WAD's own hook, then ALL.IN.
    EXPECT_EQ(ReadHostFile(Host("ran.txt")), "wad response\nwad no-run\nall\n");
    // The hooks keep their names; no batch of RunExternal is left behind.
    EXPECT_TRUE(HostFileExists(Host("hooks/SCYTHE2.IN")));
    EXPECT_TRUE(HostFileExists(Host("hooks/ALL.IN")));
    EXPECT_FALSE(HostFileExists(Host("hooks/ALL.BAT")));
    EXPECT_FALSE(HostFileExists(Host("tw.dat/twrun.bat")));
}

// Extra WADs packed in their archives are unpacked for the play and put on the delete list.
class LaunchUnpackTest : public ArchiveTest {};

TEST_F(LaunchUnpackTest, TaggedAndGroupWadsAreUnpackedAndListed) {
    // This fixture derives from ArchiveTest, not LaunchTest, so the play values have to be set in
    // the test itself.
    SetFirstLevelPlayValues();
    AddWad(2, "SCYTHE2", "");
    WriteHostFile(Host("SCYTHE2.WAD"), "PWAD");
    AddWad(3, "HELL", "SUB");
    WadTable[3].Tagged = 1;
    // The second member shows that the WAD alone is taken out of the archive; HELL.TXT must not
    // appear in the game directory.
    MakeZip("wads/sub/hell.zip", {{"HELL.WAD", LevelWad("E1M8")}, {"HELL.TXT", "text"}});
    AddWad(4, "AUTO", "");
    WadTable[4].Group = 255;
    MakeZip("wads/auto.zip", {{"AUTO.WAD", LevelWad("E2M1")}});
    AddWad(5, "HOLLOW", ""); // its archive lacks the WAD: left out and not listed
    WadTable[5].Tagged = 1;
    MakeZip("wads/hollow.zip", {{"OTHER.WAD", "x"}});
    AddWad(6, "HERE", ""); // present already: used, never listed for deletion
    WadTable[6].Tagged = 1;
    // The loose copy and the packed one differ in content, so unpacking over the existing file
    // would be noticed.
    WriteHostFile(Host("HERE.WAD"), "PWAD");
    MakeZip("wads/here.zip", {{"HERE.WAD", "packed"}});

    EXPECT_EQ(Launch(2), 255);
    EXPECT_EQ(
        ReadHostFile(Host("tw.dat/response.tw")),
        DosTextLines({"-WARP 1 1", "-SKILL 4", "-FILE SCYTHE2.WAD HELL.WAD AUTO.WAD HERE.WAD"}));
    EXPECT_EQ(ReadHostFile(Host("hell.wad")), LevelWad("E1M8"));
    EXPECT_FALSE(fs::exists(Host("hell.txt")));
    EXPECT_EQ(ReadHostFile(Host("auto.wad")), LevelWad("E2M1"));
    EXPECT_EQ(ReadHostFile(Host("HERE.WAD")), "PWAD");
    // The delete list names just the WADs this launch unpacked. A file that was there before, such
    // as HERE.WAD, would otherwise be put up for deletion.
    EXPECT_EQ(ReadHostFile(Host("tw.dat/twdel.tw")), "HELL.WAD\r\nAUTO.WAD\r\n");
}

// A WAD kept loose (no archive) is given to the engine where it lies, played or tagged, and
// never unpacked nor listed for deletion.
TEST_F(LaunchUnpackTest, LooseWadsArePlayedWhereTheyLie) {
    SetFirstLevelPlayValues();
    AddWad(2, "KEEP", "SUB");
    // The entry's path SUB is taken relative to WADPath, so the response file must carry the full
    // C:\WADS\SUB\KEEP.WAD.
    WriteHostFile(Host("wads/sub/keep.wad"), LevelWad("E1M1"));
    AddWad(3, "EXTRA", "");
    WadTable[3].Tagged = 1;
    WriteHostFile(Host("wads/extra.wad"), LevelWad("E1M2"));
    EXPECT_EQ(Launch(2), 255);
    EXPECT_EQ(ReadHostFile(Host("tw.dat/response.tw")),
              DosTextLines(
                  {"-WARP 1 1", "-SKILL 4", "-FILE C:\\WADS\\SUB\\KEEP.WAD C:\\WADS\\EXTRA.WAD"}));
    EXPECT_FALSE(fs::exists(Host("keep.wad")));
    EXPECT_FALSE(fs::exists(Host("extra.wad")));
    // With nothing unpacked, the delete list file is not created at all.
    EXPECT_FALSE(fs::exists(Host("tw.dat/twdel.tw")));
}

// The WAD's DEHACKED patch and the patches of the user's DOOM parameters go into one -DEH
// list, the WAD's first (engines read only the first -DEH); without a patch of the WAD the
// parameters stay as typed.
TEST_F(LaunchUnpackTest, PatchesShareOneDehList) {
    struct Case {
        const char* What;
        const char* Patches; // files beside the WAD
        bool Loose;
        const char* DoomParam;
        std::vector<std::string> Lines; // after -WARP and -SKILL
    };
    // In the merged case, the names after -deh and -BEX, up to the next option, move behind
    // SOLO.DEH in typed order: a.deh, b.bex, c.bex. What remains is "-fast -nomonsters". When the
    // patch option was the sole parameter, no empty line is left. The first case keeps its double
    // space because nothing is rewritten.
    const Case cases[] = {
        {"no patch", "", false, "-deh  user.deh", {"-FILE SOLO.WAD", "-deh  user.deh"}},
        {"patch alone", "deh", false, "", {"-FILE SOLO.WAD", "-DEH SOLO.DEH"}},
        {"BEX when there is no DEH", "bex", false, "", {"-FILE SOLO.WAD", "-DEH SOLO.BEX"}},
        {"DEH before BEX", "deh bex", false, "", {"-FILE SOLO.WAD", "-DEH SOLO.DEH"}},
        {"merged with the user's",
         "deh",
         false,
         "-fast -deh a.deh b.bex -nomonsters -BEX c.bex",
         {"-FILE SOLO.WAD", "-DEH SOLO.DEH a.deh b.bex c.bex", "-fast -nomonsters"}},
        {"the user's only patch option",
         "deh",
         false,
         "-deh a.deh",
         {"-FILE SOLO.WAD", "-DEH SOLO.DEH a.deh"}},
        {"beside a loose WAD",
         "deh",
         true,
         "",
         {"-FILE C:\\WADS\\SOLO.WAD", "-DEH C:\\WADS\\SOLO.DEH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SetFirstLevelPlayValues();
        Config.DoomParam = c.DoomParam;
        AddWad(2, "SOLO", "");
        std::string dir = c.Loose ? "wads/" : "";
        // The cases share one game directory, so files of the previous case are removed from both
        // places. A leftover solo.deh would win over the BEX patch of a later case.
        for (const char* ext : {"wad", "deh", "bex"}) {
            fs::remove(Host("solo." + std::string(ext)));
            fs::remove(Host("wads/solo." + std::string(ext)));
        }
        WriteHostFile(Host(dir + "solo.wad"), LevelWad("E1M1"));
        std::string patches = c.Patches;
        // Patches is searched for each extension, so "deh bex" creates both files.
        if (patches.find("deh") != std::string::npos)
            WriteHostFile(Host(dir + "solo.deh"), "Patch");
        if (patches.find("bex") != std::string::npos)
            WriteHostFile(Host(dir + "solo.bex"), "Patch");
        EXPECT_EQ(Launch(2), 255);
        std::vector<std::string> lines{"-WARP 1 1", "-SKILL 4"};
        lines.insert(lines.end(), c.Lines.begin(), c.Lines.end());
        EXPECT_EQ(ReadHostFile(Host("tw.dat/response.tw")), DosTextLines(lines));
    }
}

TEST_F(LaunchUnpackTest, AutoLoadOffLeavesGroupWadPacked) {
    WarpEpisode = 0;
    LoadGameSlot = 6;
    DemoFileName.clear();
    Config.AutoLoad = 0;
    AddWad(2, "AUTO", "");
    // Slot 2 would be loaded through its group while the main WAD is launched. With AutoLoad off
    // it must be neither listed nor unpacked.
    WadTable[2].Group = 255;
    MakeZip("wads/auto.zip", {{"AUTO.WAD", LevelWad("E2M1")}});
    EXPECT_EQ(Launch(1), 255);
    EXPECT_EQ(ReadHostFile(Host("tw.dat/response.tw")), "");
    EXPECT_FALSE(fs::exists(Host("auto.wad")));
    EXPECT_FALSE(fs::exists(Host("tw.dat/twdel.tw")));
}

} // namespace
