// The level picker in both modes, renaming a level inside a WAD and the re-assignment dialogue.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/configfile.h"
#include "core/configrecord.h"
#include "core/programstate.h"
#include "core/wadtable.h"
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
#include "wad/levelselect.h"
#include "wadfile/waddirectory.h"

namespace {

// Scan codes of the PC arrow keys, which arrive as extended keys and so go through ScriptExtended.
constexpr uint8_t Up = 72, Down = 80, Left = 75, Right = 77;

class LevelSelectTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        // Saving the WAD table writes into this directory, and the later checks for
        // TW.DAT\\WADDATA.TW depend on it.
        ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk);
        UseMode(1);
    }
    void TearDown() override {
        // Tests switch to mode 2, and the mode is global, so it is put back before the base class
        // cleans up.
        SetUpMode(1);
        GameDirTest::TearDown();
    }
    // Fresh settings and table for mode 1 or 2, with NEWLEVEL in slot 2.
    void UseMode(int mode) {
        SetConfigDefaults();
        SetUpMode(mode);
        WadTable[2].FileName.Set("NEWLEVEL");
        // No real level code, so a test can see whether an update has touched the field.
        WadTable[2].EpisodeMission.Set("OLD ");
        // With 1 the WAD stays on disk after an update and can be read back. ArchivedReassignment
        // sets 0 to see it deleted.
        Config.CleanType = 1;
    }
    void PutWad(const std::vector<FixtureLump>& lumps) {
        WriteHostFile(Host("newlevel.wad"), BuildWad(lumps));
    }
    // This only queues the keys; they are consumed when a picker or dialogue next waits for input.
    // The order of the Keys and ScriptKey calls is therefore the order of typing.
    static void Keys(const std::vector<uint8_t>& scans) {
        for (uint8_t k : scans) ScriptExtended(k);
    }
    // Column of the left cursor triangle on row, 0 when the row has none.
    static int CursorColumn(int row) {
        // Character 16 is the triangle pointing right in the PC character set; its partner 17
        // closes the cursor on the other side of the entry.
        for (int x = 1; x <= 80; x++)
            if (ScreenChar(x, row) == 16) return x;
        return 0;
    }
    // Looks for the text anywhere in the row. Tests that care about the column compare a substring
    // instead.
    static bool Shows(int row, const std::string& text) {
        return ScreenRowText(row).find(text) != std::string::npos;
    }
};

// --- Cursor movement -------------------------------------------------------------------------

struct CursorCase {
    const char* Label;
    int Mode;
    // Selects the picker's rules: 0 picks a start level, 1 a filter, 2 a level that must exist in
    // the WAD and 3 a free slot. For the cursor it decides the text of the extra row, "<ALL>" for
    // 1 and "<NONE>" for the others.
    uint8_t Purpose;
    uint8_t First, Second;
    std::vector<uint8_t> Keys;
    // Where the left triangle must stand, and how many columns further right its partner is. Width
    // follows the text between them: 2 on a grid square, 6 around "<ALL>" and 7 around "<NONE>".
    int Column, Row, Width;
    // The pair that this position stands for. The extra row gives 0, 0, and in DOOM II the second
    // number is 0 throughout.
    uint8_t PairFirst, PairSecond;
};

// In DOOM mode, mission m of episode e has its cursor at column 30 + 2m, row 11 + e: E2M9 is at
// 48, 13. In DOOM II, map n is at column 23 + 5 * ((n - 1) % 8), row 11 + (n - 1) / 8: map 28 is
// at 38, 14. Left and Right wrap within a row, while Up and Down stop at the ends. Each case is
// run through the cursor functions and then through the picker itself.
TEST_F(LevelSelectTest, CursorMovesAndWrapsInBothModes) {
    const CursorCase cases[] = {
        {"Left from mission 1 wraps", 1, 0, 2, 1, {Left}, 48, 13, 2, 2, 9},
        {"Right from mission 9 wraps", 1, 0, 2, 9, {Right}, 32, 13, 2, 2, 1},
        {"Up on episode 1 stays", 1, 0, 1, 3, {Up}, 36, 12, 2, 1, 3},
        {"Down reaches <NONE>", 1, 0, 3, 2, {Down}, 37, 15, 7, 0, 0},
        {"Down reaches <ALL>", 1, 1, 3, 2, {Down}, 37, 15, 6, 0, 0},
        {"Down stays on the extra row", 1, 2, 1, 1, {Down, Down, Down, Down}, 37, 15, 7, 0, 0},
        {"Up from the extra row", 1, 3, 0, 0, {Up}, 40, 14, 2, 3, 5},
        {"Left/Right ignored on the extra row", 1, 0, 0, 0, {Left, Right}, 37, 15, 7, 0, 0},
        {"walk", 1, 0, 1, 1, {Down, Right, Right, Down}, 36, 14, 2, 3, 3},
        {"pair outside the grid", 1, 0, 4, 1, {}, 37, 15, 7, 0, 0},
        {"map 1 Left wraps", 2, 0, 1, 0, {Left}, 58, 11, 2, 8, 0},
        {"map 16 Right wraps", 2, 0, 16, 0, {Right}, 23, 12, 2, 9, 0},
        {"Down from row 14 reaches <NONE>", 2, 0, 25, 0, {Down}, 36, 15, 7, 0, 0},
        {"Down from row 14 reaches <ALL>", 2, 1, 25, 0, {Down}, 36, 15, 6, 0, 0},
        {"Up from the extra row lands on map 28", 2, 0, 0, 0, {Up}, 38, 14, 2, 28, 0},
        {"Up on row 11 stays", 2, 2, 3, 0, {Up}, 33, 11, 2, 3, 0},
        {"map 32", 2, 0, 32, 0, {}, 58, 14, 2, 32, 0},
        {"map 33 is outside the grid", 2, 1, 33, 0, {}, 36, 15, 6, 0, 0},
        {"Down then Up keeps the column", 2, 0, 10, 0, {Down, Up}, 28, 12, 2, 10, 0},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.Label);
        // The cursor functions take no mode argument and read this global, so it has to be set
        // before LevelCursorFor.
        GameMode = static_cast<uint8_t>(c.Mode);
        LevelCursor cursor = LevelCursorFor(c.First, c.Second, c.Purpose);
        for (uint8_t k : c.Keys) MoveLevelCursor(cursor, k, c.Purpose);
        EXPECT_EQ(cursor.Column, c.Column);
        EXPECT_EQ(cursor.Row, c.Row);
        EXPECT_EQ(cursor.Width, c.Width);
        // 99 is no valid level, so outputs left unwritten would show, above all where 0, 0 is
        // expected.
        uint8_t first = 99, second = 99;
        LevelUnderCursor(cursor, first, second);
        EXPECT_EQ(first, c.PairFirst);
        EXPECT_EQ(second, c.PairSecond);

        // The picker draws its cursor where the table says.
        UseMode(c.Mode);
        // The picker of the case before was left by an exception while its window was open.
        // Setting the text mode again gives this case a fresh screen.
        SetTextMode(false);
        // One level for each mode, so the same WAD serves DOOM and DOOM II cases.
        PutWad(NamedLumps({"E1M1", "MAP01"}));
        // SelectLevel takes the pair by reference and may change it, while the table is const.
        uint8_t f = c.First, s = c.Second;
        Keys(c.Keys);
        EXPECT_THROW(SelectLevel(2, f, s, c.Purpose, 5, ""), KeyScriptEnded);
        EXPECT_EQ(ScreenChar(c.Column, c.Row), 16);
        EXPECT_EQ(ScreenChar(c.Column + c.Width, c.Row), 17);
        EXPECT_EQ(ScreenAttr(c.Column, c.Row), Attr(15, 5));
        EXPECT_EQ(CursorColumn(c.Row), c.Column);
    }
}

