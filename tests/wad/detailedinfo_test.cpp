// Detailed Information: the counting rule, the level walk, the table and the options screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/configrecord.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "platform/byteorder.h"
#include "platform/headless.h"
#include "platform/pckeys.h"
#include "platform/screen.h"
#include "support/testenv.h"
#include "support/wadfixture.h"
#include "ui/textwindow.h"
#include "wad/detailedinfo.h"

namespace {

// Finds the table row of a thing type by linear search. The -1 for an unlisted type must not be
// used as an index, so tests pass listed types or check the result first.
int RowOf(uint16_t type) {
    for (int i = 0; i < ThingCountRowCount; i++)
        if (ThingCountRows[i].Type == type) return i;
    return -1;
}

class DetailedTest : public GameDirTest {
  protected:
    // Sets up DOOM II mode and a WAD of two levels. Type 3004 stands in both maps, 16 only in
    // MAP01 and 82 only in MAP02, so the counts tell which levels were read. Each thing has flag
    // 4, the bit for skills 4 and 5, and therefore counts at the skill configured here.
    void SetUp() override {
        GameDirTest::SetUp();
        GameMode = 2;
        for (int slot = 1; slot <= 3; slot++) ClearSlot(slot);
        Config.SkillLevel = 4;
        WriteHostFile(
            Host("TWOMAPS.WAD"),
            BuildWad({{"MAP01", ""},
                      {"THINGS", ThingBytes(0, 0, 0, 3004, 7) + ThingBytes(0, 0, 0, 16, 4)},
                      {"MAP02", ""},
                      {"THINGS", ThingBytes(0, 0, 0, 3004, 4) + ThingBytes(0, 0, 0, 82, 7)}}));
        WadTable[2].FileName.Set("TWOMAPS");
        // Appears on the options screen as "(1,234k)".
        WadTable[2].Size = 1234;
    }
    void TearDown() override {
        // GameMode is global, and other tests expect mode 1.
        GameMode = 1;
        GameDirTest::TearDown();
    }
    // Columns count from 1 as on the screen, while the row text counts from 0.
    static std::string Cells(int x, int y, int n) { return ScreenRowText(y).substr(x - 1, n); }
};

} // namespace

TEST_F(DetailedTest, AllLevelsOrOneLevelInBothModes) {
    ThingCounts all;
    // Level 0 with mission 0 asks for the whole file, so type 3004 is counted once in each map.
    GatherThingCounts("TWOMAPS.WAD", 0, 0, 4, 0, all);
    EXPECT_EQ(all.Count[RowOf(3004)], 2);
    EXPECT_EQ(all.Count[RowOf(16)], 1);
    EXPECT_EQ(all.Count[RowOf(82)], 1);
    ThingCounts second;
    GatherThingCounts("TWOMAPS.WAD", 2, 0, 4, 0, second);
    EXPECT_EQ(second.Count[RowOf(3004)], 1);
    EXPECT_EQ(second.Count[RowOf(16)], 0);
    ThingCounts none;
    // A level that the WAD does not hold is no error: the counts are simply all zero.
    GatherThingCounts("TWOMAPS.WAD", 9, 0, 4, 0, none);
    for (uint16_t c : none.Count) EXPECT_EQ(c, 0);
    // DOOM mode: E1M2 only, a THINGS lump before any level marker counts only for (0, 0).
    GameMode = 1;
    WriteHostFile(Host("EPIS.WAD"),
                  BuildWad({{"THINGS", ThingBytes(0, 0, 0, 9, 7)},
                            {"E1M1", ""},
                            {"THINGS", ThingBytes(0, 0, 0, 9, 7)},
                            {"E1M2", ""},
                            {"THINGS", ThingBytes(0, 0, 0, 9, 7) + ThingBytes(0, 0, 0, 9, 7)}}));
    ThingCounts e1m2, everything;
    GatherThingCounts("EPIS.WAD", 1, 2, 4, 0, e1m2);
    GatherThingCounts("EPIS.WAD", 0, 0, 4, 0, everything);
    EXPECT_EQ(e1m2.Count[RowOf(9)], 2);
    // One thing before the first marker, one in E1M1 and two in E1M2 make four.
    EXPECT_EQ(everything.Count[RowOf(9)], 4);
}

