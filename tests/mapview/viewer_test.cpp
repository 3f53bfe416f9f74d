// ViewMap, the View Map options screen, the Highlighted Item picker and the item lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/configrecord.h"
#include "core/itemhighlight.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "mapview/itemlist.h"
#include "mapview/mapdraw.h"
#include "mapview/mapextract.h"
#include "mapview/mapfixture.h"
#include "mapview/mapviewoptions.h"
#include "mapview/viewmap.h"
#include "platform/graphicspresenter.h"
#include "platform/headless.h"
#include "platform/screen.h"

namespace {

// Gives a test an E1M1 level in slot 2 whose numbers come out round. The corners (-500, 300),
// (500, 300) and (500, -300) translate to (0, 0), (1000, 0) and (1000, 600), and divisor 2 makes
// that 500 by 300, which fits 640 by 480. The pixel checks in the ViewMap test depend on these
// coordinates.
class ViewerTest : public MapTest {
  protected:
    // A fresh game directory within one test.
    void Restart() {
        // Tearing down first keeps the calls paired, since gtest itself runs one SetUp before the
        // test body and one TearDown after it. SetUp is virtual, so the level WAD is written again
        // too.
        TearDown();
        SetUp();
    }
    void SetUp() override {
        // The base class has to run first: WriteLevelWad needs the game directory and the slot it
        // fills in.
        MapTest::SetUp();
        WriteLevelWad({{"E1M1", ""},
                       {"THINGS", ThingBytes(0, 0, 90, 3001, 7) + ThingBytes(50, 50, 0, 2001, 7)},
                       {"LINEDEFS", LinedefBytes(0, 1, 0, 0) + LinedefBytes(1, 2, 0, 11)},
                       {"VERTEXES",
                        VertexBytes(-500, 300) + VertexBytes(500, 300) + VertexBytes(500, -300)}});
    }
    // Screen columns count from 1 and string positions from 0, hence x - 1.
    static std::string Cells(int x, int y, int n) { return ScreenRowText(y).substr(x - 1, n); }
    // Counts the pixels that differ from background colour 0, so two frames can be compared by how
    // much is drawn on them.
    static int Lit(const Framebuffer& f) {
        int n = 0;
        for (int y = 0; y < GraphicsHeight; y++)
            for (int x = 0; x < GraphicsWidth; x++) n += f.Pixels[y][x] != 0;
        return n;
    }
};

} // namespace

// The whole key script is queued before the call, because ViewMap does not return until it reads
// Esc. What happened in between is then read from the recorded frames, where a key that causes no
// redraw leaves no frame.
TEST_F(ViewerTest, ViewMapDrawsRedrawsOnChangesAndCleansUp) {
    uint8_t before[ScreenBytes];
    // A copy of the text screen, compared at the end to show that ViewMap puts back every byte of
    // it.
    std::memcpy(before, Screen.Cells, ScreenBytes);
    ScriptText(" "); // step change: no redraw
    ScriptText("="); // fit divisor 2: zoom in, redraw
    ScriptText("="); // at 1 already: nothing
    ScriptText("t"); // lower case works: all things hidden, redraw
    ScriptExtended(ScanHome);
    ScriptExtended(ScanF1); // legend, a key, then the map again
    ScriptText("x");
    ScriptKey(KeyEsc);
    ViewMap(2, 3, 0, 1, 1);
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(HeadlessOpenCount(), 1);
    const auto& frames = HeadlessFrames();
    ASSERT_EQ(frames.size(), 6u); // start, zoom, T, Home, legend, map after the legend
    // Zoomed in: the wall from (0, 0) to (1000, 0) reaches past x = 500.
    EXPECT_EQ(frames[0].Pixels[0][600], 0);
    // At divisor 2 the wall stops at x = 500, so column 600 was dark in frame 0. At divisor 1 it
    // runs on to 1000 and crosses that column.
    EXPECT_EQ(frames[1].Pixels[0][600], 4);
    EXPECT_LT(Lit(frames[2]), Lit(frames[1])); // things hidden
    // The map after the legend must equal the one before it in every pixel: showing the legend may
    // not change offsets, zoom or toggles.
    EXPECT_EQ(std::memcmp(&frames[3], &frames[5], sizeof(Framebuffer)), 0);
    EXPECT_NE(std::memcmp(&frames[4], &frames[5], sizeof(Framebuffer)), 0);
    // The exit line in white, the wall in red: (0, 0) to (1000, 0) at divisor 2.
    EXPECT_EQ(frames[0].Pixels[0][250], 4);
    // The exit line runs from (1000, 0) to (1000, 600), so at divisor 2 it is column 500 from row
    // 0 to 300, and row 150 is its middle.
    EXPECT_EQ(frames[0].Pixels[150][500], 15);
    EXPECT_FALSE(HostFileExists(LinesHost()));
    EXPECT_FALSE(HostFileExists(ThingsHost()));
    EXPECT_EQ(std::memcmp(before, Screen.Cells, ScreenBytes), 0);
}

