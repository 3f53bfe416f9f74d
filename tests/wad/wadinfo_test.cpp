// Screen cells of the WAD Information screen in both modes, for a PWAD and for slot 1.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "archive/wadfiles.h"
#include "core/configrecord.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "support/testenv.h"
#include "support/wadfixture.h"
#include "wad/wadinfo.h"

// Attribute of a foreground colour on the window's magenta background.
static uint8_t OnMagenta(int fg) {
    // The colour goes in the low four bits and must stay below 16; 14 gives 0x5E.
    return static_cast<uint8_t>(fg | (5 << 4));
}

// Fixture for driving the screen through shared globals: the slot table, GameMode, Config and the
// key script. A test sets the mode, writes a WAD, fills a record with SetRecord, runs the screen
// and then reads the cells left behind.
class WadInfoScreen : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        for (int slot = 1; slot <= 4; slot++) ClearSlot(slot);
        // With 1, closing the screen leaves files on the delete list alone, so tests that pass
        // true for clean-up keep their WADs; CleanUpOnCloseFollowsCleanType sets its own values.
        Config.CleanType = 1;
    }
    void TearDown() override {
        // GameMode is global and some tests leave it at 2, while MissingWadShowsNotFound sets no
        // mode itself.
        GameMode = 1;
        GameDirTest::TearDown();
    }
    // The name goes in without its extension. The size shown on screen comes from this record and
    // need not match the file on disk.
    void SetRecord(int slot, const std::string& name, uint16_t sizeKb) {
        WadTable[slot].FileName.Set(name);
        WadTable[slot].Size = sizeKb;
    }
    // Runs the screen until the key script runs out and leaves what it shows then.
    void ShowUntilKeysEnd(int slot) {
        // The exception leaves the screen at its first key wait without a scripted key, before the
        // normal close can restore the old contents. With an empty script that is the very first
        // wait, be it a message box or the window itself.
        EXPECT_THROW(ShowWadInformation(slot, true, 0, 0), KeyScriptEnded);
    }
    // Columns x..x+n-1 of row y.
    static std::string Cells(int x, int y, int n) { return ScreenRowText(y).substr(x - 1, n); }
    void ExpectLine(int row, const std::string& label, const std::string& value) {
        // Label and dots together fill columns 26 to 51, so the value starts at 52: "DEMO(s)" has
        // 7 characters and gets 19 dots. A label longer than 26 would wrap the unsigned
        // subtraction.
        std::string dots(26 - label.size(), '.');
        EXPECT_EQ(Cells(26, row, 26 + static_cast<int>(value.size())), label + dots + value) << row;
        EXPECT_EQ(ScreenAttr(26, row), OnMagenta(15));
        EXPECT_EQ(ScreenAttr(51, row), OnMagenta(13));
        EXPECT_EQ(ScreenAttr(52, row), OnMagenta(14));
    }
    void ExpectFrame() {
        EXPECT_EQ(Cells(31, 3, 19), "[ WAD Information ]");
        EXPECT_EQ(ScreenAttr(33, 3), OnMagenta(14));
        // Code page 437 corners: the top left at column 10, row 3 and the bottom right at column
        // 70, row 23 pin down the window's extent.
        EXPECT_EQ(ScreenChar(10, 3), 0xDA);
        EXPECT_EQ(ScreenChar(70, 23), 0xD9);
        EXPECT_NE(ScreenRowText(23).find("[ <D> Detailed Information, <ESC> Quit ]"),
                  std::string::npos);
        EXPECT_EQ(ScreenAttr(72, 10), 0x08); // shadow
    }
};

