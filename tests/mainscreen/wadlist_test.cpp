// The WAD list view: row layout and colours in the three display modes, paging, highlights.
#include "mainscreen/wadlist.h"

#include "core/configrecord.h"
#include "core/listcursor.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "mainscreen/listfixture.h"
#include "platform/headless.h"
#include "support/testenv.h"
#include "util/datetime.h"

namespace {

// Draws the list into the headless screen and compares characters and colour attributes cell by
// cell. The fixture puts one fully filled record in slot 2, which the display mode tests read on
// row 5, while slot 1 on row 4 serves as the contrast. Tests that need other data refill the table
// with FillTable, and those on the plain ListTest start without that record. Settings such as
// DisplayMode and the highlights must be set before drawing, since the checks read only what was
// drawn last.
class WadListTest : public ListTest {
  protected:
    void SetUp() override {
        ListTest::SetUp();
        FillTable(2);
        WadRecord& r = WadTable[2];
        r.FileName.Set("SCYTHE2");
        r.Rating = 7.5;
        r.Group = 3;
        r.Flags.Set("SC-T");
        r.LastPlay = PackStamp({1995, 12, 17, 13, 5, 0});
        r.Size = 1234;
        // In display mode 1 this reads "2 Hours, 1 Minute": 7260 seconds are 2 * 3600 + 60.
        r.ElapsedTime = 7260;
        r.TimesPlayed = 12;
        r.EpisodeMission.Set("E2M5");
        r.Path.Set("EXTRA");
        r.Tagged = 1;
    }
    // DrawListPage may correct the row and index it is given, so they must be variables; the
    // corrected values are dropped here.
    void Draw() {
        uint8_t row = 4;
        uint16_t index = 1;
        DrawListPage(1, row, index);
    }
};

TEST_F(WadListTest, DisplayModeZeroRow) {
    WriteHostFile(Host("scythe2.wad"), "x");
    Draw();
    // The record's flags SC-T come out as the last four letters, TSC-, with the T moved in front
    // of the other three.
    EXPECT_EQ(Cols(5, 3, 78), std::string(" SCYTHE2 *") + "  7.5" + " " +
                                  "<NO DESCRIPTION ENTERED>" + std::string(7, ' ') + "12/17/95" +
                                  " " + " 1:05pm" + "   3" + " " + "-W--TSC-");
    EXPECT_EQ(ScreenAttr(3, 5), 0x8C);  // deleted mark: blinking light red
    EXPECT_EQ(ScreenAttr(4, 5), 0x0E);  // name: yellow
    EXPECT_EQ(ScreenAttr(12, 5), 0x8F); // tag mark: blinking white
    EXPECT_EQ(ScreenAttr(13, 5), 0x09); // rating
    EXPECT_EQ(ScreenAttr(19, 5), 0x03); // empty description: cyan
    EXPECT_EQ(ScreenAttr(50, 5), 0x0A); // date
    EXPECT_EQ(ScreenAttr(59, 5), 0x0C); // time
    EXPECT_EQ(ScreenAttr(69, 5), 0x0F); // group
    const uint8_t letterColours[8] = {10, 2, 13, 9, 15, 14, 11, 12};
    // The eight flag letters fill columns 71 to 78, each in its own colour, also where a dash
    // stands for the letter.
    for (int k = 0; k < 8; k++) EXPECT_EQ(ScreenAttr(71 + k, 5), letterColours[k]) << k;
    // Slot 1: group column blank, always in its own colours.
    EXPECT_EQ(Cols(4, 3, 12), " DOOM     ");
    EXPECT_EQ(Cols(4, 13, 49), " 10.0 DOOM - The Original" + std::string(12, ' '));
    EXPECT_EQ(Cols(4, 50, 69), "--/--/-- --:----    ");
}

TEST_F(WadListTest, DisplayModeOneRow) {
    DisplayMode = 1;
    Draw();
    EXPECT_EQ(Cols(5, 13, 79),
              " 1,234k 2 Hours, 1 Minute" + std::string(30, ' ') + "    12" + " E2M5 ");
    EXPECT_EQ(ScreenAttr(13, 5), 0x09);
    EXPECT_EQ(ScreenAttr(21, 5), 0x0B);
    EXPECT_EQ(ScreenAttr(73, 5), 0x0D);
    EXPECT_EQ(ScreenAttr(78, 5), 0x0A);
    EXPECT_EQ(Cols(4, 21, 36), "<NOT PLAYED YET>");
    EXPECT_EQ(ScreenAttr(21, 4), 0x03);
}

TEST_F(WadListTest, DisplayModeTwoShowsDirectories) {
    DisplayMode = 2;
    Config.WADPath = "C:\\WADS\\";
    Draw();
    EXPECT_EQ(Cols(4, 13, 52), " C:\\" + std::string(36, ' '));
    EXPECT_EQ(Cols(5, 13, 78), " C:\\WADS\\EXTRA" + std::string(52, ' '));
    EXPECT_EQ(ScreenAttr(14, 5), 0x0B);
}

TEST_F(WadListTest, HighlightsDimNonMatchingRows) {
    // Refilling replaces the fixture's record, so slot 2 is now in group 1 without a D and, like
    // slot 5, meets neither condition.
    FillTable(5);
    WadTable[3].Group = 7;
    WadTable[4].Flags.Set("S-D-");
    Config.HighLightedGroup = 7;
    Config.HighlightedFlag = 'D';
    Draw();
    EXPECT_EQ(ScreenAttr(4, 4), 0x0E);                                    // slot 1 always matches
    EXPECT_EQ(ScreenAttr(4, 6), 0x0E);                                    // group 7
    EXPECT_EQ(ScreenAttr(4, 7), 0x0E);                                    // flag D
    for (int x = 3; x <= 78; x++) EXPECT_EQ(ScreenAttr(x, 5), 0x08) << x; // neither
    for (int x = 3; x <= 78; x++) EXPECT_EQ(ScreenAttr(x, 8), 0x08) << x;
}

TEST_F(ListTest, HighlightTestTakesGroupZeroAsNoGroupFilter) {
    FillTable(4);
    WadTable[2].Group = 0; // ungrouped, no 'D'
    WadTable[3].Group = 0;
    WadTable[3].Flags.Set("S-D-");
    WadTable[4].Group = 7;
    struct Case {
        char flag;
        uint8_t group;
        bool slot2, slot3, slot4;
    } cases[] = {
        {'-', 0, true, true, true},    // no highlight: every row
        {'D', 0, false, true, false},  // flag only: ungrouped WADs are not matched by group 0
        {'-', 7, false, false, true},  // group only (slot 1, group 0, still matches)
        {'D', 7, false, true, true},   // either condition
        {'C', 0, false, false, false}, // no WAD has C: only slot 1, which always matches
    };
    for (const Case& c : cases) {
        Config.HighlightedFlag = c.flag;
        Config.HighLightedGroup = c.group;
        EXPECT_TRUE(RowMatches(1)) << c.flag << int(c.group);
        EXPECT_EQ(RowMatches(2), c.slot2) << c.flag << int(c.group);
        EXPECT_EQ(RowMatches(3), c.slot3) << c.flag << int(c.group);
        EXPECT_EQ(RowMatches(4), c.slot4) << c.flag << int(c.group);
    }
}

TEST_F(ListTest, FortyOneWadsMakeThreePagesAndTheLastRowIsCorrected) {
    // With 20 rows to a page, slots 1 to 20 and 21 to 40 fill two pages and slot 41 is alone on
    // the third.
    FillTable(41);
    EXPECT_EQ(PageCountOf(CountWads()), 3);
    // Row 10 of page 3 would be slot 47, past the end of the list. The draw must move the row up
    // to 4 and set the index to 40 + 1 = 41.
    uint8_t row = 10;
    uint16_t index = 0;
    DrawListPage(3, row, index);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(index, 41);
    EXPECT_EQ(Cols(4, 4, 7), "W041");
    // Rows below the last WAD must be blanked, or names from a fuller page would stay visible.
    for (int y = 5; y <= 23; y++) EXPECT_EQ(Cols(y, 2, 78), std::string(77, ' ')) << y;
}

TEST_F(ListTest, FrameFooterAndStatusNumbers) {
    FillTable(41);
    WadTable[5].Tagged = 1;
    DrawMainScreen();
    // The page and page count come from the arguments, while the totals of 41 WADs and 1 tag match
    // the table filled above.
    DrawStatusNumbers(2, 3);
    EXPECT_EQ(Cols(24, 16, 65), "Page  2 Of  3    Total WADs:   41    (   1 Tagged)");
    EXPECT_EQ(ScreenChar(1, 3), 0xC9);
    EXPECT_EQ(ScreenChar(80, 24), 0xBC);
    EXPECT_EQ(ScreenAttr(21, 24), 0x1E);
    // This is the 0x1E of the page number plus 0x80, the blink bit of a text attribute.
    EXPECT_EQ(ScreenAttr(57, 24), 0x9E); // tagged count blinks
    EXPECT_EQ(ScreenAttr(16, 24), 0x1F); // footer text white on blue
    EXPECT_NE(ScreenRowText(2).find("Running Under "), std::string::npos);
    EXPECT_EQ(Cols(25, 36, 44), "<F1> Help");
    EXPECT_EQ(ScreenAttr(37, 25), 0x1E);
}

} // namespace