TEST_F(ViewerTest, NothingToDrawOrNoGraphicsLeavesNoFiles) {
    // A level without lines: the "Working" box, no graphics, no files.
    WriteLevelWad({{"E1M1", ""}, {"THINGS", ThingBytes(0, 0, 0, 1, 7)}});
    // No key is scripted, so a wait for one would end in KeyScriptEnded. The call must return by
    // itself.
    ViewMap(2, 3, 0, 1, 1);
    EXPECT_EQ(HeadlessOpenCount(), 0);
    EXPECT_FALSE(HostFileExists(LinesHost()));
    EXPECT_FALSE(HostFileExists(ThingsHost()));

    // No presenter can show graphics: a status box and a key, the files deleted.
    Restart();
    UseGraphicsPresenter(nullptr);
    // The variable belongs to the process and not to the fixture, so it outlives Restart and is
    // unset at the end of the test.
    setenv("TW_GRAPHICS", "none", 1);
    uint8_t before[ScreenBytes];
    std::memcpy(before, Screen.Cells, ScreenBytes);
    // With no key scripted, the wait at the status box throws. That leaves the box on the screen
    // to be inspected, and the two files must be gone even on this way out.
    EXPECT_THROW(ViewMap(2, 3, 0, 1, 1), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(13).find("Graphics Mode Not Available"), std::string::npos);
    EXPECT_FALSE(HostFileExists(LinesHost()));
    EXPECT_FALSE(HostFileExists(ThingsHost()));
    Restart();
    UseGraphicsPresenter(nullptr);
    ScriptText("x");
    ViewMap(2, 3, 0, 1, 1);
    unsetenv("TW_GRAPHICS");
    // The copy was taken before the second Restart, so this also relies on SetUp producing the
    // same text screen each time.
    EXPECT_EQ(std::memcmp(before, Screen.Cells, ScreenBytes), 0);
}

TEST_F(ViewerTest, OptionsScreenShowsTheChoicesAndStartsTheViewer) {
    HighlightedItemName = "A Name Longer Than Twenty-Two Characters";
    ScriptExtended(ScanUp); // wraps to the Highlighted Item row
    // The exception serves as a stop: once the script runs out the screen stays as last drawn, and
    // the checks below read it.
    EXPECT_THROW(MapViewOptions(2, {.DeleteUnzipped = true}, 0, 0), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(9).find("[ View Map ]"), std::string::npos);
    // In the PC character set 0xC9 is the upper left and 0xBC the lower right corner of a double
    // frame, so the box spans columns 8 to 73 and rows 9 to 18.
    EXPECT_EQ(ScreenChar(8, 9), 0xC9);
    EXPECT_EQ(ScreenChar(73, 18), 0xBC);
    EXPECT_NE(ScreenRowText(11).find(" LEVEL.WAD (12k)"), std::string::npos);
    EXPECT_EQ(Cells(16, 13, 30), "Skill Level...................");
    EXPECT_EQ(Cells(16, 14, 30), "Episode/Mission...............");
    EXPECT_EQ(Cells(16, 15, 30), "Include MultiPlayer Items.....");
    EXPECT_EQ(Cells(16, 16, 30), "Highlighted Item..............");
    EXPECT_EQ(ScreenAttr(16, 13), 0x1F);
    // "Skill Level" takes columns 16 to 26, so column 27 is the first dot of the leader, which has
    // its own colour.
    EXPECT_EQ(ScreenAttr(27, 13), 0x19);
    EXPECT_EQ(Cells(47, 13, 21), "Hurt Me Plenty       ");
    EXPECT_EQ(Cells(47, 14, 5), "E1M1 ");
    EXPECT_EQ(Cells(47, 15, 4), "NO  ");
    // The name is cut after 22 characters, in the middle of "Twenty".
    EXPECT_EQ(Cells(47, 16, 22), "A Name Longer Than Twe");
    EXPECT_EQ(ScreenAttr(47, 13), 0x10);
    EXPECT_EQ(ScreenAttr(46, 16), 0x70); // the bar
    EXPECT_EQ(ScreenAttr(46, 13), 0x10);

    // DOOM II: "Level" and "L" + two digits; F10 runs the viewer, Esc there and here.
    Restart();
    GameMode = 2;
    BaseName = "TW2";
    std::filesystem::create_directories(Host("tw2.dat"));
    WriteLevelWad({{"MAP07", ""},
                   {"LINEDEFS", LinedefBytes(0, 1, 0, 0)},
                   {"VERTEXES", VertexBytes(0, 0) + VertexBytes(64, 64)}});
    ScriptExtended(ScanF10);
    ScriptKey(KeyEsc);
    // Esc ends just the viewer. The options screen then asks for another key and finds the script
    // empty, hence the exception. With 0, 0 passed as the level, the screen settles on the WAD's
    // one map, MAP07.
    EXPECT_THROW(MapViewOptions(2, {.DeleteUnzipped = true}, 0, 0), KeyScriptEnded);
    EXPECT_EQ(Cells(16, 14, 30), "Level.........................");
    EXPECT_EQ(Cells(47, 14, 8), "L07     ");
    EXPECT_EQ(HeadlessFrames().size(), 1u);
    ScriptKey(KeyEsc);
    // Here Esc reaches the options screen itself, which returns normally.
    MapViewOptions(2, {.DeleteUnzipped = true}, 7, 0);
    EXPECT_EQ(ScriptRemaining(), 0);
}

