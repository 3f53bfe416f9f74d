// Lump name tests: level tests of both modes, the demo list and the category order.
#include <gtest/gtest.h>

#include <string>

#include "wadfile/lumpclass.h"
#include "wadfile/waddirectory.h"

// A lump name as the directory holds it: eight characters filled up with NULs.
static std::string Lump(const std::string& name) {
    std::string n = name;
    // resize cuts as well as fills: "MAP01" gets three NULs, but a test name of more than eight
    // characters would lose its tail without notice.
    n.resize(8, '\0');
    return n;
}

struct CategoryCase {
    const char* Name;
    int Category;
};

// A name can satisfy several tests, so these rows pin their order: walls come before floors
// (STEP1), floors before sky (F_SKY1), and things before sounds and other graphics (DSBAREXP,
// STBAR). Reordering the tests in LumpCategoryOf changes such results even when the lists stay the
// same.
TEST(LumpCategory, OrderedTestsDecideOverlaps) {
    const CategoryCase cases[] = {
        {"F_SKY1", CatFloorGraphics}, // floor list before the sky test
        {"SKY1", CatSkyGraphics},
        {"RSKY1", CatSkyGraphics},
        {"STFST01", CatOtherGraphics},
        {"STBAR", CatThingGraphics}, // BAR is a thing
        {"D_E1M1", CatMusic},
        {"D_RUNNIN", CatMusic},
        {"GENMIDI", CatMusic},
        {"DSPISTOL", CatSoundEffects},
        {"DPPISTOL", CatSoundEffects},
        {"PLAYPAL", CatThingGraphics},  // contains PLAY
        {"DSBAREXP", CatThingGraphics}, // a sound, but it contains BAR
        {"STEP1", CatWallGraphics},     // STEP is in the wall and the floor list
        {"TITLEPIC", CatTitlePicture},
        {"WALL01_1", CatWallGraphics},
        {"SW1S0", CatWallGraphics},
        {"P_START", CatWallGraphics},
        {"F_START", CatFloorGraphics},
        {"NUKAGE1", CatFloorGraphics},
        {"FLOOR0_1", CatFloorGraphics},
        {"TROOA1", CatThingGraphics},
        {"S_END", CatThingGraphics},
        {"WIMAP0", CatOtherGraphics},
        {"VICTORY2", CatOtherGraphics},
        {"PFUB1", CatOtherGraphics},
        {"BRDR_TL", CatOtherGraphics},
        {"M_DOOM", CatNone},
        {"ENDOOM", CatNone},
        {"COLORMAP", CatThingGraphics}, // contains COL
        {"TEXTURE1", CatNone},
        {"PNAMES", CatNone},
        {"DEMO1", CatFloorGraphics}, // DEM: only ClassifyLump takes demos first
        {"XSKYX", CatSkyGraphics},
        {"XTITLEPI", CatNone}, // TITLEPIC must occur whole
    };
    for (const CategoryCase& c : cases)
        EXPECT_EQ(LumpCategoryOf(Lump(c.Name)), c.Category) << c.Name;
}

// Level markers belong here too: ClassifyLump records them in contents.Levels, not as a category.
TEST(LumpCategory, LevelLumpsFallInNoCategory) {
    for (const char* name : {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS", "SSECTORS",
                             "NODES", "SECTORS", "REJECT", "BLOCKMAP", "E1M1", "MAP01"})
        EXPECT_EQ(LumpCategoryOf(Lump(name)), CatNone) << name;
}

