// The Game Options screen: its rows and value texts, the skipped rows, the edit boxes, the
// level and demo choices, Esc with the clean-up, F10 and the main list's Enter and Alt-U.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/configfile.h"
#include "core/configrecord.h"
#include "core/playvalues.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "launch/gameoptions.h"
#include "mainscreen/mainkeys.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/headless.h"
#include "startup/startup.h"
#include "support/archivefixture.h"
#include "support/screencells.h"
#include "support/testenv.h"
#include "support/wadfixture.h"
#include "ui/textwindow.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;

// Codes for Keys(), which scripts the cursor and function keys; Enter, Esc and letters go in
// through ScriptKey() instead.
constexpr uint8_t Up = 72, Down = 80, Right = 77;

// The row (9-20) that carries the selection bar, 0 when none does.
int BarRow() {
    // Returns -1 when two or more rows carry the bar, so a bar left behind by a move cannot pass
    // for a correct one: with rows 9 and 18 both lit, found goes 0, 9, -1. Columns 46 and 74 are
    // the two ends of the bar.
    int found = 0;
    for (int row = 9; row <= 20; row++)
        if (ScreenAttr(46, row) == 0x70 && ScreenAttr(74, row) == 0x70) found = found ? -1 : row;
    return found;
}

// From row 9: DEMO Mode set to Record through its picker; the bar stays on row 18.
void ChooseRecordMode() {
    // Up from row 9 lands on 18 because rows 19 and 20 are skipped while no demo mode is set. In
    // the picker, one Down goes from <NONE> to Record. This only queues keys, so it must be called
    // before Open() and ahead of any keys meant for the demo rows.
    Keys({Up});
    ScriptKey(13);
    Keys({Down});
    ScriptKey(13);
}

// Opens the screen and leaves it showing when the key script runs out.
void Open(int index) {
    // GameOptions() runs on scripted keys and throws once they are used up, so the whole script
    // has to be queued beforehand. Calls that should return normally, such as those ended by Esc,
    // cannot go through here.
    EXPECT_THROW(GameOptions(index, false), KeyScriptEnded);
}

// The value cells of a row, as wide as text.
std::string Value(int row, const std::string& text) {
    // Callers pass the text with its trailing blanks, so remains of a longer value drawn earlier
    // make the comparison fail.
    return Cells(47, row, static_cast<int>(text.size()));
}

// Sets up two WADs that the tests address by slot: 2 replaces one level, 3 holds a demo and no
// level. The game mode, Config and WadTable are globals, so a test that changes them in a loop has
// to set them again for each case.
class GameOptionsTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk);
        UseMode(1);
    }
    void TearDown() override {
        // Some tests end in mode 2; mode 1 is put back before the base class clears up.
        SetUpMode(1);
        GameDirTest::TearDown();
    }
    void UseMode(int mode) {
        // The defaults come first, since they would overwrite the settings made below. Calling
        // UseMode() again in a loop also drops what the previous case put into Config.
        SetConfigDefaults();
        SetUpMode(mode);
        Config.CleanType = 1;
        Config.AutoLoadSG = 0;
        WadTable[2].FileName.Set("NEWLEVEL");
        // Shown in the screen's title as "1,234k".
        WadTable[2].Size = 1234;
        WadTable[3].FileName.Set("EMPTY");
        WadTable[3].Size = 3;
        // The level name has to suit the mode: E2M4 appears in the warp row as "E2M4", MAP07 as
        // "L07".
        WriteHostFile(Host("newlevel.wad"),
                      BuildWad(NamedLumps({mode == 1 ? "E2M4" : "MAP07", "THINGS"})));
        WriteHostFile(Host("empty.wad"), BuildWad(NamedLumps({"DEMO1"})));
    }
};

// --- The screen as it opens ------------------------------------------------------------------