// --- The grid on screen ----------------------------------------------------------------------

TEST_F(LevelSelectTest, DoomGridShowsTheWadsMissions) {
    // Only E2M5 and E1M1 are levels of this grid. THINGS is an ordinary lump, E4M1 lies outside
    // the three episodes and D_E3M3 is music, so none of these may mark a square.
    PutWad(NamedLumps({"E2M5", "THINGS", "E1M1", "E4M1", "D_E3M3"}));
    uint8_t first = 2, second = 5;
    ScriptExtended(Right);
    EXPECT_THROW(SelectLevel(2, first, second, 0, 5, ""), KeyScriptEnded);

    // Opposite corners of the double-line frame, which spans columns 20 to 59 and rows 9 to 17.
    EXPECT_EQ(ScreenChar(20, 9), 0xC9);
    EXPECT_EQ(ScreenChar(59, 17), 0xBC);
    EXPECT_EQ(ScreenAttr(20, 9), Attr(13, 5));
    EXPECT_EQ(ScreenAttr(60, 10), 0x08); // shadow
    EXPECT_TRUE(Shows(9, "[ Available Episodes/Missions ]"));
    EXPECT_TRUE(Shows(17, "[ <ENTER> Select, <ESC> Quit ]"));
    // The substring starts at column 33, right above the square of mission 1 at 31 + 2 * 1.
    EXPECT_EQ(ScreenRowText(11).substr(32, 17), "1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(ScreenAttr(33, 11), Attr(15, 5));
    for (int e = 1; e <= 3; e++) {
        EXPECT_EQ(ScreenChar(31, 11 + e), '0' + e);
        EXPECT_EQ(ScreenAttr(31, 11 + e), Attr(15, 5));
        for (int m = 1; m <= 9; m++) {
            bool marked = (e == 2 && m == 5) || (e == 1 && m == 1);
            EXPECT_EQ(ScreenChar(31 + 2 * m, 11 + e), 254);
            // A level in the WAD has a yellow square (14); the others take the colour of the
            // frame.
            EXPECT_EQ(ScreenAttr(31 + 2 * m, 11 + e), Attr(marked ? 14 : 13, 5)) << e << m;
        }
    }
    EXPECT_EQ(ScreenRowText(15).substr(37, 6), "<NONE>");
    EXPECT_EQ(ScreenAttr(38, 15), Attr(14, 5));
    // Right moved the cursor from E2M5 to E2M6; the old triangle was erased.
    EXPECT_EQ(ScreenChar(42, 13), 16);
    EXPECT_EQ(ScreenChar(44, 13), 17);
    EXPECT_EQ(ScreenChar(40, 13), ' ');
    EXPECT_EQ(ScreenAttr(40, 13), Attr(13, 5));
    EXPECT_EQ(ScreenRowText(16).substr(20, 38), std::string(38, ' ')); // no names for a PWAD
}

TEST_F(LevelSelectTest, DoomIIGridInBlueWithAllRowAndOwnTitle) {
    UseMode(2);
    // MAP33 is past the last map of the grid and E1M1 belongs to the other mode. Neither may mark
    // anything.
    PutWad(NamedLumps({"MAP07", "MAP32", "MAP33", "E1M1"}));
    uint8_t first = 0, second = 0;
    EXPECT_THROW(SelectLevel(2, first, second, 1, 1, "Pick One"), KeyScriptEnded);

    EXPECT_EQ(ScreenChar(15, 9), 0xC9);
    EXPECT_EQ(ScreenChar(64, 17), 0xBC);
    // The colour argument is the background, and the frame uses its bright form, 8 higher: 9 on 1
    // here, 13 on 5 in the test above.
    EXPECT_EQ(ScreenAttr(15, 9), Attr(9, 1));
    // A title that is not empty replaces the default "Available Levels".
    EXPECT_TRUE(Shows(9, "[ Pick One ]"));
    for (int map = 1; map <= 32; map++) {
        // Eight maps to a row. Map 32 gives r = 3 and k = 7, so its square is at column 24 + 35 =
        // 59 in row 14.
        int r = (map - 1) / 8, k = (map - 1) % 8;
        // One-digit numbers are padded on the left, so the digit next to the square is at column
        // 22 + 5k for every map.
        std::string number = (map < 10 ? " " : "") + std::to_string(map);
        EXPECT_EQ(ScreenRowText(11 + r).substr(20 + 5 * k, 2), number) << map;
        EXPECT_EQ(ScreenAttr(22 + 5 * k, 11 + r), Attr(15, 1)) << map;
        EXPECT_EQ(ScreenChar(24 + 5 * k, 11 + r), 254) << map;
        bool marked = map == 7 || map == 32;
        EXPECT_EQ(ScreenAttr(24 + 5 * k, 11 + r), Attr(marked ? 14 : 9, 1)) << map;
    }
    EXPECT_EQ(ScreenRowText(15).substr(36, 5), "<ALL>");
    EXPECT_EQ(ScreenChar(36, 15), 16);
    EXPECT_EQ(ScreenChar(42, 15), 17);
}

TEST_F(LevelSelectTest, GameWadMarksEveryLevelAndNamesTheMapUnderTheCursor) {
    UseMode(2); // no DOOM2.WAD exists: the game's own WAD is never read
    uint8_t first = 1, second = 0;
    // Slot 1 is the game itself. Its levels are all marked without looking into a file.
    EXPECT_THROW(SelectLevel(1, first, second, 0, 5, ""), KeyScriptEnded);
    EXPECT_TRUE(Shows(9, "[ Available Levels ]"));
    for (int map = 1; map <= 32; map++)
        EXPECT_EQ(ScreenAttr(24 + 5 * ((map - 1) % 8), 11 + (map - 1) / 8), Attr(14, 5)) << map;
    // The name is centred in 30 columns. Ten characters leave ten blanks on both sides; with the
    // fifteen of "(Monster Condo)" the odd blank goes to the left, giving eight and seven.
    EXPECT_EQ(ScreenRowText(16).substr(24, 30), "          (Entryway)          ");
    EXPECT_EQ(ScreenAttr(25, 16), Attr(0, 5));
    // The last column of the name field has the same colours as the text, so the whole field is
    // repainted on each move and a shorter name leaves no rest of a longer one.
    EXPECT_EQ(ScreenAttr(54, 16), Attr(0, 5));
    EXPECT_EQ(ScreenAttr(35, 16), Attr(0, 5));

    SetTextMode(false);
    first = 1;
    // Each Down adds 8: map 2 leads to 10, 18 and 26.
    Keys({Right, Down, Down, Down}); // map 2, then map 26 on row 14
    Keys({Right});                   // map 27
    EXPECT_THROW(SelectLevel(1, first, second, 0, 5, ""), KeyScriptEnded);
    EXPECT_EQ(ScreenRowText(16).substr(24, 30), "        (Monster Condo)       ");

    SetTextMode(false);
    first = 1;
    // From map 1, three steps reach map 25 on the last grid row, and the fourth leaves the grid.
    Keys({Down, Down, Down, Down}); // the extra row: no name
    EXPECT_THROW(SelectLevel(1, first, second, 0, 5, ""), KeyScriptEnded);
    EXPECT_EQ(ScreenRowText(16).substr(24, 30), std::string(30, ' '));

    UseMode(1);
    SetTextMode(false);
    first = 3;
    second = 9;
    EXPECT_THROW(SelectLevel(1, first, second, 2, 5, ""), KeyScriptEnded);
    for (int e = 1; e <= 3; e++)
        for (int m = 1; m <= 9; m++) EXPECT_EQ(ScreenAttr(31 + 2 * m, 11 + e), Attr(14, 5));
    // Level names belong to DOOM II. In DOOM mode the field stays blank even for the game's own
    // slot.
    EXPECT_EQ(ScreenRowText(16).substr(24, 30), std::string(30, ' '));
    EXPECT_EQ(ScreenAttr(30, 16), Attr(0, 5));
}

// --- Judging the choice by purpose -----------------------------------------------------------

struct JudgeCase {
    const char* Label;
    int Mode;
    uint8_t Purpose;
    uint8_t First, Second;
    std::vector<uint8_t> Keys;
    const char* Line1; // message shown, "" for none
    const char* Line2; // second line of a two-line message
    // Whether the picker closes on the choice. A warning and a refusal both show a message, so the
    // message alone does not tell.
    bool Accepted;
    uint8_t ResultFirst, ResultSecond;
};

// Purpose 0 accepts a level that the WAD lacks, but warns that the original will be played.
// Purposes 1 and 2 refuse such a level, and purpose 3 refuses one that the WAD already has. In the
// filter case, Up from the extra row lands on E3M5 and a second Up on E2M5, which is in the WAD.
TEST_F(LevelSelectTest, ChoicesAreJudgedByPurposeInBothModes) {
    const char* notInWad = "That Mission Is Not In This WAD";
    const char* original = "You Will Be Playing The Original";
    const char* inUse = "That Mission Is Already In Use";
    const char* levelNotInWad = "That Level Is Not In This WAD";
    const JudgeCase cases[] = {
        {"start level in the WAD", 1, 0, 1, 1, {}, "", "", true, 1, 1},
        {"start level not in the WAD warns", 1, 0, 1, 1, {Right}, notInWad, original, true, 1, 2},
        {"filter in the WAD", 1, 1, 0, 0, {Up, Up}, "", "", true, 2, 5},
        {"filter not in the WAD", 1, 1, 1, 1, {Down}, notInWad, "", false, 1, 1},
        {"existing level in the WAD", 1, 2, 2, 5, {}, "", "", true, 2, 5},
        {"existing level not in the WAD", 1, 2, 2, 5, {Left}, notInWad, "", false, 2, 5},
        {"free slot in use", 1, 3, 1, 1, {}, inUse, "", false, 1, 1},
        {"free slot", 1, 3, 1, 1, {Down, Down}, "", "", true, 3, 1},
        {"DOOM II start level not in the WAD",
         2,
         0,
         1,
         0,
         {Right},
         levelNotInWad,
         original,
         true,
         2,
         0},
        {"DOOM II free slot in use",
         2,
         3,
         1,
         0,
         {},
         "That Level Is Already In Use",
         "",
         false,
         1,
         0},
        {"DOOM II free slot", 2, 3, 1, 0, {Down}, "", "", true, 9, 0},
        {"DOOM II existing level",
         2,
         2,
         1,
         0,
         {Right, Right, Right, Right, Right, Right},
         "",
         "",
         true,
         7,
         0},
        {"DOOM II filter not in the WAD", 2, 1, 7, 0, {Down}, levelNotInWad, "", false, 7, 0},
    };
    for (const JudgeCase& c : cases) {
        SCOPED_TRACE(c.Label);
        UseMode(c.Mode);
        // Two levels for each mode, so every case has a level that is present and others that are
        // not.
        PutWad(NamedLumps({"E1M1", "E2M5", "MAP01", "MAP07"}));
        // Cases with a message run twice: once to look at the message while it waits, and once
        // with a key that dismisses it.
        bool message = c.Line1[0] != '\0';
        if (message) {
            // The message box waits for its key over the picker.
            SetTextMode(false);
            uint8_t f = c.First, s = c.Second;
            Keys(c.Keys);
            ScriptKey(13);
            EXPECT_THROW(SelectLevel(2, f, s, c.Purpose, 5, ""), KeyScriptEnded);
            EXPECT_TRUE(Shows(11, "[ Status ]"));
            EXPECT_TRUE(Shows(13, c.Line1)) << ScreenRowText(13);
            if (c.Line2[0] != '\0') {
                EXPECT_TRUE(Shows(14, c.Line2)) << ScreenRowText(14);
            } else {
                // A message of one line leaves the second line of its box blank.
                EXPECT_TRUE(Shows(14, std::string(42, ' ')));
            }
            // While the message stands, the caller's pair is still the old one, even when the
            // choice will be accepted afterwards.
            EXPECT_EQ(f, c.First);
            EXPECT_EQ(s, c.Second);
        }
        SetTextMode(false);
        // Taken right before the call and compared afterwards, so the check concerns this call
        // alone, whatever earlier aborted pickers left behind.
        int savedScreens = SavedScreenCount();
        std::vector<std::string> before;
        for (int row = 1; row <= 25; row++) before.push_back(ScreenRowText(row));
        uint8_t f = c.First, s = c.Second;
        Keys(c.Keys);
        // Space selects just as Enter did in the first run.
        ScriptKey(' ');
        if (message) ScriptKey('X');
        if (c.Accepted) {
            SelectLevel(2, f, s, c.Purpose, 5, "");
            for (int row = 1; row <= 25; row++) EXPECT_EQ(ScreenRowText(row), before[row - 1]);
            EXPECT_EQ(SavedScreenCount(), savedScreens);
        } else {
            // Refused: the picker stays open on the pair it was given.
            EXPECT_THROW(SelectLevel(2, f, s, c.Purpose, 5, ""), KeyScriptEnded);
            // The expected place is computed from the starting pair, not from the keys. After Down
            // from E1M1 is refused, the cursor must be back on E1M1.
            LevelCursor back = LevelCursorFor(c.First, c.Second, c.Purpose);
            EXPECT_EQ(CursorColumn(back.Row), back.Column);
            EXPECT_FALSE(Shows(11, "[ Status ]"));
        }
        // For a refused choice, the expected result in the table is the starting pair.
        EXPECT_EQ(f, c.ResultFirst);
        EXPECT_EQ(s, c.ResultSecond);
    }
}

TEST_F(LevelSelectTest, EscAndTheExtraRowByPurpose) {
    for (int mode = 1; mode <= 2; mode++) {
        for (uint8_t purpose = 0; purpose <= 3; purpose++) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " purpose " << int(purpose));
            UseMode(mode);
            PutWad(NamedLumps({"E1M1", "MAP01"}));
            // In DOOM II the second number is unused and stays 0.
            uint8_t start = mode == 1 ? 1 : 0;
            uint8_t f = 1, s = start;
            // Moves the cursor off the starting level before Esc, so a picker that returned its
            // cursor position would be noticed.
            ScriptExtended(Right);
            ScriptKey(27);
            SelectLevel(2, f, s, purpose, 5, "");
            // Esc leaves the pair alone for a start level or a filter, where the old setting goes
            // on. For purposes 2 and 3 it clears the pair, and 0, 0 tells the caller that no level
            // was chosen.
            bool cleared = purpose >= 2;
            EXPECT_EQ(f, cleared ? 0 : 1);
            EXPECT_EQ(s, cleared ? 0 : start);

            f = 1;
            s = start;
            // Four steps reach the extra row in both modes: DOOM II needs all four, while DOOM
            // arrives after three and the last one has no effect.
            Keys({Down, Down, Down, Down});
            ScriptKey(13);
            SelectLevel(2, f, s, purpose, 5, "");
            // Choosing the extra row gives 0, 0 for each purpose, without a message.
            EXPECT_EQ(f, 0);
            EXPECT_EQ(s, 0);
        }
    }
}