TEST_F(DetailedTest, FreedoomLevelCountsMatchTheThingsBytes) {
    std::vector<FixtureLump> lumps = LevelLumps(Freedoom2Wad, "MAP01");
    WriteHostFile(Host("FD.WAD"), BuildWad(lumps));
    std::string things;
    for (const FixtureLump& l : lumps)
        if (l.Name == "THINGS") things = l.Data;
    // Skills 1, 3 and 5 reach each of the three skill bits once, combined with each multiplayer
    // setting.
    for (uint8_t skill : {1, 3, 5})
        for (uint8_t multi : {0, 1, 2}) {
            ThingCounts counts;
            GatherThingCounts("FD.WAD", 1, 0, skill, multi, counts);
            // Counted here straight from the bytes.
            std::vector<int> expected(ThingCountRowCount, 0);
            // A thing record is ten bytes, with the type at offset 6 and the flags at 8. The loop
            // condition leaves out an incomplete record at the end.
            for (size_t at = 0; at + 10 <= things.size(); at += 10) {
                const uint8_t* r = reinterpret_cast<const uint8_t*>(things.data()) + at;
                uint16_t type = GetLE16(r + 6), flags = GetLE16(r + 8);
                // Skills 1 and 2 share bit 1, skill 3 has bit 2, and skills 4 and 5 share bit 4.
                int bit = skill <= 2 ? 1 : skill == 3 ? 2 : 4;
                // Flag 16 marks things for multiplayer games. Setting 0 leaves them out, 1 counts
                // them with the rest, and 2 counts them alone without regard to skill. With flags
                // 20 (16 + 4) at skill 5, a thing is left out under 0 and counted under 1 and 2.
                bool in =
                    multi == 2 ? (flags & 16) : (flags & bit) && (multi == 1 || !(flags & 16));
                int row = RowOf(type);
                if (in && row >= 0) expected[row]++;
            }
            int total = 0;
            for (int row = 0; row < ThingCountRowCount; row++) {
                EXPECT_EQ(counts.Count[row], expected[row]) << ThingCountRows[row].Label;
                total += counts.Count[row];
            }
            // Guards against a comparison of zeros with zeros. Setting 2 is exempt, since a level
            // may have few things for multiplayer games.
            if (multi != 2) {
                EXPECT_GT(total, 10) << int(skill);
            }
        }
}

TEST_F(DetailedTest, TableCellsInBothModes) {
    ThingCounts counts;
    // Each row gets its index plus one as count, so the number in a cell tells which table row was
    // drawn there: "Commando" with 3 is row index 2.
    for (int i = 0; i < ThingCountRowCount; i++) counts.Count[i] = static_cast<uint16_t>(i + 1);
    counts.Count[RowOf(2001)] = 12345; // five digits: one column wider
    DrawDetailedTable(counts, 0, 0);
    EXPECT_NE(ScreenRowText(2).find("[ Detailed Information On: All Levels ]"), std::string::npos);
    EXPECT_NE(ScreenRowText(23).find("Press Any Key To Continue"), std::string::npos);
    EXPECT_EQ(Cells(5, 4, 22), "Trooper...........   1");
    EXPECT_EQ(Cells(5, 6, 22), "Commando..........   3");
    EXPECT_EQ(Cells(5, 21, 22), "Wolf3D Soldier....  18");
    EXPECT_EQ(Cells(29, 4, 24), "Shotgun............12345");
    EXPECT_EQ(Cells(29, 5, 23), "Super Shotgun......  27");
    EXPECT_EQ(Cells(29, 7, 23), std::string(23, ' '));
    EXPECT_EQ(Cells(29, 8, 23), "Rocket Launcher....  29");
    EXPECT_EQ(Cells(29, 13, 23), "Deathmatch Start...  33");
    EXPECT_EQ(Cells(54, 4, 23), "Shell (4)..........  34");
    EXPECT_EQ(Cells(54, 13, 23), "Barrel.............  43");
    EXPECT_EQ(Cells(29, 15, 23), "Area Map...........  19");
    EXPECT_EQ(Cells(29, 21, 23), "Berserk............  25");
    EXPECT_EQ(Cells(54, 15, 23), "Medkit.............  44");
    EXPECT_EQ(Cells(54, 21, 23), "Megasphere.........  50");
    // A cell has three colours on one background: the label, the dots from column 12 after the
    // seven letters of "Trooper", and the number ending in column 26.
    EXPECT_EQ(ScreenAttr(5, 4), 0x5F);
    EXPECT_EQ(ScreenAttr(12, 4), 0x5D);
    EXPECT_EQ(ScreenAttr(26, 4), 0x50);

    // DOOM mode skips the rows that belong to DOOM II, and monsters further down move up: Imp now
    // stands where Commando was. The Super Shotgun leaves its place blank instead. With one column
    // fewer, the lower part moves to columns 17 and 42.
    GameMode = 1;
    DrawDetailedTable(counts, 2, 4);
    EXPECT_NE(ScreenRowText(2).find("[ Detailed Information On: E2M4 ]"), std::string::npos);
    EXPECT_EQ(Cells(5, 5, 22), "Sergeant..........   2");
    EXPECT_EQ(Cells(5, 6, 22), "Imp...............   4");
    EXPECT_EQ(Cells(5, 13, 22), "Cyber Demon.......  17");
    EXPECT_EQ(Cells(5, 14, 22), std::string(22, ' '));
    EXPECT_EQ(Cells(29, 5, 23), std::string(23, ' '));
    EXPECT_EQ(Cells(17, 15, 23), "Area Map...........  19");
    EXPECT_EQ(Cells(42, 15, 23), "Medkit.............  44");
    EXPECT_EQ(Cells(42, 20, 23), "Armor Bonus........  49");
    EXPECT_EQ(Cells(42, 21, 23), std::string(23, ' '));
    DrawDetailedTable(counts, 0, 0);
    EXPECT_NE(ScreenRowText(2).find("All Episodes/Missions"), std::string::npos);
    GameMode = 2;
    DrawDetailedTable(counts, 7, 0);
    EXPECT_NE(ScreenRowText(2).find("[ Detailed Information On: L07 ]"), std::string::npos);
}