TEST_F(WadInfoScreen, DoomModeWad) {
    GameMode = 1;
    std::vector<FixtureLump> lumps = LevelLumps(Freedoom1Wad, "E1M1", "E2M5");
    // Each name feeds one line below: the two demos give "1,3" with the gap kept, and D_E2M5
    // counts as music.
    for (const char* name : {"DEMO1", "F_SKY1", "D_E2M5", "DEMO3"}) lumps.push_back({name, "x"});
    // The file name is lower case while the record is upper case, so finding the file must not
    // depend on case.
    WriteHostFile(Host("newlevel.wad"), BuildWad(lumps));
    SetRecord(2, "NEWLEVEL", 1234);
    ShowUntilKeysEnd(2);

    ExpectFrame();
    // The title is centred by starting at 40 - length / 2: 22 characters start at 29. The other
    // tests' titles fit too, 19 at 31 and 20 at 30.
    EXPECT_EQ(Cells(29, 5, 22), " NEWLEVEL.WAD (1,234k)");
    EXPECT_EQ(ScreenAttr(30, 5), OnMagenta(0));
    EXPECT_EQ(Cells(37, 7, 9), "(Mission)");
    EXPECT_EQ(Cells(33, 8, 17), "1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(Cells(21, 10, 9), "(Episode)");
    EXPECT_EQ(ScreenAttr(21, 10), OnMagenta(15));
    for (int e = 1; e <= 3; e++) {
        EXPECT_EQ(ScreenChar(31, 8 + e), '0' + e);
        for (int m = 1; m <= 9; m++) {
            // Replaced and untouched missions share the same square and differ only in colour.
            // E2M5 sits at column 31 + 2 * 5 = 41, row 8 + 2 = 10.
            bool marked = e == 2 && m == 5;
            EXPECT_EQ(ScreenChar(31 + 2 * m, 8 + e), 254);
            EXPECT_EQ(ScreenChar(30 + 2 * m, 8 + e), ' ');
            EXPECT_EQ(ScreenAttr(31 + 2 * m, 8 + e), OnMagenta(marked ? 14 : 13)) << e << m;
        }
    }
    ExpectLine(13, "DEMO(s)", "1,3");
    ExpectLine(14, "Title Picture", "NO");
    ExpectLine(15, "Sky Graphics", "NO"); // F_SKY1 is a floor
    ExpectLine(16, "Wall Graphics", "NO");
    ExpectLine(17, "Floor Graphics", "YES");
    ExpectLine(18, "Thing/Monster Graphics", "NO");
    ExpectLine(19, "Other Graphics", "NO");
    ExpectLine(20, "Music", "YES");
    ExpectLine(21, "Sound Effects", "NO");
}

TEST_F(WadInfoScreen, DoomIIModeWad) {
    GameMode = 2;
    std::vector<FixtureLump> lumps = LevelLumps(Freedoom2Wad, "MAP12", "MAP07");
    // MAP33 has no cell in the 32-level grid and must not disturb it. The lumps are empty, so the
    // name alone decides whether a line says YES.
    for (const char* name : {"MAP33", "TITLEPIC", "DSPISTOL", "STFST01"})
        lumps.push_back({name, ""});
    WriteHostFile(Host("MAPPACK.WAD"), BuildWad(lumps));
    SetRecord(3, "MAPPACK", 999);
    ShowUntilKeysEnd(3);

    ExpectFrame();
    EXPECT_EQ(Cells(31, 5, 19), " MAPPACK.WAD (999k)");
    EXPECT_EQ(Cells(37, 7, 6), "Levels");
    EXPECT_EQ(ScreenAttr(37, 7), OnMagenta(15));
    std::string row11;
    // Each level takes five columns: a two-character number, a space, the square and a space.
    // Eight of them fill the 40 columns compared below.
    for (int map = 25; map <= 32; map++) row11 += std::to_string(map) + " \xFE ";
    EXPECT_EQ(Cells(21, 11, 40), row11);
    EXPECT_EQ(Cells(21, 8, 5), " 1 \xFE ");
    for (int map = 1; map <= 32; map++) {
        // Levels run eight to a row, so MAP07 gives k = 6, r = 0 and its square is at column 54,
        // row 8.
        int k = (map - 1) % 8, r = (map - 1) / 8;
        EXPECT_EQ(ScreenChar(24 + 5 * k, 8 + r), 254);
        EXPECT_EQ(ScreenAttr(22 + 5 * k, 8 + r), OnMagenta(15));
        EXPECT_EQ(ScreenAttr(24 + 5 * k, 8 + r), OnMagenta(map == 7 ? 14 : 13)) << map;
    }
    ExpectLine(13, "DEMO(s)", "<NONE>");
    ExpectLine(14, "Title Picture", "YES");
    ExpectLine(15, "Sky Graphics", "NO");
    ExpectLine(19, "Other Graphics", "YES");
    ExpectLine(20, "Music", "NO");
    ExpectLine(21, "Sound Effects", "YES");
}

TEST_F(WadInfoScreen, GameWadIsNotRead) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        GameMode = static_cast<uint8_t>(mode);
        // Not a WAD at all: slot 1 is shown fully marked whatever its file holds.
        WriteHostFile(Host("DOOM2.WAD"), "not a wad");
        SetRecord(1, "DOOM2", 14604);
        ShowUntilKeysEnd(1);
        EXPECT_EQ(Cells(30, 5, 20), " DOOM2.WAD (14,604k)");
        if (mode == 1) {
            for (int e = 1; e <= 3; e++)
                for (int m = 1; m <= 9; m++)
                    EXPECT_EQ(ScreenAttr(31 + 2 * m, 8 + e), OnMagenta(14));
        } else {
            for (int map = 1; map <= 32; map++)
                EXPECT_EQ(ScreenAttr(24 + 5 * ((map - 1) % 8), 8 + (map - 1) / 8), OnMagenta(14));
        }
        ExpectLine(13, "DEMO(s)", "1,2,3"); // no "No ... Replacements" box over it
        ExpectLine(14, "Title Picture", "YES");
        ExpectLine(18, "Thing/Monster Graphics", "YES");
        ExpectLine(21, "Sound Effects", "YES");
    }
}