// --- RenameLumpName and RenameLevel ----------------------------------------------------------

struct NameCase {
    int Mode;
    std::string Name;
    uint8_t OldFirst, OldSecond, NewFirst, NewSecond;
    // An empty text also means that RenameLumpName must return false.
    std::string Expected; // "" when the name stays
};

// In DOOM mode the name must begin with the level code, or with it after "D_" as music does; what
// follows is kept, so E1M1XY becomes E3M9XY. In DOOM II it must be MAP and a number. The number is
// compared by value, so MAP1 matches map 1, and it is written back with two digits, as in MAP03.
// Renaming a level to itself counts as no change.
TEST_F(LevelSelectTest, LumpNamesOfTheOldLevelGetTheNewLevel) {
    const NameCase cases[] = {
        {1, "E1M1", 1, 1, 2, 5, "E2M5"},     {1, "D_E1M1", 1, 1, 2, 5, "D_E2M5"},
        {1, "E1M1XY", 1, 1, 3, 9, "E3M9XY"}, {1, "E1M2", 1, 1, 2, 5, ""},
        {1, "D_E1M2", 1, 1, 2, 5, ""},       {1, "DE1M1", 1, 1, 2, 5, ""},
        {1, "MAP01", 1, 1, 2, 5, ""},        {1, "E1M1", 1, 1, 1, 1, ""},
        {2, "MAP01", 1, 0, 7, 0, "MAP07"},   {2, "MAP1", 1, 0, 12, 0, "MAP12"},
        {2, "MAP12", 12, 0, 3, 0, "MAP03"},  {2, "XYZ01", 1, 0, 7, 0, ""},
        {2, "D_MAP01", 1, 0, 7, 0, ""},      {2, "MAP10", 1, 0, 7, 0, ""},
        {2, "E1M1", 1, 1, 7, 0, ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        GameMode = static_cast<uint8_t>(c.Mode);
        // A lump name is eight bytes padded with zeros, with no terminator when all eight are
        // used. The whole field is compared below, so stray bytes in the padding are found too.
        char name[8] = {};
        std::memcpy(name, c.Name.data(), c.Name.size());
        bool renamed = RenameLumpName(name, c.OldFirst, c.OldSecond, c.NewFirst, c.NewSecond);
        EXPECT_EQ(renamed, !c.Expected.empty());
        std::string expected = c.Expected.empty() ? c.Name : c.Expected;
        expected.resize(8, '\0');
        EXPECT_EQ(std::string(name, 8), expected);
    }
}

// Offsets at which two byte strings differ.
std::vector<size_t> Differences(const std::string& a, const std::string& b) {
    // Compares the common length only. A change in file size does not show here and has to be
    // checked separately.
    std::vector<size_t> at;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        if (a[i] != b[i]) at.push_back(i);
    return at;
}

// Offset of the directory entry whose name is name in a WAD built by BuildWad.
size_t EntryOffset(const std::string& wad, const std::string& name) {
    // A WAD header has the number of entries at offset 4 and the directory's offset at 8. Each
    // entry takes 16 bytes, with the name in the last eight.
    uint32_t count = 0, dir = 0;
    std::memcpy(&count, wad.data() + 4, 4);
    std::memcpy(&dir, wad.data() + 8, 4);
    for (uint32_t i = 0; i < count; i++) {
        std::string n = wad.substr(dir + 16 * i + 8, 8);
        // For a name of eight characters find returns npos, and substr then keeps all of it.
        n = n.substr(0, n.find('\0'));
        if (n == name) return dir + 16 * i;
    }
    return std::string::npos;
}

class RenameLevelTest : public LevelSelectTest {
  protected:
    void SetUp() override {
        LevelSelectTest::SetUp();
        // These tests take real levels from the Freedoom files. A skip in SetUp keeps the test
        // body from running.
        if (!std::filesystem::exists(Freedoom1Wad) || !std::filesystem::exists(Freedoom2Wad))
            GTEST_SKIP() << "the Freedoom IWADs are needed";
    }
};

TEST_F(RenameLevelTest, DoomLevelAndItsMusicMoveFromE1M1ToE2M5) {
    std::vector<FixtureLump> lumps = LevelLumps(Freedoom1Wad, "E1M1");
    lumps.push_back({"D_E1M1", "music"});
    // A second level with lumps of the same names as the first. It must stay as it is, which shows
    // that the rename goes by the marker and not by position.
    for (const FixtureLump& l : LevelLumps(Freedoom1Wad, "E1M2")) lumps.push_back(l);
    lumps.push_back({"DEMO1", "demo"});
    std::string before = BuildWad(lumps);
    WriteHostFile(Host("newlevel.wad"), before);

    RenameLevel("NEWLEVEL.WAD", 1, 1, 2, 5);

    // The expected file is built from the same lumps with the new names, so a byte comparison
    // covers data, order and directory together.
    std::vector<FixtureLump> renamed = LevelLumps(Freedoom1Wad, "E1M1", "E2M5");
    renamed.push_back({"D_E2M5", "music"});
    for (const FixtureLump& l : LevelLumps(Freedoom1Wad, "E1M2")) renamed.push_back(l);
    renamed.push_back({"DEMO1", "demo"});
    std::string after = ReadHostFile(Host("newlevel.wad"));
    EXPECT_EQ(after.size(), before.size());
    // Written as a comparison inside EXPECT_TRUE so that a failure does not print two whole WADs.
    EXPECT_TRUE(after == BuildWad(renamed));
    // Only the names of the two entries changed.
    size_t marker = EntryOffset(before, "E1M1"), music = EntryOffset(before, "D_E1M1");
    for (size_t at : Differences(before, after)) {
        // The name field starts 8 bytes into the directory entry and is 8 bytes long.
        bool inMarker = at >= marker + 8 && at < marker + 16;
        bool inMusic = at >= music + 8 && at < music + 16;
        EXPECT_TRUE(inMarker || inMusic) << at;
    }
    EXPECT_EQ(Differences(before, after).size(), 4u); // "12" to "25" in each name
}

TEST_F(RenameLevelTest, DoomIIRenamesOnlyTheMarker) {
    UseMode(2);
    std::vector<FixtureLump> lumps = LevelLumps(Freedoom2Wad, "MAP01");
    // DOOM II music names carry no map number, so they stay. XYZ01 has the digits of map 1 but not
    // the MAP prefix and stays as well.
    lumps.push_back({"D_RUNNIN", "music"});
    lumps.push_back({"XYZ01", "other"});
    lumps.push_back({"MAP02", ""});
    std::string before = BuildWad(lumps);
    WriteHostFile(Host("newlevel.wad"), before);

    RenameLevel("NEWLEVEL.WAD", 1, 0, 7, 0);

    std::string after = ReadHostFile(Host("newlevel.wad"));
    std::string expected = before;
    size_t marker = EntryOffset(before, "MAP01");
    // The fifth letter of the name: MAP01 becomes MAP07 by this single byte.
    expected[marker + 8 + 4] = '7';
    EXPECT_TRUE(after == expected);
    EXPECT_EQ(Differences(before, after), std::vector<size_t>{marker + 12});
}

TEST_F(RenameLevelTest, NothingIsWrittenBeyondTheDirectory) {
    std::string wad = BuildWad(NamedLumps({"E1M1", "THINGS", "D_E1M1"}));
    // The header claims three more entries than there are; a part of one follows.
    wad[4] = static_cast<char>(wad[4] + 3);
    // Eight zero bytes and the first two letters of a name: ten bytes of the sixteen an entry
    // needs. The length is given explicitly because the text contains zeros, at which the string
    // would otherwise end.
    wad += std::string("\0\0\0\0\0\0\0\0E1", 10);
    WriteHostFile(Host("newlevel.wad"), wad);
    RenameLevel("NEWLEVEL.WAD", 1, 1, 3, 2);
    std::string after = ReadHostFile(Host("newlevel.wad"));
    // The file must not grow, although the header promises entries beyond its end.
    ASSERT_EQ(after.size(), wad.size());
    EXPECT_EQ(after.substr(EntryOffset(wad, "E1M1") + 8, 4), "E3M2");
    EXPECT_EQ(after.substr(EntryOffset(wad, "D_E1M1") + 8, 6), "D_E3M2");
    // E1M1 to E3M2 changes two digits in each of the two names. The wrong entry count in the
    // header and the bytes at the end are left as they were.
    EXPECT_EQ(Differences(wad, after).size(), 4u);

    // A directory offset past the end of the file: nothing is touched.
    std::string odd = BuildWad(NamedLumps({"E1M1"}));
    // Overwrites the low byte of the directory offset with 127, which lies beyond the end of this
    // small file.
    odd[8] = static_cast<char>(0x7F);
    WriteHostFile(Host("newlevel.wad"), odd);
    RenameLevel("NEWLEVEL.WAD", 1, 1, 3, 2);
    EXPECT_TRUE(ReadHostFile(Host("newlevel.wad")) == odd);
}

// --- UpdateLevelAssignment -------------------------------------------------------------------

TEST_F(LevelSelectTest, MissingWadIsReportedAndNothingSaved) {
    WadTable[2].FileName.Set("NOWAD");
    // Without a scripted key the call stops at the message, which can then be read from the
    // screen. The second call below gets its key and runs to the end.
    EXPECT_THROW(UpdateLevelAssignment(2, {.DeleteUnzipped = true}), KeyScriptEnded);
    EXPECT_TRUE(Shows(13, "NOWAD.WAD Not Found"));
    SetTextMode(false);
    int savedScreens = SavedScreenCount();
    ScriptKey('X');
    UpdateLevelAssignment(2, {.DeleteUnzipped = true});
    EXPECT_EQ(SavedScreenCount(), savedScreens);
    // The dialogue returns before anything is saved, so the database file is not even created.
    EXPECT_FALSE(FileExists("TW.DAT\\WADDATA.TW"));
}

TEST_F(LevelSelectTest, WadWithoutLevelsIsReportedThenSaved) {
    for (int mode = 1; mode <= 2; mode++) {
        SCOPED_TRACE(mode);
        UseMode(mode);
        // Makes sure that the file found at the end was written in this round. DeleteFile accepts
        // a file that does not exist.
        DeleteFile(mode == 1 ? "TW.DAT\\WADDATA.TW" : "TW2.DAT\\WADDATA.TW2");
        if (mode == 2) {
            ASSERT_EQ(DosMakeDir("TW2.DAT"), DosOk);
        }
        // The WAD holds a level of the other mode, which must count as no level at all.
        PutWad(NamedLumps({"DEMO1", mode == 1 ? "MAP01" : "E1M1"}));
        EXPECT_THROW(UpdateLevelAssignment(2, {.DeleteUnzipped = true}), KeyScriptEnded);
        EXPECT_TRUE(
            Shows(13, mode == 1 ? "No Episode/Mission Replacements" : "No Level Replacements"));
        ScriptKey('X');
        // One key for the message is all the call gets, so no picker may open afterwards. The
        // record is saved all the same.
        UpdateLevelAssignment(2, {.DeleteUnzipped = true});
        EXPECT_TRUE(FileExists(mode == 1 ? "TW.DAT\\WADDATA.TW" : "TW2.DAT\\WADDATA.TW2"));
    }
}

TEST_F(LevelSelectTest, ReassignmentLoopsUntilEscWithoutArchive) {
    PutWad(NamedLumps({"E1M1", "THINGS", "D_E1M1"}));
    // Old: E1M1. New: E1M1 refused, then E2M5. The Old picker opens again on E2M5.
    ScriptKey(13);
    // The first Enter took E1M1 in the Old picker, and this one takes E1M1 in the New picker. That
    // level is in use, so a message appears and X dismisses it. Down and four times Right then
    // lead to E2M5.
    ScriptKey(13);
    ScriptKey('X');
    Keys({Down, Right, Right, Right, Right});
    ScriptKey(13);
    EXPECT_THROW(UpdateLevelAssignment(2, {.DeleteUnzipped = true}), KeyScriptEnded);
    EXPECT_TRUE(Shows(9, "[ Old Episode/Mission ]"));
    // Column 40 is mission 5 (30 + 2 * 5) and row 13 is episode 2: the Old picker starts on the
    // level just assigned.
    EXPECT_EQ(CursorColumn(13), 40);
    std::vector<LumpEntry> dir;
    ReadWadDirectory("NEWLEVEL.WAD", dir);
    // The directory keeps its order, with the marker first and the music third. The length is
    // given because a name field need not end with a zero.
    EXPECT_EQ(std::string(dir[0].Name, 4), "E2M5");
    EXPECT_EQ(std::string(dir[2].Name, 6), "D_E2M5");

    // Again from E2M5: E2M5 to E1M5 (the New picker is titled), then Esc in the Old picker.
    SetTextMode(false);
    ScriptKey(13);
    ScriptExtended(Up);
    // The script ends inside the New picker, before a choice. Nothing has been renamed, so the
    // next call starts from E2M5 again.
    EXPECT_THROW(UpdateLevelAssignment(2, {.DeleteUnzipped = true}), KeyScriptEnded);
    EXPECT_TRUE(Shows(9, "[ New Episode/Mission ]"));
    ScriptKey(13);
    ScriptExtended(Up);
    ScriptKey(13);
    ScriptKey(27);
    UpdateLevelAssignment(2, {.DeleteUnzipped = true});
    ReadWadDirectory("NEWLEVEL.WAD", dir);
    EXPECT_EQ(std::string(dir[0].Name, 4), "E1M5");
    EXPECT_EQ(std::string(dir[2].Name, 6), "D_E1M5");
    // Without an archive the level code stays; the record is saved; CleanType 1 keeps the WAD.
    EXPECT_EQ(WadTable[2].EpisodeMission.Get(), "OLD ");
    EXPECT_TRUE(FileExists("TW.DAT\\WADDATA.TW"));
    EXPECT_TRUE(FileExists("NEWLEVEL.WAD"));
}

TEST_F(LevelSelectTest, EscInTheNewPickerChangesNothing) {
    std::string wad = BuildWad(NamedLumps({"E1M1", "THINGS"}));
    WriteHostFile(Host("newlevel.wad"), wad);
    ScriptKey(13);
    ScriptExtended(Down);
    // Esc in the New picker ends the whole dialogue. If the Old picker opened again, the script
    // would be empty and KeyScriptEnded would fail the test.
    ScriptKey(27);
    UpdateLevelAssignment(2, {.DeleteUnzipped = true});
    EXPECT_TRUE(ReadHostFile(Host("newlevel.wad")) == wad);
}

} // namespace