TEST_F(DetailedTest, OptionsScreenMenuAndGathering) {
    ScriptExtended(ScanUp); // wraps to the third row
    // When the scripted keys run out, the next wait for a key throws KeyScriptEnded. The screen
    // stays as it was at that moment and can be examined.
    EXPECT_THROW(DetailedInformation(2, 0, 0), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(9).find("[ Detailed Information Options ]"), std::string::npos);
    EXPECT_NE(ScreenRowText(11).find(" TWOMAPS.WAD (1,234k)"), std::string::npos);
    EXPECT_EQ(Cells(16, 13, 30), "Skill Level...................");
    EXPECT_EQ(Cells(16, 14, 30), "Level.........................");
    EXPECT_EQ(ScreenAttr(16, 14), 0x3F);
    EXPECT_EQ(ScreenAttr(30, 14), 0x3B);
    EXPECT_EQ(Cells(47, 13, 21), "Ultra-Violence       ");
    EXPECT_EQ(Cells(47, 14, 5), "<ALL>");
    EXPECT_EQ(Cells(47, 15, 4), "NO  ");
    // The chosen row shows its value in reverse colours; the others keep the window's background.
    EXPECT_EQ(ScreenAttr(46, 15), 0x70);
    EXPECT_EQ(ScreenAttr(46, 13), 0x30);

    // Enter on the third row: the multiplayer menu; Down, Enter: "YES". Then F10: the table.
    ScriptExtended(ScanUp);
    ScriptKey(KeyEnter);
    ScriptExtended(ScanDown);
    ScriptKey(KeyEnter);
    ScriptExtended(ScanF10);
    EXPECT_THROW(DetailedInformation(2, 1, 0), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(2).find("Detailed Information On: L01"), std::string::npos);
    // Level 1 was passed in, so the counts come from MAP01 alone: one 3004 and one type 16.
    EXPECT_EQ(Cells(5, 4, 22), "Trooper...........   1");
    EXPECT_EQ(Cells(5, 20, 22), "Cyber Demon.......   1");
    // A key brings back the options, which show "YES "; Esc leaves and restores the screen.
    ScriptExtended(ScanUp);
    ScriptKey(KeyEnter);
    ScriptExtended(ScanDown);
    ScriptKey(KeyEnter);
    ScriptExtended(ScanF10);
    ScriptKey('x');
    EXPECT_THROW(DetailedInformation(2, 1, 0), KeyScriptEnded);
    EXPECT_EQ(Cells(47, 15, 4), "YES ");
    ScriptKey(KeyEsc);
    ClearScreen();
    std::string before = ScreenRowText(12);
    DetailedInformation(2, 1, 0);
    EXPECT_EQ(ScreenRowText(12), before);
}

TEST_F(DetailedTest, MultiplayerMenuChangesOnlyOnSelect) {
    struct Case {
        std::vector<int> Keys; // scan codes, or -1 for Enter, -2 for Esc
        uint8_t Start, Result;
    };
    // The menu has three items and wraps both ways: Up from 0 gives 2, and three times Down from 1
    // passes 2 and 0 and ends on 1 again. Esc drops a move already made, and Enter without a move
    // keeps the value.
    const Case cases[] = {
        {{ScanDown, -1}, 0, 1}, {{ScanUp, -1}, 0, 2}, {{ScanDown, ScanDown, ScanDown, -1}, 1, 1},
        {{ScanDown, -2}, 0, 0}, {{-1}, 2, 2},
    };
    for (const Case& c : cases) {
        for (int k : c.Keys) {
            if (k == -1)
                ScriptKey(KeyEnter);
            else if (k == -2)
                ScriptKey(KeyEsc);
            else
                ScriptExtended(static_cast<uint8_t>(k));
        }
        uint8_t value = c.Start;
        SelectMultiPlayerItems(value, 1);
        EXPECT_EQ(value, c.Result) << int(c.Start);
    }
    ScriptKey(KeyEsc);
    uint8_t v = 0;
    // A single Esc must be enough. If the menu asked for a second key, the empty script would
    // throw.
    EXPECT_NO_THROW(SelectMultiPlayerItems(v, 1));
}
