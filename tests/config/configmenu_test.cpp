// The Configuration menu and its three settings screens, checked on screen and through keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/configmenu.h"
#include "config/configpaths.h"
#include "core/configfile.h"
#include "core/configrecord.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "mainscreen/mainkeys.h"
#include "platform/dosentries.h"
#include "platform/dospath.h"
#include "platform/headless.h"
#include "startup/startup.h"
#include "support/recordfixture.h"
#include "support/screencells.h"
#include "support/testenv.h"
#include "ui/textwindow.h"
#include "util/files.h"

namespace {

// Drives the Configuration menu and its General, Programs/Paths and Additional Parameters screens
// with scripted keys, then checks the text screen and Config. A test queues its keys before it
// calls a screen function. If the script contains the closing Esc the call returns normally; if it
// runs dry, KeyScriptEnded is thrown and the last picture stays up for inspection. Config,
// WadTable, the screen and the key script are global, so SetUp and the loops put back what a case
// depends on before its keys are queued.
constexpr uint8_t Up = 72;
constexpr uint8_t Down = 80;

// Columns count from 1 and both ends are included: x1 = 50 and x2 = 68 give 19 characters from
// string offset 49.
std::string Cols(int y, int x1, int x2) {
    return ScreenRowText(y).substr(x1 - 1, x2 - x1 + 1);
}

// Queues the moves only; nothing is drawn until a screen function reads the keys. The bar starts
// on the first row, so n is also the zero-based number of the row that is reached.
void Downs(int n) {
    for (int i = 0; i < n; i++) ScriptExtended(Down);
}

// Types text into an edit box and accepts it.
void Type(const std::string& text) {
    // Key 13 is Enter. Tests that abandon an edit call ScriptText themselves and send 27, Esc,
    // instead.
    ScriptText(text);
    ScriptKey(13);
}

// Column where a centred line of visible length n starts.
int CentreColumn(int n) {
    // For 80 columns. "General" has 7 characters and starts at 74 / 2 = 37. With an even length
    // the division rounds down, so "Programs/Paths" with 14 starts at 67 / 2 = 33, one column left
    // of the exact middle.
    return (81 - n) / 2;
}

class ConfigMenuTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        // Closing the menu writes TW.DAT\TW.CFG, so its directory is made first.
        DosMakeDir("TW.DAT");
        SetUpMode(1);
        // The defaults go in first and the fixed values after them, so that the latter hold. A
        // test that calls SetConfigDefaults again has to set the values it relies on once more.
        SetConfigDefaults();
        Config.WADPath = "C:\\";
        Config.INOUTPath = "C:\\";
        Config.SortFields = "GF ";
        // BottomRow is one less than the number of rows, 24 for a 25-line screen.
        BottomRow = 24;
        // Even an empty script is a script: the first key that is asked for throws instead of
        // waiting for a keyboard.
        SetKeyScript({});
    }
    // Runs f until the key script is used up and leaves its screen showing.
    static void RunUntilKeysEnd(const std::function<void()>& f) {
        // f has to stop by the exception. A script that contains one Esc too many lets f return
        // normally, and the check fails here.
        EXPECT_THROW(f(), KeyScriptEnded);
    }
    // Checks one settings row: white label, light magenta dots up to the value column - 2,
    // the value in black on magenta (on the bar when selected).
    static void ExpectRow(int row, int labelColumn, int valueColumn, const std::string& label,
                          const std::string& value, bool selected) {
        // The label names the row in a failure message, as one call makes many checks for one of
        // up to nineteen rows.
        SCOPED_TRACE(label);
        EXPECT_EQ(Cols(row, labelColumn, labelColumn + int(label.size()) - 1), label);
        EXPECT_EQ(ScreenAttr(labelColumn, row), Attr(15, 5));
        int dotsFrom = labelColumn + int(label.size());
        // Label and dots together fill 33 columns: "Mouse" has 5 characters and is followed by 28
        // dots. A label longer than 33 would make the unsigned subtraction wrap round.
        EXPECT_EQ(Cols(row, dotsFrom, labelColumn + 32), std::string(33 - label.size(), '.'));
        EXPECT_EQ(ScreenAttr(labelColumn + 32, row), Attr(13, 5));
        // One blank parts the dots from the value. With labels at column 16 the dots end at 48,
        // the blank is at 49 and the value starts at 50.
        EXPECT_EQ(ScreenChar(labelColumn + 33, row), ' ');
        EXPECT_EQ(Cols(row, valueColumn, valueColumn + int(value.size()) - 1), value);
        // 0x70 is black on light grey, the colour of the bar. Only the first column of the value
        // is looked at; the tests check the ends of the bar themselves.
        EXPECT_EQ(ScreenAttr(valueColumn, row), selected ? 0x70 : Attr(0, 5));
    }
};

// ---------------------------------------------------------------------------------------------
// The menu itself

TEST_F(ConfigMenuTest, MenuShowsItsFrameChoicesAndBarOnTheFirstRow) {
    // Without any key the menu draws itself and stops at its first key read, so this is the
    // picture a user sees on opening it.
    RunUntilKeysEnd(ConfigurationMenu);
    // 0xC9 and 0xBC are the upper left and lower right corners of a double frame in code page 437.
    // Two opposite corners settle both place and size: columns 20 to 59, rows 10 to 16.
    EXPECT_EQ(ScreenChar(20, 10), 0xC9);
    EXPECT_EQ(ScreenChar(59, 16), 0xBC);
    EXPECT_EQ(ScreenAttr(20, 10), Attr(13, 5));
    EXPECT_NE(ScreenRowText(10).find("[ Configuration ]"), std::string::npos);
    EXPECT_NE(ScreenRowText(16).find("[ <ENTER> Select, <ESC> Quit ]"), std::string::npos);
    const std::string choices[3] = {"General", "Programs/Paths", "Additional Parameters"};
    for (int i = 0; i < 3; i++) {
        int row = 12 + i;
        int column = CentreColumn(int(choices[i].size()));
        EXPECT_EQ(Cols(row, column, column + int(choices[i].size()) - 1), choices[i]);
        uint8_t text = i == 0 ? 0x70 : Attr(0, 5);
        EXPECT_EQ(ScreenAttr(column, row), text) << row;
        // The longest choice, "Additional Parameters" with 21 characters, covers columns 30 to 50.
        // Columns 27 and 53 are outside it, so they show the bar itself and not the colour of a
        // text.
        EXPECT_EQ(ScreenAttr(27, row), i == 0 ? 0x70 : Attr(13, 5)) << row;
        EXPECT_EQ(ScreenAttr(53, row), i == 0 ? 0x70 : Attr(13, 5)) << row;
    }
}

TEST_F(ConfigMenuTest, BarStaysOnTheRowWhoseScreenWasOpened) {
    // One Down moves the bar from row 12 to row 13. After the Esc the script is used up, so the
    // menu stops with its bar wherever it came back to.
    Downs(1);
    ScriptKey(13); // Programs/Paths
    ScriptKey(27); // back to the menu
    RunUntilKeysEnd(ConfigurationMenu);
    EXPECT_EQ(ScreenAttr(27, 13), 0x70);
    // The first row must have its own colours again; a menu that started afresh would show the bar
    // here.
    EXPECT_EQ(ScreenAttr(27, 12), Attr(13, 5));
    EXPECT_NE(ScreenRowText(10).find("[ Configuration ]"), std::string::npos);
}