// --- Re-assignment of a WAD kept in an archive ---------------------------------------------

namespace {

class ArchivedReassignment : public ArchiveTest {
  protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // A skip in the base SetUp returns from that function only. Without this line the archive
        // would be built even though the test is being skipped.
        if (IsSkipped()) return;
        // With 0 the unpacked WAD is removed after the update, so what remains is the copy in the
        // archive.
        Config.CleanType = 0;
        AddWad(2, "NEWLEVEL", "SUB");
        WadTable[2].EpisodeMission.Set("E1M1");
        // A second record with a level code between the old E1M1 and the new E2M5, so that the
        // rename changes the sort order.
        AddWad(3, "AAA", "");
        WadTable[3].EpisodeMission.Set("E1M9");
        // The member is a day old, as an archived WAD is: "-u" replaces only older members.
        std::string staging = GameDir + "-zip";
        std::filesystem::create_directories(staging);
        WriteHostFile(staging + "/NEWLEVEL.WAD", Original());
        std::filesystem::last_write_time(staging + "/NEWLEVEL.WAD",
                                         std::filesystem::file_time_type::clock::now() -
                                             std::chrono::hours(24));
        std::filesystem::create_directories(Host("wads/sub"));
        // Changing into the staging directory first stores the member as plain NEWLEVEL.WAD,
        // without a path.
        std::string line = "cd " + ShellQuote(staging) + " && zip -q " +
                           ShellQuote(Host("wads/sub/newlevel.zip")) + " NEWLEVEL.WAD";
        ASSERT_EQ(std::system(line.c_str()), 0);
        // From here on the WAD exists only inside the archive, and the dialogue has to unpack it
        // before it can rename anything.
        std::filesystem::remove_all(staging);
    }
    void TearDown() override {
        SetUpMode(1);
        ArchiveTest::TearDown();
    }
    // Built anew on each call with the same bytes, so it serves both as the archive's content and
    // as the reference to compare with.
    static std::string Original() { return BuildWad(NamedLumps({"E1M1", "THINGS", "D_E1M1"})); }
    // Old E1M1, New E2M5, then Esc in the Old picker.
    static void MoveE1M1ToE2M5() {
        ScriptKey(13);
        for (uint8_t k : {Down, Right, Right, Right, Right}) ScriptExtended(k);
        ScriptKey(13);
        ScriptKey(27);
        ScriptPause(1);
    }
};