TEST(LumpCategory, ListsAsGiven) {
    EXPECT_EQ(WallList[0], "P_START");
    EXPECT_EQ(WallList[WallListSize - 1], "P2_END");
    int sw187 = 0;
    for (std::string_view s : WallList) sw187 += s == "SW18_7";
    // SW18_7 stands in the wall list twice, and WallListSize counts both entries.
    EXPECT_EQ(sw187, 2);
    EXPECT_EQ(FloorList[0], "F_START");
    EXPECT_EQ(FloorList[FloorListSize - 1], "F_END");
    EXPECT_EQ(ThingList[0], "S_START");
    EXPECT_EQ(ThingList[ThingListSize - 1], "S_END");
    // An empty text is contained in any name, so one blank entry would make a containment test
    // match every lump. A list declared longer than its entries would end in such blanks.
    for (std::string_view s : WallList) EXPECT_FALSE(s.empty());
    for (std::string_view s : FloorList) EXPECT_FALSE(s.empty());
    for (std::string_view s : ThingList) EXPECT_FALSE(s.empty());
}

// IsLevel tells whether the name has the form of a marker, Marked whether its numbers are also in
// range. "MAP33" has the form and yields 33, yet marks nothing. First and Second are compared only
// when IsLevel is true.
struct LevelCase {
    const char* Name;
    int Mode;
    bool IsLevel;
    int First, Second;
    bool Marked;
};

TEST(LevelTest, BothModes) {
    const LevelCase cases[] = {
        {"E1M1", 1, true, 1, 1, true},     {"E3M9", 1, true, 3, 9, true},
        {"E4M1", 1, true, 4, 1, false}, // episode outside 1-3
        {"E1M0", 1, true, 1, 0, false},    {"EXMY", 1, true, 0, 0, false},
        {"E2M5XX", 1, true, 2, 5, true},   {"MAP01", 1, false, 0, 0, false},
        {"D_E1M1", 1, false, 0, 0, false}, {"MAP01", 2, true, 1, 0, true},
        {"MAP32", 2, true, 32, 0, true},   {"MAP33", 2, true, 33, 0, false},
        {"MAP1", 2, true, 1, 0, true}, // MAP1 and NULs: the leading number 1
        {"MAP00", 2, true, 0, 0, false},   {"MAPX1", 2, true, 0, 0, false},
        {"MAP07AB", 2, true, 7, 0, true},  {"E1M1", 2, false, 0, 0, false},
        {"MA", 2, false, 0, 0, false},
    };
    for (const LevelCase& c : cases) {
        uint8_t gameMode = static_cast<uint8_t>(c.Mode);
        std::string name = Lump(c.Name);
        SCOPED_TRACE(std::string(c.Name) + " mode " + std::to_string(c.Mode));
        EXPECT_EQ(IsLevelName(gameMode, name), c.IsLevel);
        if (c.IsLevel) {
            // Starting at 99 shows that LevelPair writes both numbers; with 0 as the start, a
            // second number left unset in DOOM II mode would go unnoticed.
            uint8_t first = 99, second = 99;
            LevelPair(gameMode, name, first, second);
            EXPECT_EQ(first, c.First);
            EXPECT_EQ(second, c.Second);
        }
        // Each row needs a fresh table, or a level marked by an earlier row would make
        // AnyLevelMarked true.
        LevelTable table;
        EXPECT_EQ(MarkLevel(gameMode, table, name), c.Marked);
        EXPECT_EQ(AnyLevelMarked(gameMode, table), c.Marked);
        if (c.Marked) {
            EXPECT_TRUE(LevelMarked(gameMode, table, c.First, c.Second));
        }
    }
}

// Both tables are indexed by the level numbers themselves, so index 0 stays unset: 3 episodes of 9
// missions give 27 marks, and maps 1 to 32 give 32.
TEST(LevelTest, MarkAllLevelsPerMode) {
    LevelTable table;
    uint8_t gameMode = 1;
    MarkAllLevels(gameMode, table);
    int marked = 0;
    for (int e = 0; e < 4; e++)
        for (int m = 0; m < 10; m++) marked += table.Mission[e][m];
    EXPECT_EQ(marked, 27);
    EXPECT_FALSE(table.Mission[0][1] || table.Mission[1][0]);
    gameMode = 2;
    MarkAllLevels(gameMode, table);
    marked = 0;
    for (int m = 0; m <= 32; m++) marked += table.Map[m];
    EXPECT_EQ(marked, 32);
    EXPECT_FALSE(table.Map[0]);
}