TEST_F(GameOptionsTest, OpeningScreenCellByCell) {
    Open(2);
    EXPECT_EQ(ScreenChar(5, 5), 0xC9);
    EXPECT_EQ(ScreenChar(76, 22), 0xBC);
    EXPECT_EQ(ScreenAttr(5, 5), Attr(11, 3));
    // One column right of the frame's right edge (76) and one row below its top (5).
    EXPECT_EQ(ScreenAttr(77, 6), 0x08); // shadow
    EXPECT_TRUE(Shows(5, "[ Game Options ]"));
    EXPECT_TRUE(Shows(22, "[ <\x18\x19> Move, <ENTER> Change, <F10> Launch!, <ESC> Quit ]"));
    std::string title = " NEWLEVEL.WAD (1,234k)";
    // Centres the text on an 80-column line counted from 1. The title has 22 characters, so (81 -
    // 22) / 2 gives column 29 and the text ends in column 50.
    int column = (81 - static_cast<int>(title.size())) / 2;
    EXPECT_EQ(Cells(column, 7, static_cast<int>(title.size())), title);
    // The title starts with a blank, so its first letter is one column further on.
    EXPECT_EQ(ScreenAttr(column + 1, 7), Attr(0, 3));

    const char* labels[12] = {"Game Type",       "Skill Level",   "Warp To Episode/Mission",
                              "Load Saved Game", "Monsters",      "Fast Monsters",
                              "Sound",           "Music",         "Turbo Scale",
                              "DEMO Mode",       "DEMO FileName", "DEMO Buffer"};
    for (int row = 9; row <= 20; row++) {
        std::string label = labels[row - 9];
        // Label and dots fill 33 columns; the bar (from 46) and the value (from 47) cover the
        // last of them.
        std::string dotted = label + std::string(33 - label.size(), '.');
        // 31 cells from column 16 reach column 46, the first one under the bar, so row 9 also
        // shows that the bar recolours the dots without replacing them.
        EXPECT_EQ(Cells(16, row, 31), dotted.substr(0, 31)) << row;
        bool dimmed = row == 12 || row == 19 || row == 20; // no saved games, no demo mode
        EXPECT_EQ(ScreenAttr(16, row), Attr(dimmed ? 11 : 15, 3)) << row;
        // The last letter of the label, with the first dot checked on the next line. For "Sound"
        // the letters take columns 16-20 and the dots begin at 21.
        EXPECT_EQ(ScreenAttr(15 + static_cast<int>(label.size()), row), Attr(dimmed ? 11 : 15, 3));
        EXPECT_EQ(ScreenAttr(16 + static_cast<int>(label.size()), row), Attr(11, 3)) << row;
        EXPECT_EQ(ScreenAttr(47, row), row == 9 ? 0x70 : Attr(0, 3)) << row;
    }
    EXPECT_EQ(BarRow(), 9);
    EXPECT_EQ(ScreenAttr(45, 9), Attr(11, 3)); // the bar spans columns 46-74
    EXPECT_EQ(ScreenAttr(75, 9), Attr(11, 3));

    // Each text is padded to the width checked for its row, which differs from row to row.
    const char* values[12] = {"Normal        ",
                              "Ultra-Violence       ",
                              "E2M4                        ",
                              "<NONE>                 ",
                              "ON     ",
                              "OFF",
                              "ON ",
                              "ON ",
                              "100% (Default)",
                              "<NONE>  ",
                              "<NONE>  ",
                              "128k (Default)"};
    for (int row = 9; row <= 20; row++) EXPECT_EQ(Value(row, values[row - 9]), values[row - 9]);
    EXPECT_EQ(DemoMode, 0);
    // 6 is the value found here whenever no saved game is chosen; a restored game in slot 0 gives
    // 0.
    EXPECT_EQ(LoadGameSlot, 6);
}

struct ValueCase {
    const char* Label;
    int Mode;
    int Index;
    // Runs after UseMode(), so it changes one setting on top of fresh defaults.
    std::function<void()> Setup;
    int Row;
    std::string Expected;
};