TEST_F(ArchivedReassignment, SaveChangesQuestionAfterARename) {
    // The question comes once, after Esc has closed the Old picker, and not after each rename. No
    // answer is scripted, so the call stops while it is on the screen.
    MoveE1M1ToE2M5();
    EXPECT_THROW(UpdateLevelAssignment(2, {.DeleteUnzipped = true}), KeyScriptEnded);
    EXPECT_EQ(ScreenChar(20, 12), 0xDA);
    EXPECT_EQ(ScreenAttr(20, 12), Attr(10, 2));
    EXPECT_EQ(ScreenChar(59, 14), 0xD9);
    EXPECT_NE(ScreenRowText(12).find("[ Save Changes ]"), std::string::npos);
    EXPECT_NE(ScreenRowText(14).find("[ Y or [N] ]"), std::string::npos);
    std::string question = "Update NEWLEVEL.ZIP?";
    // Centres the text in 80 columns: 20 characters give (81 - 20) / 2 = 30, so the question takes
    // columns 30 to 49.
    int column = (81 - static_cast<int>(question.size())) / 2;
    EXPECT_EQ(ScreenRowText(13).substr(column - 1, question.size()), question);
    EXPECT_EQ(ScreenAttr(column, 13), Attr(15, 2));
    // The level code is set before the answer.
    EXPECT_EQ(WadTable[2].EpisodeMission.Get(), "E2M5");
}