TEST_F(WadInfoScreen, NoReplacementsBox) {
    struct Case {
        int Mode;
        const char* Level;
        const char* Message;
    };
    // Both levels lie outside the grids, which end at episode 3 and level 32, so they count as no
    // replacement at all.
    for (const Case& c : {Case{1, "E4M1", "No Episode/Mission Replacements"},
                          Case{2, "MAP33", "No Level Replacements"}}) {
        SCOPED_TRACE(c.Level);
        GameMode = static_cast<uint8_t>(c.Mode);
        WriteHostFile(Host("ODD.WAD"), BuildWad(NamedLumps({c.Level, "THINGS"})));
        SetRecord(2, "ODD", 1);
        ShowUntilKeysEnd(2); // stops in the box's key wait
        EXPECT_NE(ScreenRowText(13).find(c.Message), std::string::npos);
        EXPECT_NE(ScreenRowText(15).find("Press Any Key To Continue"), std::string::npos);
        EXPECT_EQ(Cells(31, 3, 19), "[ WAD Information ]");

        // A key closes the box and the screen stays usable.
        ScriptText("x");
        // This is a fresh run from the start: the box opens again, "x" closes it, and the next key
        // wait ends the script. Row 13, which the box had covered, can now be read.
        ShowUntilKeysEnd(2);
        EXPECT_EQ(ScreenRowText(13).find(c.Message), std::string::npos);
        ExpectLine(13, "DEMO(s)", "<NONE>");
    }
}

TEST_F(WadInfoScreen, MissingWadShowsNotFound) {
    SetRecord(2, "MISSING", 10);
    ShowUntilKeysEnd(2);
    EXPECT_NE(ScreenRowText(13).find("MISSING.WAD Not Found"), std::string::npos);
    // The message comes instead of the window, not on top of it.
    EXPECT_EQ(ScreenRowText(3).find("WAD Information"), std::string::npos);
}

TEST_F(WadInfoScreen, KeysThenEscRestoreTheScreen) {
    GameMode = 1;
    // E1M1 is inside the grid, so no box opens and the first scripted key reaches the window.
    WriteHostFile(Host("NEWLEVEL.WAD"), BuildWad(NamedLumps({"E1M1"})));
    SetRecord(2, "NEWLEVEL", 1);
    for (int y = 1; y <= 25; y++)
        for (int x = 1; x <= 80; x++) {
            // Characters and attributes both vary from cell to cell, so a shifted or partial
            // restore would show up in the comparison. Cell (1, 1) holds 'C' with attribute 1.
            Screen.Cells[CellOffset(x, y)] = static_cast<uint8_t>('A' + (x + y) % 26);
            Screen.Cells[CellOffset(x, y) + 1] = static_cast<uint8_t>(x);
        }
    uint8_t before[ScreenBytes];
    std::memcpy(before, Screen.Cells, ScreenBytes);
    ScriptText("d");    // the Detailed Information options ...
    ScriptKey(27);      // ... left with Esc
    ScriptText("q ");   // other letters are ignored
    ScriptExtended(72); // Up: ignored
    ScriptExtended(59); // F1: ignored
    ScriptKey(27);
    ShowWadInformation(2, true, 0, 0);
    // Nothing left over proves that none of the ignored keys closed the screen early.
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(std::memcmp(before, Screen.Cells, ScreenBytes), 0);

    // Without the file: the message box, a key, then the screen as before.
    SetRecord(2, "MISSING", 1);
    ScriptText("x");
    ShowWadInformation(2, true, 0, 0);
    EXPECT_EQ(std::memcmp(before, Screen.Cells, ScreenBytes), 0);
}

TEST_F(WadInfoScreen, CleanUpOnCloseFollowsCleanType) {
    struct Case {
        bool CleanUp;
        int CleanType;
        bool Deleted;
    };
    GameMode = 1;
    BaseName = "TW";
    std::filesystem::create_directories(Host("tw.dat"));
    SetRecord(2, "NEWLEVEL", 1);
    // Deletion needs both the clean-up argument and clean type 0; changing either one keeps the
    // file.
    for (const Case& c :
         {Case{true, 0, true}, Case{false, 0, false}, Case{true, 1, false}, Case{true, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.CleanUp << " " << c.CleanType);
        // Written anew for each case, because the first one deletes it.
        WriteHostFile(Host("NEWLEVEL.WAD"), BuildWad(NamedLumps({"E1M1"})));
        // Cases that delete nothing may leave this file behind, so it is removed to start each
        // case afresh; removing a missing file is no error.
        std::filesystem::remove(Host("tw.dat/twdel.tw"));
        AddToDeleteList("NEWLEVEL.WAD");
        Config.CleanType = static_cast<uint8_t>(c.CleanType);
        // Esc lets the call return normally, so the clean-up on close gets to run, which
        // ShowUntilKeysEnd would prevent.
        ScriptKey(27);
        ShowWadInformation(2, c.CleanUp, 0, 0);
        EXPECT_EQ(HostFileExists(Host("NEWLEVEL.WAD")), !c.Deleted);
    }
}