TEST_F(ConfigMenuTest, EachChoiceOpensItsScreen) {
    struct Case {
        int Downs;
        std::string Title;
        int TitleRow;
    } cases[] = {{0, "General", 3}, {1, "Programs/Paths", 6}, {2, "Additional Parameters", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        // The previous pass ended by an exception and left its windows on the screen. A new screen
        // keeps an old title from satisfying the check.
        SetTextMode(false);
        SetKeyScript({});
        Downs(c.Downs);
        ScriptKey(' '); // Space opens too
        RunUntilKeysEnd(ConfigurationMenu);
        EXPECT_NE(ScreenRowText(c.TitleRow).find("[ " + c.Title + " ]"), std::string::npos)
            << ScreenRowText(c.TitleRow);
    }
}

TEST_F(ConfigMenuTest, ClosingTheMenuWritesTheConfigurationFile) {
    // Taken before the call and compared after it: every window that saved the screen beneath it
    // must have given that copy back by the time the menu returns.
    int screens = SavedScreenCount();
    ScriptKey(13); // General
    ScriptKey(13); // New WAD Group
    Type("77");
    ScriptKey(27);
    // The bar still stands on General, the screen just closed, so two moves reach the third
    // choice.
    Downs(2);
    ScriptKey(13); // Additional Parameters
    ScriptKey(13); // DOOM Parameters
    Type("-nomonsters");
    ScriptKey(27);
    ScriptKey(27); // leave the menu
    ConfigurationMenu();
    EXPECT_EQ(SavedScreenCount(), screens);
    ASSERT_TRUE(FileExists("TW.DAT\\TW.CFG"));
    // The defaults wipe the new values from memory. What is compared below can then only have come
    // out of the file.
    SetConfigDefaults();
    ReadConfig();
    EXPECT_EQ(Config.NewGroup, 77);
    // Typed in small letters and stored in capitals, as the edit box turns the keys to upper case.
    EXPECT_EQ(Config.DoomParam, "-NOMONSTERS");
}

TEST_F(ConfigMenuTest, LeavingAtOnceStillWritesTheFileAndRestoresTheScreen) {
    GotoXY(1, 12);
    WriteText("UNDER THE MENU");
    // The only key is the Esc that closes the menu, so no setting has been touched when the file
    // is written.
    ScriptKey(27);
    ConfigurationMenu();
    EXPECT_TRUE(FileExists("TW.DAT\\TW.CFG"));
    EXPECT_EQ(Cols(12, 1, 14), "UNDER THE MENU");
}

// ---------------------------------------------------------------------------------------------
// Re-sorting and the screen-mode message when the menu closes

class ConfigSortTest : public ConfigMenuTest {
  protected:
    void SetUp() override {
        ConfigMenuTest::SetUp();
        // One character for each of the three sort fields, with a blank for none: here file name
        // only. SortOrder 0 is ascending and 1 descending.
        Config.SortFields = "F  ";
        Config.SortOrder = 0;
        // Out of order on purpose, so that a sort can be seen: CCC AAA BBB stays only if none took
        // place.
        WadTable[2] = MakeWadRecord("CCC");
        WadTable[3] = MakeWadRecord("AAA");
        WadTable[4] = MakeWadRecord("BBB");
    }
    // Joins the names in table order, each followed by a blank. The list starts at index 2 and
    // CountWads() gives the last index in use, so three WADs are read from 2, 3 and 4.
    static std::string Order() {
        std::string names;
        for (int i = 2; i <= CountWads(); i++) names += WadTable[i].FileName.Get() + " ";
        return names;
    }
};

TEST_F(ConfigSortTest, TheListIsSortedAgainOnlyWhenTheSortSettingsChanged) {
    struct Case {
        const char* Name;
        std::function<void()> Keys;
        std::string Order;
    } cases[] = {
        {"nothing changed", [] {}, "CCC AAA BBB "},
        {"settings other than sorting changed",
         [] {
             ScriptKey(13);
             Downs(5); // Sticky Cursor
             ScriptKey(13);
             // The picker opens on the present value, ON, and OFF is the row above it.
             ScriptExtended(Up);
             ScriptKey(13);
             ScriptKey(27);
         },
         "CCC AAA BBB "},
        {"the same sort order chosen again",
         [] {
             ScriptKey(13);
             Downs(4);
             ScriptKey(13);
             // The bar already stands on the present value. Choosing it again counts as no change,
             // so the table keeps its unsorted order: the settings are compared, not the visits to
             // the picker.
             ScriptKey(13); // Ascending again
             ScriptKey(27);
         },
         "CCC AAA BBB "},
        {"only the sort order changed",
         [] {
             ScriptKey(13);
             Downs(4);
             ScriptKey(13);
             // A descending sort gives CCC BBB AAA, which differs both from the starting order and
             // from an ascending sort.
             ScriptExtended(Down); // Descending
             ScriptKey(13);
             ScriptKey(27);
         },
         "CCC BBB AAA "},
        {"the first sort field changed",
         [] {
             // Overrides the starting value that the loop has just set. The menu is not running
             // yet, so this is the value it finds on opening and compares with at the end.
             Config.SortFields = "G  "; // every WAD is in group 1
             ScriptKey(13);
             Downs(1);
             ScriptKey(13);
             // The picker lists FileName, Description and Group in this order, so two steps up
             // from Group reach FileName.
             ScriptExtended(Up); // Description
             ScriptExtended(Up); // FileName
             ScriptKey(13);
             ScriptKey(27);
         },
         "AAA BBB CCC "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // An earlier case may have sorted the table or changed the sort settings, so both are put
        // back before the next one.
        WadTable[2] = MakeWadRecord("CCC");
        WadTable[3] = MakeWadRecord("AAA");
        WadTable[4] = MakeWadRecord("BBB");
        Config.SortFields = "F  ";
        Config.SortOrder = 0;
        SetKeyScript({});
        c.Keys(); // scripts the keys and may set the starting sort fields
        // The key lists stop once the General screen is closed or do nothing at all; this Esc
        // closes the menu, which is when the table is sorted.
        ScriptKey(27);
        ConfigurationMenu();
        // A key left over would mean that the screens took another path than the case intends. A
        // key too few would already have thrown.
        EXPECT_EQ(ScriptRemaining(), 0);
        EXPECT_EQ(Order(), c.Order);
    }
}

TEST_F(ConfigSortTest, ScreenModeChangeShowsTheMessageAfterTheFileIsWritten) {
    GotoXY(1, 20);
    WriteText("UNDER THE MENU");
    // Enter opens General, six moves reach Screen Mode, and Enter opens its picker. After the
    // choice one Esc closes General and the next one the menu, which leaves no key for the
    // message.
    ScriptKey(13);
    Downs(6); // Screen Mode
    ScriptKey(13);
    ScriptExtended(Down); // 50 Lines
    ScriptKey(13);
    ScriptKey(27);
    ScriptKey(27);
    RunUntilKeysEnd(ConfigurationMenu); // stops in the message's key wait
    EXPECT_NE(ScreenRowText(11).find("[ Status ]"), std::string::npos);
    std::string line1 = "Changes To Screen Mode Will Take Effect";
    std::string line2 = "The Next Time Tarnwick Is Ran.";
    // The lines are centred one by one: the first has 39 characters and starts at column 21, the
    // second has 30 and starts at 25.
    int c1 = CentreColumn(int(line1.size())), c2 = CentreColumn(int(line2.size()));
    EXPECT_EQ(Cols(13, c1, c1 + int(line1.size()) - 1), line1);
    EXPECT_EQ(Cols(14, c2, c2 + int(line2.size()) - 1), line2);
    EXPECT_EQ(ScreenAttr(c1, 13), Attr(15, 4));
    EXPECT_EQ(Screen.Rows, 25); // the mode changes at the next start only
    // The menu and the General screen are gone from under the message.
    EXPECT_EQ(ScreenRowText(3).find("General"), std::string::npos);
    EXPECT_EQ(Cols(20, 1, 14), "UNDER THE MENU");
    EXPECT_EQ(Config.VgaMode, 1);
    // The message is still waiting for its key at this point. Reading the new mode back over the
    // defaults therefore proves that the file was written before the message came up.
    SetConfigDefaults();
    ReadConfig();
    EXPECT_EQ(Config.VgaMode, 1);
}

TEST_F(ConfigSortTest, ScreenModeMessageGoesAwayWithAKey) {
    GotoXY(1, 13);
    WriteText("UNDER THE MENU");
    ScriptKey(13);
    Downs(6);
    ScriptKey(13);
    ScriptExtended(Down);
    ScriptKey(13);
    ScriptKey(27);
    ScriptKey(27);
    // Any key will do. With it the menu function returns normally, so it is called directly and
    // not through RunUntilKeysEnd.
    ScriptKey('X'); // the message's key
    ConfigurationMenu();
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(Cols(13, 1, 14), "UNDER THE MENU");
    EXPECT_EQ(ScreenRowText(11).find("Status"), std::string::npos);
}

TEST_F(ConfigSortTest, AltCOnTheMainListRunsTheMenuAndTheCursorFollowsTheWad) {
    // Sorted by file name: AAA BBB CCC; the cursor on AAA.
    WadTable[2] = MakeWadRecord("AAA");
    WadTable[3] = MakeWadRecord("BBB");
    WadTable[4] = MakeWadRecord("CCC");
    struct Case {
        uint8_t Sticky;
        // Expected index of the cursor. The descending sort moves AAA from index 2 to 4: a sticky
        // cursor goes along to 4, the other one stays at 2 and so ends up on CCC.
        uint16_t Index;
    } cases[] = {{1, 4}, {0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sticky);
        // The pass before left the table in descending order, so the ascending start is built
        // again.
        WadTable[2] = MakeWadRecord("AAA");
        WadTable[3] = MakeWadRecord("BBB");
        WadTable[4] = MakeWadRecord("CCC");
        Config.SortOrder = 0;
        Config.StickyCursor = c.Sticky;
        MainLoopState s;
        s.Cursor = {1, 5, 2};
        // Cleared beforehand, so that the true found afterwards must have been set by the key's
        // handler.
        s.Redraw = false;
        SetKeyScript({});
        ScriptKey(13);
        Downs(4);
        ScriptKey(13);
        ScriptExtended(Down); // Descending: CCC BBB AAA
        ScriptKey(13);
        ScriptKey(27);
        ScriptKey(27);
        // 46 is the extended code of Alt-C, and the flag marks the key as extended. The whole
        // visit to the menu, with all the keys above, happens inside this one call.
        DispatchMainKey(s, {true, 46});
        EXPECT_EQ(ScriptRemaining(), 0);
        EXPECT_EQ(WadTable[4].FileName.Get(), "AAA");
        EXPECT_EQ(s.Cursor.CursorIndex, c.Index);
        EXPECT_TRUE(s.Redraw);
        EXPECT_TRUE(FileExists("TW.DAT\\TW.CFG"));
    }
}

// ---------------------------------------------------------------------------------------------
// The General screen

struct RowText {
    int Row;
    std::string Label;
    // Contains the blanks that fill up the field, so remains of a longer text behind the value
    // would be noticed.
    std::string Value;
};

TEST_F(ConfigMenuTest, GeneralScreenShowsLabelsAndValues) {
    struct Case {
        const char* Name;
        // Runs after mode 1 and the defaults are set and before the screen is drawn, so a case
        // only has to name what differs.
        std::function<void()> Setup;
        std::vector<RowText> Rows;
    } cases[] = {
        {"DOOM defaults",
         [] {},
         {{5, "New WAD Group", "Group #  1"},
          {6, "1st Sort Field", "Group          "},
          {7, "2nd Sort Field", "FileName       "},
          {8, "3rd Sort Field", "<NONE>         "},
          {9, "Sort Order", "Ascending "},
          {10, "\"Sticky\" Cursor", "ON "},
          {11, "Screen Mode", "25 Lines"},
          {12, "Auto-Load Group #255", "ON "},
          {13, "Screen Blanker Time", "1 Minute       "},
          {14, "Dialing Prefix", "<NONE>    "},
          {15, "Clean-Up Mode", "When Exiting TW "},
          {16, "Auto-Select Last Saved Game", "OFF"},
          {17, "Date Format", "MM/DD/YY"},
          {18, "Date Separator", "/"},
          {19, "Time Format", "12 Hour"},
          {20, "Time Separator", ":"},
          {21, "Development Mode", "OFF"},
          {22, "Zip New WADs", "ON "},
          {23, "Mouse", "ON "}}},
        {"DOOM II, every other value",
         [] {
             // The mode decides how sort key 3 is named: Level here, Episode/Mission in the mode 1
             // case below.
             SetUpMode(2);
             Config.NewGroup = 42;
             // Three keys in one string: 3 is the level, D the description and 4 the path, shown
             // on rows 6, 7 and 8 in that order.
             Config.SortFields = "3D4";
             Config.SortOrder = 1;
             Config.StickyCursor = 0;
             Config.VgaMode = 1;
             Config.AutoLoad = 0;
             Config.ScreenBlank = 0;
             Config.DialPrefix = "9,";
             Config.CleanType = 0;
             Config.AutoLoadSG = 1;
             Config.DateFormat = 2;
             Config.DateSep = '-';
             Config.TimeFormat = 1;
             Config.TimeSep = '.';
             Config.DevParm = 1;
             Config.ZipNewWads = 0;
         },
         {{5, "New WAD Group", "Group # 42"},
          {6, "1st Sort Field", "Level          "},
          {7, "2nd Sort Field", "Description    "},
          {8, "3rd Sort Field", "Path           "},
          {9, "Sort Order", "Descending"},
          {10, "\"Sticky\" Cursor", "OFF"},
          {11, "Screen Mode", "50 Lines"},
          {12, "Auto-Load Group #255", "OFF"},
          {13, "Screen Blanker Time", "0 Minutes (Off)"},
          {14, "Dialing Prefix", "9,        "},
          {15, "Clean-Up Mode", "After Every Play"},
          {16, "Auto-Select Last Saved Game", "ON "},
          {17, "Date Format", "YY-MM-DD"},
          {18, "Date Separator", "-"},
          {19, "Time Format", "24 Hour"},
          {20, "Time Separator", "."},
          {21, "Development Mode", "ON "},
          {22, "Zip New WADs", "OFF"}}},
        {"DOOM mode episode name, DD/MM/YY and a long blanker time",
         [] {
             Config.NewGroup = 250;
             Config.SortFields = "31E";
             // Minutes are written in the plural except for 1, and 0 has "(Off)" added.
             Config.ScreenBlank = 250;
             Config.DateFormat = 1;
             Config.CleanType = 2;
             Config.DialPrefix = "1234567890";
         },
         {{5, "New WAD Group", "Group #250"},
          {6, "1st Sort Field", "Episode/Mission"},
          {7, "2nd Sort Field", "Tagged Flag    "},
          {8, "3rd Sort Field", "Elapsed Time   "},
          {13, "Screen Blanker Time", "250 Minutes       "},
          {14, "Dialing Prefix", "1234567890"},
          {15, "Clean-Up Mode", "<NONE>          "},
          {17, "Date Format", "DD/MM/YY"}}},
        {"values outside their choices from a hand-edited file",
         [] {
             // Only one character long, so there is no second sort field and its row shows <NONE>.
             // The unknown X is shown as it is, and so are the numbers below that match no choice,
             // such as 7 for the sort order.
             Config.SortFields = "X";
             Config.SortOrder = 7;
             Config.StickyCursor = 9;
             Config.CleanType = 5;
             Config.DateFormat = 3;
             Config.TimeFormat = 2;
         },
         {{6, "1st Sort Field", "X              "},
          {7, "2nd Sort Field", "<NONE>         "},
          {9, "Sort Order", "7         "},
          {10, "\"Sticky\" Cursor", "9  "},
          {15, "Clean-Up Mode", "5               "},
          {17, "Date Format", "3       "},
          {19, "Time Format", "2      "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A previous case may have switched to mode 2. Mode and defaults are set before Setup,
        // which would otherwise lose its values again.
        SetUpMode(1);
        SetConfigDefaults();
        c.Setup();
        SetTextMode(false);
        SetKeyScript({});
        RunUntilKeysEnd(GeneralScreen);
        EXPECT_EQ(ScreenChar(10, 3), 0xC9);
        EXPECT_EQ(ScreenChar(70, 24), 0xBC);
        EXPECT_EQ(ScreenAttr(10, 3), Attr(13, 5));
        EXPECT_NE(ScreenRowText(3).find("[ General ]"), std::string::npos);
        // 0x18 and 0x19 are the up and down arrows of code page 437.
        EXPECT_NE(ScreenRowText(24).find("[ <\x18\x19> Move, <ENTER> Change, <ESC> Quit ]"),
                  std::string::npos);
        // Without any key the bar is on row 5, so this is the one row expected in the bar's
        // colours. A case may leave rows out; those are not checked for it.
        for (const RowText& r : c.Rows) ExpectRow(r.Row, 16, 50, r.Label, r.Value, r.Row == 5);
        // The bar covers columns 49-68 of the first row only.
        EXPECT_EQ(ScreenAttr(49, 5), 0x70);
        EXPECT_EQ(ScreenAttr(68, 5), 0x70);
        // One column past the bar and one row below it, the colours of the screen must be
        // unchanged.
        EXPECT_EQ(ScreenAttr(69, 5), Attr(13, 5));
        EXPECT_EQ(ScreenAttr(49, 6), Attr(13, 5));
    }
}

TEST_F(ConfigMenuTest, GeneralScreenBarWrapsBetweenTheFirstAndLastRows) {
    ScriptExtended(Up);
    RunUntilKeysEnd(GeneralScreen);
    EXPECT_EQ(ScreenAttr(49, 23), 0x70);
    EXPECT_EQ(ScreenAttr(49, 5), Attr(0, 5)); // the bar is painted back black on magenta
    SetKeyScript({});
    // Up wraps from row 5 to row 23, the first Down wraps back to row 5 and the second goes on to
    // row 6. Ending on row 6 shows that the wrap downwards lands on the first row.
    ScriptExtended(Up);
    ScriptExtended(Down);
    ScriptExtended(Down);
    RunUntilKeysEnd(GeneralScreen);
    EXPECT_EQ(ScreenAttr(49, 6), 0x70);
    EXPECT_EQ(ScreenAttr(49, 23), Attr(0, 5));
}

// One change made on a settings screen: the rows moved down, the keys after Enter and the
// expected result.
struct ChangeCase {
    const char* Name;
    // Counted from the first row: 0 is the first setting, 8 the ninth.
    int Downs;
    // Only the keys for the row's own editor or picker. The loop sends the Enter that opens it and
    // the Esc that closes the screen afterwards.
    std::function<void()> Keys;
    // Looks at Config after the screen has returned, when an abandoned edit must have left the old
    // value in place.
    std::function<void()> Check;
};

TEST_F(ConfigMenuTest, GeneralScreenChangesEverySetting) {
    // The group field takes three digits, so "1234" is read as 123. The number is reduced before
    // its range is checked: 300 - 256 = 44 is accepted, while 251 and 255 stay above 250 and
    // become 1.
    std::vector<ChangeCase> cases = {
        // New WAD Group: modulo 256, with 0 and over 250 giving 1.
        {"group 7", 0, [] { Type("7"); }, [] { EXPECT_EQ(Config.NewGroup, 7); }},
        {"group 250", 0, [] { Type("250"); }, [] { EXPECT_EQ(Config.NewGroup, 250); }},
        {"group 0", 0, [] { Type("0"); }, [] { EXPECT_EQ(Config.NewGroup, 1); }},
        {"group 251", 0, [] { Type("251"); }, [] { EXPECT_EQ(Config.NewGroup, 1); }},
        {"group 255", 0, [] { Type("255"); }, [] { EXPECT_EQ(Config.NewGroup, 1); }},
        {"group empty", 0, [] { Type(""); }, [] { EXPECT_EQ(Config.NewGroup, 1); }},
        {"group 300", 0, [] { Type("300"); }, [] { EXPECT_EQ(Config.NewGroup, 44); }},
        {"group 4 digits cut", 0, [] { Type("1234"); }, [] { EXPECT_EQ(Config.NewGroup, 123); }},
        {"group aborted", 0,
         [] {
             // The Esc drops the typed 12, so the 9 set by the loop remains. An empty text that is
             // accepted is something else and gives 1.
             ScriptText("12");
             ScriptKey(27);
         },
         [] { EXPECT_EQ(Config.NewGroup, 9); }},
        // Sort fields, order and the ON/OFF and other pickers, one per row.
        {"1st sort field", 1,
         [] {
             // The picker opens on G, and the next entry down is R. Only the first character of
             // the string is replaced.
             ScriptExtended(Down);
             ScriptKey(13);
         },
         [] { EXPECT_EQ(Config.SortFields, "RF "); }},
        {"2nd sort field", 2,
         [] {
             ScriptExtended(Down);
             ScriptKey(13);
         },
         [] { EXPECT_EQ(Config.SortFields, "GD "); }},
        {"3rd sort field", 3,
         [] {
             // The third field is blank, and one step down from <NONE> is FileName. F is stored
             // although the second field has it already: the same key may be used twice.
             ScriptExtended(Down);
             ScriptKey(13);
         },
         [] { EXPECT_EQ(Config.SortFields, "GFF"); }},
        {"sort order", 4,
         [] {
             ScriptExtended(Down);
             ScriptKey(13);
         },
         [] { EXPECT_EQ(Config.SortOrder, 1); }},
        {"sticky cursor", 5,
         [] {
             ScriptExtended(Up);
             ScriptKey(13);
         },
         [] { EXPECT_EQ(Config.StickyCursor, 0); }},
        {"sticky cursor Esc", 5,
         [] {
             // The bar in the picker has moved to OFF, but only Enter stores a choice.
             ScriptExtended(Up);
             ScriptKey(27);
         },
         [] { EXPECT_EQ(Config.StickyCursor, 1); }},
        {"screen mode", 6,
         [] {
             ScriptExtended(Down);
             ScriptKey(13);
         },
         [] { EXPECT_EQ(Config.VgaMode, 1); }},
        {"auto-load", 7,
         [] {
             ScriptExtended(Up);
             ScriptKey(13);
         },
         [] { EXPECT_EQ(Config.AutoLoad, 0); }},
        // Screen Blanker Time: read leniently, 0-250 taken, anything else ignored (the
        // lenient cases in detail: ScreenBlankerTimeIsReadLeniently).
        {"blanker 0", 8, [] { Type("0"); }, [] { EXPECT_EQ(Config.ScreenBlank, 0); }},
        {"blanker 250", 8, [] { Type("250"); }, [] { EXPECT_EQ(Config.ScreenBlank, 250); }},
        {"blanker 251", 8, [] { Type("251"); }, [] { EXPECT_EQ(Config.ScreenBlank, 5); }},
        {"blanker empty", 8, [] { Type(""); }, [] { EXPECT_EQ(Config.ScreenBlank, 0); }},
        {"blanker letters", 8, [] { Type("AB"); }, [] { EXPECT_EQ(Config.ScreenBlank, 0); }},
        {"blanker aborted", 8,
         [] {
             // Not the same as accepting an empty box, which gives 0 and switches the blanker off;
             // here the old 5 stays.
             ScriptText("3");
             ScriptKey(27);
         },
         [] { EXPECT_EQ(Config.ScreenBlank, 5); }},
        // Dialing Prefix: upper-cased, empty clears.
        {"prefix", 9, [] { Type("9,*70"); }, [] { EXPECT_EQ(Config.DialPrefix, "9,*70"); }},
        {"prefix upper-cased", 9, [] { Type("atdt9"); },
         [] { EXPECT_EQ(Config.DialPrefix, "ATDT9"); }},
        {"prefix 10 at most", 9, [] { Type("12345678901"); },
         [] { EXPECT_EQ(Config.DialPrefix, "1234567890"); }},
        {"prefix cleared", 9, [] { Type(""); }, [] { EXPECT_EQ(Config.DialPrefix, ""); }},
        {"prefix aborted", 9, [] { ScriptKey(27); }, [] { EXPECT_EQ(Config.DialPrefix, "9,"); }},
        {"clean-up", 10,
         [] {
             // The default is 1, When Exiting TW, and the next entry is 2, <NONE>.
             ScriptExtended(Down);
             ScriptKey(13);
         },
         [] { EXPECT_EQ(Config.CleanType, 2); }},
        {"auto-select saved game", 11,
         [] {
             ScriptExtended(Down);
             ScriptKey(13);
         },
         [] { EXPECT_EQ(Config.AutoLoadSG, 1); }},
        {"date format", 12,
         [] {
             ScriptExtended(Down);
             ScriptKey(13);
         },
         [] { EXPECT_EQ(Config.DateFormat, 1); }},
        // Separators: a non-empty result's character.
        {"date separator", 13, [] { Type("-"); }, [] { EXPECT_EQ(Config.DateSep, '-'); }},
        {"date separator upper-cased", 13, [] { Type("x"); },
         [] { EXPECT_EQ(Config.DateSep, 'X'); }},
        {"date separator empty", 13, [] { Type(""); }, [] { EXPECT_EQ(Config.DateSep, '/'); }},
        {"date separator aborted", 13, [] { ScriptKey(27); },
         [] { EXPECT_EQ(Config.DateSep, '/'); }},
        {"time format", 14,
         [] {
             ScriptExtended(Down);
             ScriptKey(13);
         },
         [] { EXPECT_EQ(Config.TimeFormat, 1); }},
        {"time separator", 15, [] { Type("."); }, [] { EXPECT_EQ(Config.TimeSep, '.'); }},
        {"time separator empty", 15, [] { Type(""); }, [] { EXPECT_EQ(Config.TimeSep, ':'); }},
        {"development mode", 16,
         [] {
             ScriptExtended(Down);
             ScriptKey(13);
         },
         [] { EXPECT_EQ(Config.DevParm, 1); }},
        {"zip new wads off", 17,
         [] {
             // This setting is ON by default, so the step goes up to reach OFF. The settings that
             // start at OFF go down to ON.
             ScriptExtended(Up);
             ScriptKey(13);
         },
         [] { EXPECT_EQ(Config.ZipNewWads, 0); }},
    };
    int screens = SavedScreenCount();
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cases change Config, so each one starts from the same values. Group 9, 5 minutes and the
        // prefix "9," differ from the defaults, which tells an old value that was kept from a
        // default that was put in.
        SetConfigDefaults();
        Config.SortFields = "GF ";
        Config.NewGroup = 9;
        Config.ScreenBlank = 5;
        Config.DialPrefix = "9,";
        // Copied only after the starting values are in place, as the comparison further down is
        // made against them.
        ConfigRecord before = Config;
        SetKeyScript({});
        Downs(c.Downs);
        ScriptKey(13);
        c.Keys();
        // Closes the General screen after the editor is done. GeneralScreen is called without the
        // menu around it, so one Esc is enough.
        ScriptKey(27);
        GeneralScreen();
        EXPECT_EQ(ScriptRemaining(), 0);
        c.Check();
        // Screen, pickers and edit boxes must have handed back their saved screens, whether the
        // edit was accepted or aborted.
        EXPECT_EQ(SavedScreenCount(), screens);
        // Nothing but the row's own setting moved (the sort fields count as one).
        ConfigRecord after = Config;
        after.NewGroup = before.NewGroup;
        after.SortFields = before.SortFields;
        after.SortOrder = before.SortOrder;
        after.StickyCursor = before.StickyCursor;
        after.VgaMode = before.VgaMode;
        after.AutoLoad = before.AutoLoad;
        after.ScreenBlank = before.ScreenBlank;
        after.DialPrefix = before.DialPrefix;
        after.CleanType = before.CleanType;
        after.AutoLoadSG = before.AutoLoadSG;
        after.DateFormat = before.DateFormat;
        after.DateSep = before.DateSep;
        after.TimeFormat = before.TimeFormat;
        after.TimeSep = before.TimeSep;
        after.DevParm = before.DevParm;
        after.ZipNewWads = before.ZipNewWads;
        EXPECT_EQ(after.PkzipCmdLine, before.PkzipCmdLine);
        EXPECT_EQ(after.WADPath, before.WADPath);
    }
}

// A typed blanker time is converted as every typed number is: blanks, a sign, the leading
// digits (or "$" and hex digits); no digits at all is 0, which turns the blanker off. Only a
// value outside 0-250 keeps the old setting.
TEST_F(ConfigMenuTest, ScreenBlankerTimeIsReadLeniently) {
    const struct {
        // "12A" stops at the letter and gives 12, "$0A" is hexadecimal and gives 10, "X7" does not
        // begin with a digit and gives 0. "-1" and "$FF", which is 255, can be read as numbers but
        // are out of range, so the old 5 stays.
        const char* Typed;
        int Expected;
    } cases[] = {
        {"7X", 7},    {" 9", 9},  {"+3", 3},  {"ABC", 0}, {"", 0},     {"  ", 0},
        {"12A", 12},  {"0", 0},   {"-0", 0},  {"-1", 5},  {"$0A", 10}, {"$FF", 5},
        {"250", 250}, {"251", 5}, {"999", 5}, {"X7", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.Typed + "'");
        // No case types a value that reads as 5, so a 5 afterwards can only be the old setting.
        Config.ScreenBlank = 5;
        SetKeyScript({});
        Downs(8);
        ScriptKey(13);
        Type(c.Typed);
        ScriptKey(27);
        GeneralScreen();
        EXPECT_EQ(ScriptRemaining(), 0);
        EXPECT_EQ(Config.ScreenBlank, c.Expected);
    }
}

TEST_F(ConfigMenuTest, GeneralScreenRedrawsValuesAfterAChange) {
    struct Case {
        int Downs;
        // Put into both settings, so that the one column serves the blanker cases and the group
        // case alike.
        uint8_t Old;
        std::string Typed;
        int Row;
        // All 19 columns are compared because the new text can be shorter than the old one: after
        // "10 Minutes" becomes "1 Minute", a stray "s" behind it would be found.
        std::string Shown; // columns 50-68 after the change
    } cases[] = {
        {8, 10, "1", 13, "1 Minute" + std::string(11, ' ')},
        {8, 120, "0", 13, "0 Minutes (Off)" + std::string(4, ' ')},
        {8, 0, "7", 13, "7 Minutes" + std::string(10, ' ')},
        {0, 1, "250", 5, "Group #250" + std::string(9, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        SetTextMode(false);
        Config.ScreenBlank = c.Old;
        Config.NewGroup = c.Old;
        SetKeyScript({});
        Downs(c.Downs);
        ScriptKey(13);
        Type(c.Typed);
        // No Esc follows the edit, so the run stops back on the General screen with the changed
        // row on view.
        RunUntilKeysEnd(GeneralScreen);
        EXPECT_EQ(Cols(c.Row, 50, 68), c.Shown);
        EXPECT_EQ(ScreenAttr(50, c.Row), 0x70); // the bar is back on the changed row
    }
}

TEST_F(ConfigMenuTest, GeneralEditBoxesShowOldAndNewLinesAndTheirField) {
    struct Case {
        int Downs;
        std::string Name;
        // Left and right edge of the box. The boxes for a separator, which holds one character,
        // are narrower than the others.
        int X1, X2;
        std::string OldLine, NewLine; // visible texts, centred
        // Follows from the centred line. "  Old New WAD Group:  " has 22 characters and the value
        // is filled up to 6, in all 28; the line starts at (81 - 28) / 2 = 26 and the field at 26
        // + 22 = 48.
        int FieldColumn;
    } cases[] = {
        {0, "New WAD Group", 15, 65, "  Old New WAD Group:  9     ",
         "  New New WAD Group:        ", 48},
        {8, "Screen Blanker Time", 15, 65, "  Old Screen Blanker Time:  5     ",
         "  New Screen Blanker Time:        ", 51},
        {9, "Dialing Prefix", 15, 65, "  Old Dialing Prefix:  <NONE>    ",
         "  New Dialing Prefix:            ", 47},
        {13, "Date Separator", 25, 55, "  Old Date Separator:  /", "  New Date Separator:   ", 51},
        {15, "Time Separator", 25, 55, "  Old Time Separator:  :", "  New Time Separator:   ", 51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetTextMode(false);
        Config.NewGroup = 9;
        Config.ScreenBlank = 5;
        Config.DialPrefix = "";
        SetKeyScript({});
        Downs(c.Downs);
        ScriptKey(13);
        // One key and no Enter: the box stays open with the typed character in its field.
        ScriptText("q");
        RunUntilKeysEnd(GeneralScreen);
        EXPECT_EQ(ScreenChar(c.X1, 10), 0xC9);
        EXPECT_EQ(ScreenChar(c.X2, 15), 0xBC);
        EXPECT_EQ(ScreenAttr(c.X1, 10), Attr(11, 3));
        EXPECT_NE(ScreenRowText(10).find("[ " + c.Name + " ]"), std::string::npos);
        EXPECT_NE(ScreenRowText(15).find("[ <ESC> Abort ]"), std::string::npos);
        int oldAt = CentreColumn(int(c.OldLine.size()));
        EXPECT_EQ(Cols(12, oldAt, oldAt + int(c.OldLine.size()) - 1), c.OldLine);
        // Skips the two blanks at the start of the line to land on the "O" of "Old".
        EXPECT_EQ(ScreenAttr(oldAt + 2, 12), Attr(15, 3)); // "Old" and the name in white
        int newAt = CentreColumn(int(c.NewLine.size()));
        // Compared only up to the column before the field, since the typed character already
        // stands in the field itself.
        EXPECT_EQ(Cols(13, newAt, c.FieldColumn - 1), c.NewLine.substr(0, c.FieldColumn - newAt));
        // The typed key appears upper-cased at the field's first column, black on light grey.
        EXPECT_EQ(ScreenChar(c.FieldColumn, 13), 'Q');
        EXPECT_EQ(ScreenAttr(c.FieldColumn, 13), 0x70);
    }
}

// ---------------------------------------------------------------------------------------------
// The Programs/Paths screen

TEST_F(ConfigMenuTest, ProgramsScreenShowsLabelsAndShortenedValues) {
    Config.PkzipCmdLine = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"; // 30: cut to 23 and "..."
    Config.PkunzipCmdLine = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";   // 26: whole
    Config.IPXDriver = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1";       // 27: cut
    Config.ModemDriver = "SERSETUP.EXE";
    // An empty setting appears as <NONE>, filled up to the same width as a real value.
    Config.SerialDriver = "";
    Config.TCPDriver = "TCPSETUP.EXE";
    Config.ViewerName = "LIST.COM";
    Config.EditorName = "EDIT.COM";
    Config.WADPath = "C:\\WADS\\";
    Config.CommonPath = "";
    Config.INOUTPath = "C:\\";
    RunUntilKeysEnd(ProgramsScreen);
    // Corners of the double frame: columns 5 to 75 and rows 6 to 20, which leaves a blank line
    // above and below the eleven settings.
    EXPECT_EQ(ScreenChar(5, 6), 0xC9);
    EXPECT_EQ(ScreenChar(75, 20), 0xBC);
    EXPECT_NE(ScreenRowText(6).find("[ Programs/Paths ]"), std::string::npos);
    EXPECT_NE(ScreenRowText(20).find("[ <\x18\x19> Move, <ENTER> Change, <ESC> Quit ]"),
              std::string::npos);
    RowText rows[] = {
        {8, "PKZIP", "ABCDEFGHIJKLMNOPQRSTUVW..."},
        {9, "PKUNZIP", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {10, "IPX Driver", "ABCDEFGHIJKLMNOPQRSTUVW..."},
        {11, "Modem Driver", "SERSETUP.EXE              "},
        {12, "Serial Driver", "<NONE>                    "},
        {13, "TCP/IP Driver", "TCPSETUP.EXE              "},
        {14, "Text Viewer", "LIST.COM                  "},
        {15, "Text Editor", "EDIT.COM                  "},
        {16, "WAD Path", "C:\\WADS\\                  "},
        {17, "Common Network Path", "<NONE>                    "},
        {18, ".IN/.OUT Batch File Path", "C:\\                       "},
    };
    // Values start at column 44 and take 26 columns. A text of up to 26 characters is shown whole;
    // a longer one keeps its first 23 and gets "...", again 26.
    for (const RowText& r : rows) ExpectRow(r.Row, 10, 44, r.Label, r.Value, r.Row == 8);
    // The bar reaches one column past the value on either side: the value covers 44 to 69, the bar
    // 43 to 70.
    EXPECT_EQ(ScreenAttr(43, 8), 0x70);
    EXPECT_EQ(ScreenAttr(70, 8), 0x70);
    EXPECT_EQ(ScreenAttr(71, 8), Attr(13, 5));
    // Up wraps to the last row.
    SetKeyScript({});
    ScriptExtended(Up);
    RunUntilKeysEnd(ProgramsScreen);
    EXPECT_EQ(ScreenAttr(43, 18), 0x70);
}

TEST_F(ConfigMenuTest, ProgramsEditBoxShowsOldValueAndFieldColumn) {
    struct Case {
        int Downs;
        std::string Name;
        std::string Old;
        // The old value is filled up to 30 characters. "  Old PKZIP:  " has 14, so the line has 44
        // and starts at 37 / 2 = 18, which puts the field at 18 + 14 = 32.
        int FieldColumn;
    } cases[] = {
        {0, "PKZIP", "PKZIP.EXE", 32},
        {4, "Serial Driver", "<NONE>", 36},
        {8, "WAD Path", "C:\\", 34},
        {9, "Common Network Path", "<NONE>", 39},
        {10, ".IN/.OUT Batch File Path", "C:\\", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetTextMode(false);
        Config.PkzipCmdLine = "PKZIP.EXE";
        Config.SerialDriver = "";
        SetKeyScript({});
        Downs(c.Downs);
        ScriptKey(13);
        ScriptText("z");
        RunUntilKeysEnd(ProgramsScreen);
        EXPECT_EQ(ScreenChar(5, 10), 0xC9);
        EXPECT_EQ(ScreenChar(75, 15), 0xBC);
        EXPECT_EQ(ScreenAttr(5, 10), Attr(11, 3));
        EXPECT_NE(ScreenRowText(10).find("[ " + c.Name + " ]"), std::string::npos);
        std::string oldLine =
            "  Old " + c.Name + ":  " + c.Old + std::string(30 - c.Old.size(), ' ');
        int at = CentreColumn(int(oldLine.size()));
        EXPECT_EQ(Cols(12, at, at + int(oldLine.size()) - 1), oldLine);
        // The start column of the old line serves for the new one as well, so the two values stand
        // exactly below each other.
        EXPECT_EQ(Cols(13, at, c.FieldColumn - 1), "  New " + c.Name + ":  ");
        EXPECT_EQ(ScreenChar(c.FieldColumn, 13), 'Z');
        EXPECT_EQ(ScreenAttr(c.FieldColumn, 13), 0x70);
    }
}

TEST_F(ConfigMenuTest, ProgramsScreenStoresProgramsAsTyped) {
    // Program rows store whatever is typed, in capitals and cut at 30 characters. Unlike the path
    // rows they ask no question, add no backslash and do not look for the file.
    std::vector<ChangeCase> cases = {
        {"pkzip", 0, [] { Type("pkzip25.exe -x"); },
         [] { EXPECT_EQ(Config.PkzipCmdLine, "PKZIP25.EXE -X"); }},
        {"pkunzip cleared", 1, [] { Type(""); }, [] { EXPECT_EQ(Config.PkunzipCmdLine, ""); }},
        {"ipx driver 30 at most", 2, [] { Type(std::string(32, 'I')); },
         [] { EXPECT_EQ(Config.IPXDriver, std::string(30, 'I')); }},
        {"modem driver", 3, [] { Type("M"); }, [] { EXPECT_EQ(Config.ModemDriver, "M"); }},
        {"serial driver", 4, [] { Type("S"); }, [] { EXPECT_EQ(Config.SerialDriver, "S"); }},
        {"tcp driver", 5, [] { Type("T"); }, [] { EXPECT_EQ(Config.TCPDriver, "T"); }},
        {"viewer, no file check", 6, [] { Type("NOWHERE.EXE"); },
         [] { EXPECT_EQ(Config.ViewerName, "NOWHERE.EXE"); }},
        {"editor", 7, [] { Type("E"); }, [] { EXPECT_EQ(Config.EditorName, "E"); }},
        {"editor aborted", 7,
         [] {
             ScriptText("E");
             ScriptKey(27);
         },
         [] { EXPECT_EQ(Config.EditorName, "EDIT.COM"); }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Restores EDIT.COM among others, the value that the aborted edit at the end of the table
        // must leave alone.
        SetConfigDefaults();
        SetKeyScript({});
        Downs(c.Downs);
        ScriptKey(13);
        c.Keys();
        ScriptKey(27);
        ProgramsScreen();
        EXPECT_EQ(ScriptRemaining(), 0);
        c.Check();
    }
}

TEST_F(ConfigMenuTest, ProgramsScreenChecksAndCompletesPaths) {
    struct Case {
        const char* Name;
        int Downs; // 8 WAD Path, 9 Common Network Path, 10 .IN/.OUT path
        std::function<void()> Setup;
        // Typed path, followed by the answer to the question where one is expected. For a
        // directory that exists nothing is asked, and a further key would be taken by the screen
        // itself.
        std::function<void()> Keys;
        std::string Stored;
        std::string MadeDir; // directory that must exist afterwards ("" none)
        std::string NotMade; // directory that must not exist afterwards
    };
    // The parent comes first, as a directory can only be made inside one that exists.
    auto games = [] {
        DosMakeDir("GAMES");
        DosMakeDir("GAMES\\WADS");
    };
    // A marker that no case types or creates. It shows both that a refused path kept the old value
    // and that the other two settings were left alone.
    const std::string old = "C:\\OLD\\";
    std::vector<Case> cases = {
        {"existing directory gets a backslash", 8, games, [] { Type("c:\\games\\wads"); },
         "C:\\GAMES\\WADS\\", "", ""},
        {"existing directory with its backslash", 8, games, [] { Type("C:\\GAMES\\"); },
         "C:\\GAMES\\", "", ""},
        {"relative directory", 9, games, [] { Type("GAMES"); }, "GAMES\\", "", ""},
        {"root of the drive", 10, [] {}, [] { Type("C:\\"); }, "C:\\", "", ""},
        {"missing, Y creates it", 8, [] {},
         [] {
             // The box asks before it creates anything. Y makes the directory, and the path is
             // stored with a backslash added.
             Type("C:\\NEWDIR");
             ScriptKey('Y');
         },
         "C:\\NEWDIR\\", "C:\\NEWDIR", ""},
        {"missing, Enter creates it", 10, [] {},
         [] {
             // Enter counts as Y. The typed path has its backslash already, so none is added, and
             // the directory is made under the name without it.
             Type("C:\\NEWDIR\\");
             ScriptKey(13);
         },
         "C:\\NEWDIR\\", "C:\\NEWDIR", ""},
        {"missing, N keeps the old value", 8, [] {},
         [] {
             // Refusing must neither store the path nor leave a directory behind, so the case
             // checks both.
             Type("C:\\NEWDIR");
             ScriptKey('N');
         },
         old, "", "C:\\NEWDIR"},
        {"missing, Esc keeps the old value", 9, [] {},
         [] {
             Type("C:\\NEWDIR");
             ScriptKey(27);
         },
         old, "", "C:\\NEWDIR"},
        {"creation fails: two levels missing", 8, [] {},
         [] {
             // C:\NO is missing, so SUCH cannot be made in it, and the parent is not created along
             // the way. Hence the check that C:\NO does not exist.
             Type("C:\\NO\\SUCH");
             ScriptKey('Y');
             ScriptKey(' '); // the error box's key
         },
         old, "", "C:\\NO"},
        {"empty WAD path: the current directory", 8, [] {}, [] { Type(""); }, "C:\\", "", ""},
        {"empty .IN/.OUT path in a subdirectory", 10,
         [] {
             // An empty .IN/.OUT path turns into the current directory, and away from the root
             // that needs a backslash added: C:\GAMES\. The common path has no such rule and stays
             // empty.
             DosMakeDir("GAMES");
             DosChangeDir("GAMES");
         },
         [] { Type(""); }, "C:\\GAMES\\", "", ""},
        {"empty common path stays empty", 9, [] {}, [] { Type(""); }, "", "", ""},
        {"aborted edit", 8, [] {},
         [] {
             // The Esc comes while the box is still open, so the path is not tested and no
             // question is asked.
             ScriptText("C:\\NEWDIR");
             ScriptKey(27);
         },
         old, "", "C:\\NEWDIR"},
        {"29 typed characters and the backslash", 8,
         [] {
             // The typed path has 32 characters, but the field takes 29 and drops XYZ. What is
             // left names the directory made here, and with the backslash it fills the 30
             // characters of the setting.
             DosMakeDir("AAAAAAAA");
             DosMakeDir("AAAAAAAA\\BBBBBBBB");
             DosMakeDir("AAAAAAAA\\BBBBBBBB\\CCCCCCCC");
         },
         [] { Type("C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCCXYZ"); }, "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\",
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // One case changes into GAMES. Relative and empty paths depend on the current directory,
        // so each case starts at the root.
        DosChangeDir("C:\\");
        c.Setup();
        Config.WADPath = old;
        Config.CommonPath = old;
        Config.INOUTPath = old;
        SetKeyScript({});
        Downs(c.Downs);
        ScriptKey(13);
        c.Keys();
        ScriptKey(27);
        ProgramsScreen();
        EXPECT_EQ(ScriptRemaining(), 0);
        std::string* settings[3] = {&Config.WADPath, &Config.CommonPath, &Config.INOUTPath};
        // Index 0 to 2 stands for rows 8 to 10. The row that was edited must hold the expected
        // path and the other two the marker.
        for (int i = 0; i < 3; i++) EXPECT_EQ(*settings[i], 8 + i == c.Downs ? c.Stored : old) << i;
        if (!c.MadeDir.empty()) {
            EXPECT_TRUE(FileExists(c.MadeDir));
        }
        if (!c.NotMade.empty()) {
            EXPECT_FALSE(FileExists(c.NotMade));
        }
        DosChangeDir("C:\\");
        // The cases that refuse the directory expect NEWDIR to be missing, so one made by an
        // earlier case has to go. The result is not looked at, as many cases never make it.
        DosRemoveDir("C:\\NEWDIR");
    }
}

TEST_F(ConfigMenuTest, MissingPathAsksOverTheEditBoxAndReportsAFailedCreation) {
    Downs(8);
    ScriptKey(13);
    // Two levels are missing. The question comes up for any missing path, and only the creation
    // afterwards fails.
    Type("C:\\NO\\SUCH");
    RunUntilKeysEnd(ProgramsScreen); // stops at the question
    // 0xDA and 0xD9 are corners of a single-line frame, unlike the double one of the edit box. The
    // question covers rows 12 to 14 and so lies within the box's rows 10 to 15.
    EXPECT_EQ(ScreenChar(15, 12), 0xDA);
    EXPECT_EQ(ScreenChar(64, 14), 0xD9);
    EXPECT_EQ(ScreenAttr(15, 12), Attr(10, 2));
    EXPECT_NE(ScreenRowText(12).find("[ Invalid Path ]"), std::string::npos);
    EXPECT_NE(ScreenRowText(14).find("[ [Y] or N ]"), std::string::npos);
    std::string q = "Path Does Not Exist.  Create Directory?";
    int at = CentreColumn(int(q.size()));
    EXPECT_EQ(Cols(13, at, at + int(q.size()) - 1), q);
    EXPECT_EQ(ScreenAttr(at, 13), Attr(15, 2));
    EXPECT_EQ(ScreenChar(5, 10), 0xC9); // the edit box is still under it

    // The first part stopped at the open question. Screen and script are started afresh, and the
    // same keys are sent again with an answer.
    SetTextMode(false);
    SetKeyScript({});
    Downs(8);
    ScriptKey(13);
    Type("C:\\NO\\SUCH");
    ScriptKey('Y');
    RunUntilKeysEnd(ProgramsScreen); // stops in the error box's key wait
    EXPECT_NE(ScreenRowText(11).find("[ Status ]"), std::string::npos);
    EXPECT_NE(ScreenRowText(15).find("Press Any Key To Continue"), std::string::npos);
    std::string e = "Error Creating Directory";
    at = CentreColumn(int(e.size()));
    EXPECT_EQ(Cols(13, at, at + int(e.size()) - 1), e);
    EXPECT_EQ(ScreenRowText(12).find("Invalid Path"), std::string::npos); // question removed
    EXPECT_EQ(ScreenChar(5, 10), 0xC9);                                   // edit box under it
    // Still the value from SetUp: a path that could not be created is not stored.
    EXPECT_EQ(Config.WADPath, "C:\\");
}

// ---------------------------------------------------------------------------------------------
// The Additional Parameters screen

TEST_F(ConfigMenuTest, ParametersScreenShowsLabelsPerModeAndShortenedValues) {
    struct Case {
        int Mode;
        std::string FirstLabel;
    } cases[] = {{1, "DOOM Parameters"}, {2, "DOOM II Parameters"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        // The mode changes the label of the first row only; the other four are the same for both
        // games.
        SetUpMode(c.Mode);
        SetTextMode(false);
        Config.DoomParam = "-NOMONSTERS";
        Config.IPXParam = std::string(30, 'A'); // 30: 26 and "..."
        Config.ModParam = std::string(29, 'B'); // 29: whole
        Config.SerParam = "";
        Config.TCPParam = "-PORT 5029";
        SetKeyScript({});
        RunUntilKeysEnd(ParametersScreen);
        EXPECT_EQ(ScreenChar(5, 9), 0xC9);
        EXPECT_EQ(ScreenChar(75, 17), 0xBC);
        EXPECT_NE(ScreenRowText(9).find("[ Additional Parameters ]"), std::string::npos);
        RowText rows[] = {
            {11, c.FirstLabel, "-NOMONSTERS" + std::string(18, ' ')},
            {12, "IPX Parameters", std::string(26, 'A') + "..."},
            {13, "Modem Parameters", std::string(29, 'B')},
            {14, "Serial Parameters", "<NONE>" + std::string(23, ' ')},
            {15, "TCP/IP Parameters", "-PORT 5029" + std::string(19, ' ')},
        };
        // The same layout as on the Programs/Paths screen, but with values 29 columns wide. A text
        // of 30 characters is therefore cut to 26 and "...".
        for (const RowText& r : rows) ExpectRow(r.Row, 10, 44, r.Label, r.Value, r.Row == 11);
        // Again one column more than the value on each side: 44 to 72 for the value, 43 to 73 for
        // the bar.
        EXPECT_EQ(ScreenAttr(43, 11), 0x70);
        EXPECT_EQ(ScreenAttr(73, 11), 0x70);
        EXPECT_EQ(ScreenAttr(74, 11), Attr(13, 5));
    }
}

TEST_F(ConfigMenuTest, ParametersEditBoxKeepsTheDoomTitleInBothModes) {
    for (int mode = 1; mode <= 2; mode++) {
        SCOPED_TRACE(mode);
        // The row on the screen reads "DOOM II Parameters" in mode 2, yet the title and the two
        // lines of the edit box say "DOOM Parameters" in both modes.
        SetUpMode(mode);
        SetTextMode(false);
        Config.DoomParam = "";
        SetKeyScript({});
        ScriptKey(13);
        ScriptText("w");
        RunUntilKeysEnd(ParametersScreen);
        EXPECT_NE(ScreenRowText(10).find("[ DOOM Parameters ]"), std::string::npos);
        // The field is 40 wide, so the 6 characters of <NONE> are followed by 34 blanks. The line
        // has 24 + 40 = 64 characters and starts at 17 / 2 = 8.
        std::string oldLine = "  Old DOOM Parameters:  <NONE>" + std::string(34, ' ');
        int at = CentreColumn(int(oldLine.size()));
        EXPECT_EQ(Cols(12, at, at + int(oldLine.size()) - 1), oldLine);
        EXPECT_EQ(ScreenChar(32, 13), 'W'); // (15 div 2) + 25
        EXPECT_EQ(ScreenAttr(32, 13), 0x70);
        EXPECT_EQ(ScreenAttr(5, 10), Attr(11, 3));
    }
}

TEST_F(ConfigMenuTest, ParametersScreenStoresTheFirst30Characters) {
    // Exactly 40 characters, the most the box takes; only 30 are stored. The thirtieth is the
    // blank in front of -FILE, so the stored text ends in a blank, which the comparison includes.
    std::string forty = "-WARP 1 1 -SKILL 4 -DEH A.DEH -FILE B.WA";
    std::vector<ChangeCase> cases = {
        {"doom 40 typed", 0, [&] { Type(forty); },
         [&] { EXPECT_EQ(Config.DoomParam, forty.substr(0, 30)); }},
        {"doom 41 typed: the field holds 40", 0, [&] { Type(forty + "XYZ"); },
         [&] { EXPECT_EQ(Config.DoomParam, forty.substr(0, 30)); }},
        {"ipx upper-cased", 1, [] { Type("-nodes 3"); },
         [] { EXPECT_EQ(Config.IPXParam, "-NODES 3"); }},
        {"modem", 2, [] { Type("M"); }, [] { EXPECT_EQ(Config.ModParam, "M"); }},
        {"serial", 3, [] { Type("S"); }, [] { EXPECT_EQ(Config.SerParam, "S"); }},
        {"tcp cleared", 4, [] { Type(""); }, [] { EXPECT_EQ(Config.TCPParam, ""); }},
        {"tcp aborted", 4,
         [] {
             // The Esc discards the X, so the setting keeps OLD, while accepting an empty box
             // clears it.
             ScriptText("X");
             ScriptKey(27);
         },
         [] { EXPECT_EQ(Config.TCPParam, "OLD"); }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // One marker for all five settings, so that a text stored under the wrong one is noticed.
        Config.DoomParam = Config.IPXParam = Config.ModParam = Config.SerParam = "OLD";
        Config.TCPParam = "OLD";
        SetKeyScript({});
        Downs(c.Downs);
        ScriptKey(13);
        c.Keys();
        ScriptKey(27);
        ParametersScreen();
        EXPECT_EQ(ScriptRemaining(), 0);
        c.Check();
        // In the order of the rows on the screen, so that Downs is also the index of the setting
        // that was edited.
        std::string* all[5] = {&Config.DoomParam, &Config.IPXParam, &Config.ModParam,
                               &Config.SerParam, &Config.TCPParam};
        for (int i = 0; i < 5; i++)
            if (i != c.Downs) {
                EXPECT_EQ(*all[i], "OLD") << i;
            }
    }
}

} // namespace