TEST(ClassifyLump, DemoListAndCategories) {
    uint8_t gameMode = 1;
    WadContents contents;
    ClassifyLump(gameMode, contents, Lump("DEMO1"));
    EXPECT_FALSE(contents.Category[CatFloorGraphics]); // DEMO1 holds DEM but is a demo
    // Without this call the first DEMO1 would stay in the list, which would then read "1,1,3,S".
    ClearWadContents(contents);
    for (const char* name : {"DEMO1", "F_SKY1", "DEMO3", "D_E1M1", "E1M1", "DEMOSKY"})
        ClassifyLump(gameMode, contents, Lump(name));
    // The entry is the character after DEMO, digit or not, so DEMOSKY adds "S".
    EXPECT_EQ(contents.DemoList, "1,3,S"); // a DEMO lump is not tested further
    EXPECT_TRUE(contents.Category[CatFloorGraphics]);
    EXPECT_TRUE(contents.Category[CatMusic]);
    // Stays unset although two of the names contain SKY: F_SKY1 counts as a floor and DEMOSKY as a
    // demo.
    EXPECT_FALSE(contents.Category[CatSkyGraphics]);
    EXPECT_TRUE(contents.Levels.Mission[1][1]);
}

TEST(ClassifyLump, LevelNameStillClassified) {
    // The level test does not end the tests: a DOOM II marker named like a demo or a graphic
    // goes on to the later steps.
    uint8_t gameMode = 2;
    WadContents contents;
    ClassifyLump(gameMode, contents, Lump("MAP01"));
    EXPECT_TRUE(contents.Levels.Map[1]);
    for (bool flag : contents.Category) EXPECT_FALSE(flag);
    gameMode = 1;
    // Has the form of a DOOM marker, but W is no digit, so the mission is 0 and no level is
    // marked; the name then matches WALL.
    ClassifyLump(gameMode, contents, Lump("E1MWALL"));
    EXPECT_TRUE(contents.Category[CatWallGraphics]);
}

TEST(ClassifyLump, DemoListStaysWithinTextLimit) {
    WadContents contents;
    // Without a limit, 400 one-character entries and their commas would make 799 characters.
    for (int i = 0; i < 400; i++) ClassifyLump(DoomGame, contents, Lump("DEMO7"));
    EXPECT_LE(contents.DemoList.size(), MaxDemoListLength);
    EXPECT_EQ(contents.DemoList.substr(0, 5), "7,7,7");
}

// No lump names are passed in: MarkAllContents sets the demo list, the categories and the levels
// from the mode alone. The last level of each mode is looked up, episode 3 mission 9 or map 32.
TEST(MarkAllContents, GameWad) {
    for (int mode : {1, 2}) {
        uint8_t gameMode = static_cast<uint8_t>(mode);
        WadContents contents;
        MarkAllContents(gameMode, contents);
        EXPECT_EQ(contents.DemoList, "1,2,3");
        for (bool flag : contents.Category) EXPECT_TRUE(flag);
        EXPECT_TRUE(mode == 1 ? LevelMarked(gameMode, contents.Levels, 3, 9)
                              : LevelMarked(gameMode, contents.Levels, 32, 0));
    }
}

TEST(LeadingNumber, DigitsOnly) {
    EXPECT_EQ(LeadingNumber("07"), 7);
    // The length is given because a view built from the bare literal would end at the NUL. This is
    // the case of "MAP1", whose number field holds 1 and a NUL.
    EXPECT_EQ(LeadingNumber(std::string_view("1\0", 2)), 1);
    // Text without a leading digit gives 0, which is no valid level number, so names like "MAPX1"
    // mark nothing.
    EXPECT_EQ(LeadingNumber("X1"), 0);
    EXPECT_EQ(LeadingNumber(""), 0);
}