TEST_F(ArchivedReassignment, YesReplacesTheWadInItsArchiveAndResorts) {
    // Sorts by the level code, the field that the rename changes.
    Config.SortFields = "3  ";
    MoveE1M1ToE2M5();
    ScriptKey('Y');
    UpdateLevelAssignment(2, {.DeleteUnzipped = true});
    std::string packed = ZipMember("wads/sub/newlevel.zip", "NEWLEVEL.WAD");
    ASSERT_EQ(packed.size(), Original().size());
    // The directory ends the file with three entries of 16 bytes. The marker's name is therefore
    // 48 - 8 bytes before the end and the music's name 16 - 8.
    EXPECT_EQ(packed.substr(packed.size() - 48 + 8, 4), "E2M5");
    EXPECT_EQ(packed.substr(packed.size() - 16 + 8, 6), "D_E2M5");
    // Sorted by level code: AAA (E1M9) now comes before NEWLEVEL (E2M5).
    EXPECT_EQ(WadTable[2].FileName.Get(), "AAA");
    EXPECT_EQ(WadTable[3].FileName.Get(), "NEWLEVEL");
    // The new code moved to slot 3 along with its record. After an update, a slot number held by a
    // caller may refer to a different WAD.
    EXPECT_EQ(WadTable[3].EpisodeMission.Get(), "E2M5");
    // CleanType 0: the unpacked WAD is deleted again.
    EXPECT_FALSE(FileExists("NEWLEVEL.WAD"));
}