TEST_F(GameOptionsTest, ValueTextsOfEveryRow) {
    // The inner lambda holds a reference to the global Config field and a copy of v. Nothing is
    // written while the table is built; the write happens when the case calls Setup().
    auto set = [](uint8_t& field, int v) { return [&field, v] { field = uint8_t(v); }; };
    auto none = [] {};
    // Numbers are right-aligned: a turbo of 5 takes three columns as "  5%", a buffer of 129 takes
    // four as " 129k". A game type outside the list shows as blanks.
    const ValueCase cases[] = {
        {"Normal", 1, 2, set(Config.GameType, 0), 9, "Normal        "},
        {"IPX", 1, 2, set(Config.GameType, 1), 9, "IPX Network   "},
        {"Modem", 1, 2, set(Config.GameType, 2), 9, "Modem         "},
        {"Serial", 1, 2, set(Config.GameType, 3), 9, "Serial Link   "},
        {"TCP/IP", 1, 2, set(Config.GameType, 4), 9, "TCP/IP Network"},
        {"game type out of range", 1, 2, set(Config.GameType, 7), 9, "              "},
        {"skill 1", 1, 2, set(Config.SkillLevel, 1), 10, "I'm Too Young To Die "},
        {"skill 2", 1, 2, set(Config.SkillLevel, 2), 10, "Hey, Not Too Rough   "},
        {"skill 3", 1, 2, set(Config.SkillLevel, 3), 10, "Hurt Me Plenty       "},
        {"skill 5", 1, 2, set(Config.SkillLevel, 5), 10, "Nightmare!           "},
        {"DOOM warp", 1, 2, none, 11, "E2M4                        "},
        {"DOOM II warp", 2, 2, none, 11, "L07                         "},
        {"main WAD never warps", 2, 1, none, 11, "<NONE>                      "},
        {"no saved game", 1, 2, none, 12, "<NONE>                 "},
        {"monsters off", 1, 2, set(Config.Monsters, 0), 13, "OFF    "},
        {"monsters respawn", 1, 2, set(Config.Monsters, 2), 13, "ReSpawn"},
        {"fast monsters on", 1, 2, set(Config.FastMonsters, 1), 14, "ON "},
        {"sound off", 1, 2, set(Config.Sound, 0), 15, "OFF"},
        {"music off", 1, 2, set(Config.Music, 0), 16, "OFF"},
        {"turbo 5", 1, 2, set(Config.Turbo, 5), 17, "  5%          "},
        {"turbo 250", 1, 2, set(Config.Turbo, 250), 17, "250%          "},
        {"demo buffer 129", 1, 2, [] { Config.MaxDemo = 129; }, 20, " 129k         "},
        {"demo buffer 9999", 1, 2, [] { Config.MaxDemo = 9999; }, 20, "9999k         "},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.Label);
        UseMode(c.Mode);
        // The folder stays in place from case to case, so the first mode 2 case makes it and the
        // later ones find it there.
        if (c.Mode == 2 && !FileExists("TW2.DAT")) {
            ASSERT_EQ(DosMakeDir("TW2.DAT"), DosOk);
        }
        // Gives the case with index 1, the game's own WAD in mode 2, a file to open.
        WriteHostFile(Host("doom2.wad"), BuildWad(NamedLumps({"MAP01"})));
        c.Setup();
        // Clears the screen, so text left by the previous case cannot satisfy a check.
        SetTextMode(false);
        Open(c.Index);
        EXPECT_EQ(Value(c.Row, c.Expected), c.Expected);
    }
}

// --- Moving over the rows --------------------------------------------------------------------

struct MoveCase {
    const char* Label;
    bool RecordMode; // choose DEMO Mode "Record" first (the bar then stands on row 18)
    // Pressed after the picker keys when RecordMode is set, so they count from row 18 then and
    // from row 9 otherwise.
    std::vector<uint8_t> Keys;
    int Row;
};

TEST_F(GameOptionsTest, BarSkipsTheDimmedRows) {
    // Eight Downs trace the whole path without a demo mode: 10, 11, 13, 14, 15, 16, 17, 18. Row 12
    // is left out because there are no saved games, and 19 and 20 because no demo mode is set.
    const MoveCase cases[] = {
        {"Down twice", false, {Down, Down}, 11},
        {"Down skips Load Saved Game", false, {Down, Down, Down}, 13},
        {"Up from 13 skips Load Saved Game", false, {Down, Down, Down, Up}, 11},
        {"Up from 9 skips the demo rows", false, {Up}, 18},
        {"Down from 18 wraps to 9", false, {Up, Down}, 9},
        {"down the whole screen", false, {Down, Down, Down, Down, Down, Down, Down, Down}, 18},
        {"record mode: Down to 19", true, {Down}, 19},
        {"record mode: Down to 20", true, {Down, Down}, 20},
        {"record mode: Down from 20 wraps", true, {Down, Down, Down}, 9},
        {"record mode: Up from 9 to 20", true, {Down, Down, Down, Up}, 20},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.Label);
        SetTextMode(false);
        // The picker keys must be queued ahead of the case's own. Each run starts again without a
        // demo mode, so the same keys work in every record case.
        if (c.RecordMode) ChooseRecordMode();
        Keys(c.Keys);
        Open(2);
        EXPECT_EQ(BarRow(), c.Row);
        bool dimmed = !c.RecordMode;
        EXPECT_EQ(ScreenAttr(16, 19), Attr(dimmed ? 11 : 15, 3));
        EXPECT_EQ(ScreenAttr(16, 20), Attr(dimmed ? 11 : 15, 3));
        EXPECT_EQ(Value(18, "Record  "), c.RecordMode ? "Record  " : "<NONE>  ");
    }
}