TEST_F(ViewerTest, OptionsScreenRefusesMissingWadsAndWadsWithoutMaps) {
    // The slot names a file that was never written. The table holds the name without its
    // extension, and the message adds ".WAD".
    WadTable[3].FileName.Set("NOTHERE");
    EXPECT_THROW(MapViewOptions(3, {.DeleteUnzipped = true}, 0, 0), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(13).find("NOTHERE.WAD Not Found"), std::string::npos);
    WriteHostFile(Host("NOMAPS.WAD"), BuildWad(NamedLumps({"DEMO1", "PLAYPAL"})));
    WadTable[3].FileName.Set("NOMAPS");
    EXPECT_THROW(MapViewOptions(3, {.DeleteUnzipped = true}, 0, 0), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(13).find("No Maps To View"), std::string::npos);
}

TEST_F(ViewerTest, HighlightedItemPickerPagesThroughTheList) {
    EXPECT_THROW(SelectHighlightedItem(), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(13).find("ITEMLIST.TW Not Found"), std::string::npos);
    Restart();

    std::string list;
    for (int i = 1; i <= 40; i++)
        list += std::to_string(1000 + i) + " Item " + std::to_string(i) + "\r\n";
    WriteHostFile(Host("tw.dat/itemlist.tw"), list);
    // A page has 18 rows, 4 to 21, so the pages start at items 1, 19 and 37. Item 20 is 19 places
    // after the first: one full page and one row, which is row 5.
    HighlightedItemType = 1020; // item 20: page 2, second row
    EXPECT_THROW(SelectHighlightedItem(), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(2).find("[ Highlighted Item ]"), std::string::npos);
    EXPECT_EQ(Cells(37, 4, 7), "Item 19");
    EXPECT_EQ(ScreenAttr(17, 5), 0x70);
    EXPECT_EQ(ScreenAttr(16, 5), 0x3B);

    struct Step {
        uint8_t Scan;
        int Row;           // bar row afterwards
        const char* First; // name on row 4 afterwards
    };
    // Starting from row 5 of page 2, the steps cross a page edge in both directions, then push
    // against the end of the list (item 40, row 7 of page 3) and against the first page. Paging
    // keeps the bar's row.
    const Step steps[] = {
        {ScanUp, 4, "Item 19"},   {ScanUp, 21, "Item 1"},   {ScanPgDn, 21, "Item 19"},
        {ScanDown, 4, "Item 37"}, {ScanDown, 5, "Item 37"}, {ScanDown, 6, "Item 37"},
        {ScanDown, 7, "Item 37"}, {ScanDown, 7, "Item 37"}, {ScanPgUp, 7, "Item 19"},
        {ScanPgUp, 7, "Item 1"},  {ScanPgUp, 7, "Item 1"},  {ScanPgDn, 7, "Item 19"},
        {ScanPgDn, 7, "Item 37"},
    };
    // The script grows by one key per round and is replayed from the beginning, because the picker
    // can be inspected only once its script has run out. An extended key is two steps, a zero and
    // then the scan code, so keys.size() / 2 is the number of the step that failed.
    std::vector<ScriptStep> keys;
    for (const Step& s : steps) {
        keys.push_back({0, 0});
        keys.push_back({s.Scan, 0});
        SetKeyScript(keys);
        HighlightedItemType = 1020;
        EXPECT_THROW(SelectHighlightedItem(), KeyScriptEnded);
        int bar = 0;
        // A second highlighted row turns the result into -1 and no highlighted row leaves 0.
        // Neither matches an expected row, so exactly one bar is required.
        for (int y = 4; y <= 21; y++)
            if (ScreenAttr(17, y) == 0x70) bar = bar ? -1 : y;
        EXPECT_EQ(bar, s.Row) << keys.size() / 2;
        // The added space keeps "Item 1" from matching "Item 19".
        EXPECT_NE(ScreenRowText(4).find(std::string(s.First) + " "), std::string::npos)
            << keys.size() / 2;
    }
    // Enter takes the item under the bar (item 40 after the steps above).
    keys.push_back({KeyEnter, 0});
    SetKeyScript(keys);
    HighlightedItemType = 1020;
    SelectHighlightedItem();
    EXPECT_EQ(HighlightedItemType, 1040);
    EXPECT_EQ(HighlightedItemName, "Item 40");
    // Esc changes nothing; an empty list shows an empty page and Enter keeps the item.
    ScriptKey(KeyEsc);
    SelectHighlightedItem();
    EXPECT_EQ(HighlightedItemType, 1040);
    WriteHostFile(Host("tw.dat/itemlist.tw"), "");
    ScriptKey(KeyEnter);
    SelectHighlightedItem();
    EXPECT_EQ(HighlightedItemName, "Item 40");
}

