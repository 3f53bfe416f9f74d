// Lump classification of the WAD Information screen: levels, demos and eight categories.
#pragma once

#include <string>
#include <string_view>

#include "wadfile/wadlevels.h"

// The category flags, in display order.
enum LumpCategory : int {
    CatNone = -1,
    CatTitlePicture = 0,
    CatSkyGraphics,
    CatWallGraphics,
    CatFloorGraphics,
    CatThingGraphics,
    CatOtherGraphics,
    CatMusic,
    CatSoundEffects,
    CategoryCount
};

constexpr int WallListSize = 159;
constexpr int FloorListSize = 24;
constexpr int ThingListSize = 90;
// Longest demo list kept (the program's text limit).
constexpr size_t MaxDemoListLength = 255;

// Substrings that mark wall, floor and thing graphics, tested in this order.
extern const std::string_view WallList[WallListSize];
extern const std::string_view FloorList[FloorListSize];
extern const std::string_view ThingList[ThingListSize];

// What one WAD holds: its levels, its demo numbers ("1,3") and its category flags.
struct WadContents {
    LevelTable Levels;
    bool Category[CategoryCount] = {};
    std::string DemoList;
};

// The category of a lump name by the ordered tests (wall, floor, thing, other graphics,
// music, sound effects, title picture, sky); CatNone when no test succeeds.
int LumpCategoryOf(std::string_view name);

// Clears the level table, the flags and the demo list.
void ClearWadContents(WadContents& contents);

// Classifies one lump name: the level test, then a demo number or a category.
void ClassifyLump(uint8_t gameMode, WadContents& contents, std::string_view name);

// Clears the contents and classifies every lump of the WAD at path.
void ClassifyWad(uint8_t gameMode, const std::string& path, WadContents& contents);

// The contents of the game's own WAD: every level, every category, demos "1,2,3".
void MarkAllContents(uint8_t gameMode, WadContents& contents);