// Saved games kept aside for the WAD (and only for it) open the Load Saved Game row, whose
// screen offers them back.
TEST_F(GameOptionsTest, KeptSavedGamesOfTheWadOpenTheSavedGameRow) {
    struct Case {
        const char* Folder;
        int Row;
    };
    // Both cases open slot 2, NEWLEVEL. Three Downs stop on row 12 if it is open and on 13 if it
    // is skipped, so the folder named after the other WAD must give 13.
    const Case cases[] = {{"newlevel.kpt", 12}, {"empty.kpt", 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Folder);
        // Both folders go first; otherwise newlevel.kpt from the first case would still open the
        // row in the second.
        fs::remove_all(Host("tw.dat/newlevel.kpt"));
        fs::remove_all(Host("tw.dat/empty.kpt"));
        WriteHostFile(Host(std::string("tw.dat/") + c.Folder + "/doomsav2.d01"), "kept");
        Keys({Down, Down, Down});
        Open(2);
        EXPECT_EQ(BarRow(), c.Row);
        EXPECT_EQ(ScreenAttr(16, 12), Attr(c.Row == 12 ? 15 : 11, 3));
    }
}

TEST_F(GameOptionsTest, DemoModeNoneDimsTheDemoRowsAgainAndClearsTheName) {
    // The name can be typed only while a demo mode is set, as row 19 is skipped without one. So
    // the test sets Record, enters REC1, then returns to row 18 and takes <NONE>, one Up from
    // Record in the picker. No such demo file exists, so no warning interrupts the script.
    ChooseRecordMode();
    Keys({Down}); // row 19
    ScriptKey(13);
    ScriptText("rec1\r");
    Keys({Up}); // row 18
    ScriptKey(13);
    Keys({Up});
    ScriptKey(13); // <NONE>
    Open(2);
    EXPECT_EQ(DemoMode, 0);
    EXPECT_EQ(DemoFileName, "");
    EXPECT_EQ(ScreenAttr(16, 19), Attr(11, 3));
    EXPECT_EQ(Value(19, "<NONE>  "), "<NONE>  ");
}

// --- The edit boxes --------------------------------------------------------------------------

struct EntryCase {
    std::string Typed; // keys typed into the field; "\x1b" aborts
    int Expected;
};

TEST_F(GameOptionsTest, TurboScaleEntries) {
    // 100 is the default and is stored as 0, as are an empty entry, a negative one and anything
    // above 250. The X in "99X" does not spoil the 99, and Esc leaves the old 42.
    const EntryCase cases[] = {{"100\r", 0},  {"250\r", 250}, {"251\r", 0}, {"\r", 0},   {"7\r", 7},
                               {"99X\r", 99}, {"1000\r", 0},  {"-5\r", 0},  {"\x1b", 42}};
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Neither 0 nor any of the typed numbers, so an aborted entry can be told from one that
        // was reset or stored.
        Config.Turbo = 42;
        SetTextMode(false);
        // The first Up wraps from 9 to 18, the second goes to 17.
        Keys({Up, Up}); // row 17
        ScriptKey(13);
        ScriptText(c.Typed);
        if (c.Typed == "\x1b") ScriptPause(1);
        Open(2);
        EXPECT_EQ(Config.Turbo, c.Expected);
        std::string number = std::to_string(c.Expected);
        // Both forms fill 14 columns. For 7 the text is two blanks, "7%" and ten blanks, which
        // also covers the old "(Default)".
        std::string shown = c.Expected == 0
                                ? "100% (Default)"
                                : std::string(3 - number.size(), ' ') + number + "%          ";
        EXPECT_EQ(Value(17, shown), shown);
    }
}