TEST_F(ViewerTest, ItemListLinesAndTheShippedLists) {
    struct Case {
        const char* Line;
        uint16_t Type;
        const char* Name;
    };
    // The first five characters are the type field and the name starts at the sixth. The number
    // ends at the first character that is no digit, so "12 3 " gives 12 and "abcd " gives 0.
    const Case cases[] = {
        {"2001 Shotgun", 2001, "Shotgun"},
        {"9    Former Human Sergeant", 9, "Former Human Sergeant"},
        {"", 0, ""},
        {"abcd Odd", 0, "Odd"},
        {"3004xTrooper", 3004, "Trooper"},
        {"12 3 Cut", 12, "Cut"},
    };
    for (const Case& c : cases) {
        ItemListEntry e = ParseItemListLine(c.Line);
        EXPECT_EQ(e.Type, c.Type) << c.Line;
        EXPECT_EQ(e.Name, c.Name) << c.Line;
    }
    // Three of the 60 letters fall into the type field. The remaining 57 are cut to 45.
    EXPECT_EQ(ParseItemListLine("1 " + std::string(60, 'x')).Name.size(), 45u);

    // The shipped lists: every line a type and a name, DOOM II things only in DOOM II's.
    for (const char* file : {"ITEMLIST.TW", "ITEMLIST.TW2"}) {
        std::string text = ReadHostFile(std::string(TW_SOURCE_DIR) + "/data/" + file);
        int lines = 0;
        bool superShotgun = false;
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find("\r\n", at);
            // This must stop the test, since the last line needs its line end too. With npos, end
            // + 2 would wrap round to 1 and the loop would start over without end.
            ASSERT_NE(end, std::string::npos) << file;
            ItemListEntry e = ParseItemListLine(text.substr(at, end - at));
            EXPECT_GT(e.Type, 0) << file << " " << text.substr(at, end - at);
            EXPECT_FALSE(e.Name.empty());
            // A leading blank would mean that the name is not aligned to the sixth column.
            EXPECT_NE(e.Name[0], ' ');
            superShotgun |= e.Type == 82;
            lines++;
            at = end + 2;
        }
        EXPECT_LE(lines, MaxItemListLines);
        EXPECT_EQ(superShotgun, std::string(file) == "ITEMLIST.TW2");
    }
}

TEST_F(ViewerTest, ShippedListIsCopiedOnlyWhenNoneIsThere) {
    std::string shipped = MakeTempDir("shipped");
    WriteHostFile(shipped + "/ITEMLIST.TW", "2001 Shotgun\r\n");
    CopyShippedItemList(shipped);
    EXPECT_EQ(ReadHostFile(Host("tw.dat/itemlist.tw")), "2001 Shotgun\r\n");
    // A different entry stands in for a list the user has edited, so an overwrite would show in
    // the contents.
    WriteHostFile(Host("tw.dat/itemlist.tw"), "82   Mine\r\n");
    CopyShippedItemList(shipped);
    EXPECT_EQ(ReadHostFile(Host("tw.dat/itemlist.tw")), "82   Mine\r\n");
    // Nothing shipped: nothing happens.
    std::filesystem::remove(Host("tw.dat/itemlist.tw"));
    CopyShippedItemList(shipped + "/none");
    EXPECT_FALSE(HostFileExists(Host("tw.dat/itemlist.tw")));
    std::filesystem::remove_all(shipped);
}
