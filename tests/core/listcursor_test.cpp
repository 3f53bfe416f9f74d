// Tests of finding a WAD's place in the list: by last play, first letter or name.
#include "core/listcursor.h"

#include <string>

#include "core/programstate.h"
#include "core/wadtable.h"
#include "support/testenv.h"

namespace {

// Fills slots 1 to 25 and leaves slot 26 empty, which ends the list. The names are chosen so that
// several share a first letter and the list runs over onto a second page.
class LocateWadTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        // Fixes the page size: with this value slots 1 to 20 take rows 4 to 23, and slot 21 starts
        // page 2 at row 4.
        BottomRow = 24;
        // WadTable is global, so names and play times of earlier tests are cleared first.
        for (int i = 1; i <= MaxWads; i++) ClearSlot(i);
        const char* names[] = {"DOOM",  "ALPHA",   "BETA", "ALIEN",   "DEMON", "GAMMA", "OMEGA",
                               "DELTA", "ZETA",    "ETA",  "THETA",   "IOTA",  "KAPPA", "LAMBDA",
                               "MU",    "NU",      "XI",   "OMICRON", "PI",    "RHO",   "SIGMA",
                               "TAU",   "UPSILON", "PHI",  "ZED"};
        for (int i = 0; i < 25; i++) WadTable[i + 1].FileName.Set(names[i]);
        // Beyond the end of the table: never searched.
        WadTable[27].FileName.Set("HIDDEN");
        // Higher than any play time the tests set, so a mode 0 search that ran past the end would
        // pick this slot.
        WadTable[27].LastPlay = 999999;
    }
};

} // namespace

// Mode 2 wants the whole name in its exact case, mode 1 the first letter, and mode 0 the latest
// play. Slot 25 is the fifth on page 2, which gives row 4 + 4 = 8.
TEST_F(LocateWadTest, ModesAndPagePlacement) {
    WadTable[3].LastPlay = 100;
    WadTable[5].LastPlay = 300;
    WadTable[9].LastPlay = 300; // tie: the first one stays
    WadTable[2].LastPlay = -5;  // signed comparison
    struct Case {
        int mode;
        char key;
        std::string name;
        bool found;
        uint16_t index;
        uint8_t page, row;
    } cases[] = {
        {2, ' ', "BETA", true, 3, 1, 6},   {2, ' ', "ZED", true, 25, 2, 8},
        {2, ' ', "DOOM", true, 1, 1, 4},   {2, ' ', "PHI", true, 24, 2, 7},
        {2, ' ', "SIGMA", true, 21, 2, 4}, {2, ' ', "RHO", true, 20, 1, 23},
        {2, ' ', "beta", false, 0, 0, 0},  {2, ' ', "HIDDEN", false, 0, 0, 0},
        {2, ' ', "BET", false, 0, 0, 0},   {1, 'A', "", true, 2, 1, 5},
        {1, 'D', "", true, 5, 1, 8},       {1, 'Z', "", true, 9, 1, 12},
        {1, 'a', "", false, 0, 0, 0},      {1, 'H', "", false, 0, 0, 0},
        {0, ' ', "", true, 5, 1, 8},
    };
    for (const Case& c : cases) {
        // Start values that no case expects, so a result that was not written is told from a real
        // one.
        uint16_t index = 7777;
        uint8_t page = 77, row = 77;
        bool found = LocateWad(c.mode, c.key, c.name, index, page, row);
        EXPECT_EQ(found, c.found) << c.mode << " " << c.key << " " << c.name;
        if (c.found) {
            EXPECT_EQ(index, c.index) << c.name << c.key;
            EXPECT_EQ(page, c.page) << c.name << c.key;
            EXPECT_EQ(row, c.row) << c.name << c.key;
        } else {
            EXPECT_EQ(index, 7777); // untouched when nothing matched
            EXPECT_EQ(page, 77);
            EXPECT_EQ(row, 77);
        }
    }
}

TEST_F(LocateWadTest, ModeOneNeverFindsSlotOne) {
    uint16_t index = 0;
    uint8_t page = 0, row = 0;
    WadTable[5].FileName.Set("XENON"); // now no slot from 2 starts with 'D' except DELTA
    EXPECT_TRUE(LocateWad(1, 'D', "", index, page, row));
    EXPECT_EQ(index, 8);
    // DELTA was the last name with a D from slot 2 on.
    WadTable[8].FileName.Set("EPSILON");
    EXPECT_FALSE(LocateWad(1, 'D', "", index, page, row)); // DOOM in slot 1 is skipped
}

TEST_F(LocateWadTest, ModeZeroNeedsAPlayedWadAndIncludesSlotOne) {
    uint16_t index = 0;
    uint8_t page = 0, row = 0;
    EXPECT_FALSE(LocateWad(0, ' ', "", index, page, row));
    WadTable[1].LastPlay = 10;
    // Lower than slot 1, so a search that began at slot 2 would wrongly return 12.
    WadTable[12].LastPlay = 9;
    EXPECT_TRUE(LocateWad(0, ' ', "", index, page, row));
    EXPECT_EQ(index, 1);
    WadTable[22].LastPlay = 11;
    EXPECT_TRUE(LocateWad(0, ' ', "", index, page, row));
    EXPECT_EQ(index, 22);
    // Slot 22 is the second on page 2, hence row 5.
    EXPECT_EQ(page, 2);
    EXPECT_EQ(row, 5);
}