TEST_F(GameOptionsTest, DemoBufferEntries) {
    // 129 is the lowest number here that is kept; 128, 50, an empty entry and a negative one are
    // stored as 0. The field has four columns, so the fifth digit of 10000 is lost and 1000 is
    // stored.
    const EntryCase cases[] = {{"128\r", 0}, {"129\r", 129}, {"9999\r", 9999}, {"10000\r", 1000},
                               {"\r", 0},    {"50\r", 0},    {"-200\r", 0},    {"\x1b", 500}};
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        Config.MaxDemo = 500;
        SetTextMode(false);
        ChooseRecordMode();
        Keys({Down, Down}); // row 20
        ScriptKey(13);
        ScriptText(c.Typed);
        if (c.Typed == "\x1b") ScriptPause(1);
        Open(2);
        EXPECT_EQ(Config.MaxDemo, c.Expected);
    }
}

TEST_F(GameOptionsTest, EditBoxesShowTheirOldValuesAndFields) {
    struct BoxCase {
        const char* Title;
        // Queues the keys that bring the bar to the row; the loop adds the Enter that opens the
        // box.
        std::function<void()> Reach;
        int Left, Right;
        std::string OldLine, NewLine;
        // First and last column of the input field: three columns for the turbo scale, eight for
        // the file name, four for the buffer.
        int FieldFrom, FieldTo;
    };
    const BoxCase cases[] = {
        {"Turbo Scale",
         [] {
             Keys({Up, Up});
         },
         25, 55, "  Old Turbo Scale:  100%", "  New Turbo Scale:     %", 48, 50},
        {"DEMO FileName",
         [] {
             ChooseRecordMode();
             Keys({Down});
         },
         15, 65, "  Old DEMO FileName:  <NONE>  ", "  New DEMO FileName:          ", 47, 54},
        {"DEMO Buffer",
         [] {
             ChooseRecordMode();
             Keys({Down, Down});
         },
         25, 55, "  Old DEMO Buffer:   500k", "  New DEMO Buffer:      k", 48, 51},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.Title);
        Config.MaxDemo = 500;
        SetTextMode(false);
        c.Reach();
        ScriptKey(13);
        // The script ends while the box waits for input, so the box is still on the screen for the
        // checks.
        Open(2);
        EXPECT_EQ(ScreenChar(c.Left, 10), 0xC9);
        EXPECT_EQ(ScreenChar(c.Right, 15), 0xBC);
        EXPECT_EQ(ScreenAttr(c.Left, 10), Attr(13, 5));
        EXPECT_TRUE(Shows(10, std::string("[ ") + c.Title + " ]"));
        EXPECT_TRUE(Shows(15, "[ <ESC> Abort ]"));
        int oldColumn = (81 - static_cast<int>(c.OldLine.size())) / 2;
        EXPECT_EQ(Cells(oldColumn, 12, static_cast<int>(c.OldLine.size())), c.OldLine);
        // Skips the two leading blanks to reach the label; the line's last cell belongs to the old
        // value, which has its own colour.
        EXPECT_EQ(ScreenAttr(oldColumn + 2, 12), Attr(15, 5));
        EXPECT_EQ(ScreenAttr(oldColumn + static_cast<int>(c.OldLine.size()) - 1, 12), Attr(0, 5));
        int newColumn = (81 - static_cast<int>(c.NewLine.size())) / 2;
        EXPECT_EQ(Cells(newColumn, 13, static_cast<int>(c.NewLine.size())), c.NewLine);
        // Checking both ends and the cell on either side pins the field to its exact width.
        EXPECT_EQ(ScreenAttr(c.FieldFrom - 1, 13), Attr(15, 5)); // the blank after the colon
        EXPECT_EQ(ScreenAttr(c.FieldFrom, 13), 0x70);
        EXPECT_EQ(ScreenAttr(c.FieldTo, 13), 0x70);
        EXPECT_NE(ScreenAttr(c.FieldTo + 1, 13), 0x70);
    }
}