TEST_F(ArchivedReassignment, NoKeepsTheArchiveButTheRecordHoldsTheNewCode) {
    // Enter (13) takes the default, which is No, as the brackets in "[ Y or [N] ]" show.
    for (uint8_t answer : {uint8_t('N'), uint8_t(13)}) {
        SCOPED_TRACE(int(answer));
        // The round before left E2M5 in the record, so the old code is put back. The archive needs
        // no such step, as it was not changed.
        WadTable[2].EpisodeMission.Set("E1M1");
        MoveE1M1ToE2M5();
        ScriptKey(answer);
        UpdateLevelAssignment(2, {.DeleteUnzipped = true});
        EXPECT_TRUE(ZipMember("wads/sub/newlevel.zip", "NEWLEVEL.WAD") == Original());
        // After No, the record and the archive disagree: the table says E2M5 while the packed WAD
        // still has E1M1.
        EXPECT_EQ(WadTable[2].EpisodeMission.Get(), "E2M5");
        EXPECT_FALSE(FileExists("NEWLEVEL.WAD"));
    }
}

// A record whose FileName is a path (a hand-edited database) never has a file rewritten: the
// directory OUT stands for the world outside the game directory.
TEST_F(LevelSelectTest, DamagedRecordRewritesNothing) {
    std::string outside = BuildWad({{"E1M1", ""}});
    WriteHostFile(Host("out/b.wad"), outside);
    // With the extension added, this names the file just written. The file exists and has a real
    // level, so the record has to be turned away because of the path in its name.
    WadTable[2].FileName.Set("OUT\\B");
    EXPECT_NO_THROW(UpdateLevelAssignment(2, {.DeleteUnzipped = true})); // asks nothing
    EXPECT_EQ(ReadHostFile(Host("out/b.wad")), outside);
}

} // namespace