TEST_F(GameOptionsTest, DemoFileNameChecksOnlyWarn) {
    struct DemoCase {
        const char* Label;
        bool Playback;
        bool FileThere;
        const char* Warning; // "" for none
    };
    const DemoCase cases[] = {
        {"record over an existing demo", false, true, "MYDEMO.LMP Already Exists"},
        {"record a new demo", false, false, ""},
        {"play back a missing demo", true, false, "MYDEMO.LMP Not Found"},
        {"play back an existing demo", true, true, ""},
    };
    for (const DemoCase& c : cases) {
        SCOPED_TRACE(c.Label);
        // A demo file written for an earlier case would change whether this one warns.
        DeleteFile("MYDEMO.LMP");
        if (c.FileThere) WriteHostFile(Host("mydemo.lmp"), "demo");
        // Kept as a function because a warning case plays it twice: once to stop at the status
        // box, once more with a key that closes it. From <NONE> the picker needs one Down for
        // Record and two for playback.
        auto script = [&c] {
            Keys({Up});
            ScriptKey(13);
            Keys(c.Playback ? std::vector<uint8_t>{Down, Down} : std::vector<uint8_t>{Down});
            ScriptKey(13);
            Keys({Down}); // row 19
            ScriptKey(13);
            ScriptText("mydemo\r");
        };
        SetTextMode(false);
        script();
        Open(2);
        bool warned = c.Warning[0] != '\0';
        // In the first run the script ends at the open box, which allows its text to be read. The
        // second run clears the screen and closes the box with X, so the checks below see the
        // options with the name accepted despite the warning.
        if (warned) {
            EXPECT_TRUE(Shows(11, "[ Status ]"));
            EXPECT_TRUE(Shows(13, c.Warning));
            SetTextMode(false);
            script();
            ScriptKey('X');
            Open(2);
        } else {
            EXPECT_FALSE(Shows(11, "[ Status ]"));
        }
        EXPECT_EQ(DemoFileName, "MYDEMO");
        EXPECT_EQ(Value(19, "MYDEMO  "), "MYDEMO  ");
        EXPECT_EQ(BarRow(), 19);
    }
}

// --- Opening cases ---------------------------------------------------------------------------

TEST_F(GameOptionsTest, MissingWadIsReportedAndNothingOpens) {
    WadTable[3].FileName.Set("GONE");
    SetTextMode(false);
    Open(3);
    EXPECT_TRUE(Shows(13, "GONE.WAD Not Found"));
    EXPECT_FALSE(Shows(5, "Game Options"));

    SetTextMode(false);
    // The second run closes the box and expects GameOptions() to return by itself. Every row must
    // then look as before, and no saved screen may be left over.
    std::vector<std::string> before;
    for (int row = 1; row <= 25; row++) before.push_back(ScreenRowText(row));
    int savedScreens = SavedScreenCount();
    // Any value other than 6 serves here: it shows that the slot is reset even when the WAD is
    // missing and no options appear.
    LoadGameSlot = 2;
    ScriptKey('X');
    GameOptions(3, false);
    for (int row = 1; row <= 25; row++) EXPECT_EQ(ScreenRowText(row), before[row - 1]);
    EXPECT_EQ(SavedScreenCount(), savedScreens);
    EXPECT_EQ(LoadGameSlot, 6);
}

TEST_F(GameOptionsTest, WadWithoutLevelsSaysSoOnceOverTheScreen) {
    for (int mode = 1; mode <= 2; mode++) {
        SCOPED_TRACE(mode);
        UseMode(mode);
        if (mode == 2) {
            ASSERT_EQ(DosMakeDir("TW2.DAT"), DosOk);
        }
        SetTextMode(false);
        Open(3);
        EXPECT_TRUE(Shows(5, "[ Game Options ]"));
        EXPECT_TRUE(
            Shows(13, mode == 1 ? "No Episode/Mission Replacements" : "No Level Replacements"));
        SetTextMode(false);
        // X closes the warning and the script then ends in the options themselves, so a second
        // warning would still be visible.
        ScriptKey('X');
        Open(3);
        EXPECT_FALSE(Shows(11, "[ Status ]"));
        EXPECT_EQ(Value(11, "<NONE>                      "), "<NONE>                      ");
        EXPECT_EQ(Cells(16, 11, 13), mode == 1 ? "Warp To Episo" : "Warp To Level");
    }
}

TEST_F(GameOptionsTest, PickingAStartLevelReplacesTheWholeWarpText) {
    // A WAD without levels: "<NONE>" becomes E3M5 after the warning, with no trace left.
    ScriptKey('X');
    // The X queued above closes the warning about missing levels. These keys go to row 11, open
    // the picker and take the entry one Up from its start, E3M5. The last X answers the warning
    // about that choice.
    Keys({Down, Down});
    ScriptKey(13);
    Keys({Up});
    ScriptKey(13);
    ScriptKey('X');
    Open(3);
    EXPECT_EQ(WarpEpisode, 3);
    EXPECT_EQ(WarpMission, 5);
    // Compared over the full 28 columns: "E3M5" is shorter than "<NONE>", so drawing it without
    // clearing would leave "E3M5E>".
    EXPECT_EQ(Value(11, "E3M5                        "), "E3M5                        ");
    EXPECT_EQ(LoadGameSlot, 6);
}

TEST_F(GameOptionsTest, MainWadShowsTheMapNameBesideTheLevel) {
    UseMode(2);
    ASSERT_EQ(DosMakeDir("TW2.DAT"), DosOk);
    WriteHostFile(Host("doom2.wad"), BuildWad(NamedLumps({"MAP01"})));
    Keys({Down, Down});
    ScriptKey(13);
    Keys({Up}); // map 28, a level of the game's own WAD: no warning
    ScriptKey(13);
    Open(1);
    // In mode 2 the map number is held in WarpEpisode.
    EXPECT_EQ(WarpEpisode, 28);
    std::string shown = "L28 (The Spirit World)      ";
    EXPECT_EQ(Value(11, shown), shown);
    EXPECT_EQ(Cells(16, 11, 13), "Warp To Level");
}

TEST_F(GameOptionsTest, AltIShowsTheWadInformation) {
    Keys({23});
    Open(2);
    EXPECT_TRUE(Shows(3, "[ WAD Information ]"));
}

TEST_F(GameOptionsTest, F10LaunchesTheGame) {
    Keys({68});
    // A try block instead of EXPECT_THROW, because the exit status is checked too. A plain return
    // from GameOptions() counts as a failure.
    try {
        GameOptions(2, false);
        ADD_FAILURE() << "F10 returned";
    } catch (const ProgramExited& e) {
        EXPECT_EQ(e.Status, 255);
    }
    EXPECT_TRUE(FileExists("TW.DAT\\RESPONSE.TW"));
}

TEST_F(GameOptionsTest, LaunchAtOnceShowsNoOptionsAndDropsTheDemoValues) {
    // Values from before the call, which the launch must not carry over into the game.
    DemoMode = 2;
    DemoFileName = "SYNCED";
    try {
        GameOptions(2, true);
        ADD_FAILURE() << "the launch returned";
    } catch (const ProgramExited& e) {
        EXPECT_EQ(e.Status, 255);
    }
    EXPECT_EQ(DemoMode, 0);
    EXPECT_EQ(DemoFileName, "");
    EXPECT_EQ(ScriptRemaining(), 0);
    for (int row = 1; row <= 25; row++) EXPECT_FALSE(Shows(row, "Game Options")) << row;
    EXPECT_TRUE(FileExists("TW.DAT\\RESPONSE.TW"));
}

// --- The main list's Enter and Alt-U ---------------------------------------------------------

TEST_F(GameOptionsTest, MainListEnterOpensTheOptionsAndAltUTheOldLevelPicker) {
    MainLoopState s;
    s.Cursor.CursorIndex = 2;
    // The options opened by Enter wait for a key, and as none is scripted the exception passes out
    // through DispatchMainKey().
    EXPECT_THROW(DispatchMainKey(s, KeyCode{false, 13}), KeyScriptEnded);
    EXPECT_TRUE(Shows(7, "NEWLEVEL.WAD (1,234k)"));

    SetTextMode(false);
    // Esc leaves the options, so this time the call returns and asks for the main list to be drawn
    // again.
    ScriptKey(27);
    ScriptPause(1);
    DispatchMainKey(s, KeyCode{false, 13});
    EXPECT_TRUE(s.Redraw);

    SetTextMode(false);
    EXPECT_THROW(DispatchMainKey(s, KeyCode{true, 22}), KeyScriptEnded);
    EXPECT_TRUE(Shows(9, "[ Old Episode/Mission ]"));

    // On slot 1 Alt-U does nothing.
    SetTextMode(false);
    s.Cursor.CursorIndex = 1;
    // The earlier Enter set this flag, so it must be cleared to show that Alt-U on slot 1 leaves
    // it alone.
    s.Redraw = false;
    DispatchMainKey(s, KeyCode{true, 22});
    EXPECT_FALSE(s.Redraw);
    EXPECT_FALSE(Shows(9, "Episode/Mission"));
}

// --- Saved games and the clean-up on Esc (archives made with Info-ZIP) -----------------------

class GameOptionsArchiveTest : public ArchiveTest {
  protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // A skip in the base SetUp() only returns from that function, so without this check the
        // lines below would still run.
        if (IsSkipped()) return;
        Config.AutoLoadSG = 0;
        AddWad(2, "NEWLEVEL", "");
        WadTable[2].Size = 10;
        MakeZip("wads/newlevel.zip", {{"NEWLEVEL.WAD", LevelWad("E2M4")}});
        // One saved game in slot 0: its description, then episode 3, mission 6.
        std::string save(43, '\0');
        save.replace(0, 7, "MY SAVE");
        save[41] = 3;
        save[42] = 6;
        MakeZip("tw.dat/newlevel.sav", {{"DOOMSAV0.DSG", save}});
    }
    void TearDown() override {
        SetUpMode(1);
        ArchiveTest::TearDown();
    }
};

TEST_F(GameOptionsArchiveTest, EscCleansUpByCleanType) {
    struct CleanCase {
        uint8_t CleanType;
        bool WadStays, SavesStay;
    };
    // Type 0 removes the unpacked WAD and the saved game, 1 and 2 remove the saved game alone, and
    // 3 leaves both.
    const CleanCase cases[] = {
        {0, false, false}, {1, true, false}, {2, true, false}, {3, true, true}};
    for (const CleanCase& c : cases) {
        SCOPED_TRACE(int(c.CleanType));
        // The WAD stays after types 1 and 2; deleting it makes each case start from the archive
        // again.
        DeleteFile("NEWLEVEL.WAD");
        DeleteFile("TW.DAT\\TWDEL.TW");
        Config.CleanType = c.CleanType;
        ScriptKey(27);
        ScriptPause(1);
        GameOptions(2, false);
        EXPECT_EQ(FileExists("NEWLEVEL.WAD"), c.WadStays);
        EXPECT_EQ(FileExists("DOOMSAV0.DSG"), c.SavesStay);
        EXPECT_EQ(LoadGameSlot, 6);
    }
}

TEST_F(GameOptionsArchiveTest, RestoredSavedGameBrightensItsRowAndExcludesAWarp) {
    // With this on, the saved game is chosen on opening and brings its level into the warp row.
    Config.AutoLoadSG = 1;
    Keys({Down, Down, Down}); // 10, 11, 12: the saved game row is not skipped now
    Open(2);
    EXPECT_EQ(BarRow(), 12);
    EXPECT_EQ(ScreenAttr(16, 12), Attr(15, 3));
    EXPECT_EQ(LoadGameSlot, 0);
    std::string line = "MY SAVE                ";
    EXPECT_EQ(Value(12, line), line);
    EXPECT_EQ(Value(11, "E3M6 "), "E3M6 "); // the warp of the saved game

    // The same level again keeps the saved game; another level drops it.
    SetTextMode(false);
    // Two Downs reach row 11. The picker opens on E3M6, so a second Enter takes the same level.
    // The WAD replaces only E2M4, so X is needed to answer the warning.
    Keys({Down, Down});
    ScriptKey(13);
    ScriptKey(13);
    ScriptKey('X');
    Open(2);
    EXPECT_EQ(LoadGameSlot, 0);
    SetTextMode(false);
    Keys({Down, Down});
    ScriptKey(13);
    // One step Right moves from E3M6 to E3M7. Each Open() restores the saved game first, so slot 6
    // at the end comes from this choice.
    Keys({Right});
    ScriptKey(13);
    ScriptKey('X');
    Open(2);
    EXPECT_EQ(LoadGameSlot, 6);
    EXPECT_EQ(Value(12, "<NONE>                 "), "<NONE>                 ");
    EXPECT_EQ(Value(11, "E3M7 "), "E3M7 ");
}

TEST_F(GameOptionsArchiveTest, DeletingTheLastSavedGameDimsItsRowAndMovesTheBarOn) {
    // Row 12, the Saved Games screen, Del on slot 0 answered Y: no saved game is left.
    Keys({Down, Down, Down});
    ScriptKey(13);
    ScriptExtended(83);
    ScriptKey('Y');
    Open(2);
    EXPECT_FALSE(FileExists("DOOMSAV0.DSG"));
    // The archive must go along with the loose file, or the deleted game could be unpacked again
    // the next time.
    EXPECT_FALSE(FileExists("TW.DAT\\NEWLEVEL.SAV"));
    // Row 12 is dimmed now, so the bar cannot stay there and moves to the next open row.
    EXPECT_EQ(BarRow(), 13);
    EXPECT_EQ(ScreenAttr(16, 12), Attr(11, 3));
    EXPECT_EQ(ScreenAttr(46, 12), Attr(0, 3)); // the bar is gone from row 12
    EXPECT_EQ(LoadGameSlot, 6);
}

} // namespace
