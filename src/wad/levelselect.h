// The level picker of a WAD and the re-assignment of a level to another slot.
#pragma once

#include <cstdint>
#include <string>

#include "archive/wadfiles.h"

// What a SelectLevel call picks the level for.
enum LevelPurpose : uint8_t {
    PurposeStartLevel = 0, // game options: a level not in the WAD is warned about, then taken
    PurposeFilter = 1,     // detailed information: "<ALL>" row, only levels in the WAD
    PurposeExisting = 2,   // map viewer, old level of a re-assignment: only levels in the WAD
    PurposeFreeSlot = 3,   // new level of a re-assignment: only levels not in the WAD
};

// The picker's cursor: a triangle at (Column, Row) and one at (Column + Width, Row).
struct LevelCursor {
    uint8_t Column = 0;
    uint8_t Row = 0;
    uint8_t Width = 0;
};

// The cursor on a level pair's cell in the current GameMode; the extra row ("<NONE>" or
// "<ALL>") for (0, 0) and for a pair outside the grid.
LevelCursor LevelCursorFor(uint8_t first, uint8_t second, uint8_t purpose);

// Moves the cursor for Up (72), Down (80), Left (75) or Right (77); other codes do nothing.
void MoveLevelCursor(LevelCursor& cursor, uint8_t scanCode, uint8_t purpose);

// The level pair under the cursor; (0, 0) on the extra row.
void LevelUnderCursor(const LevelCursor& cursor, uint8_t& first, uint8_t& second);

// Lets the user pick a level of the WAD of record index on the grid of the current mode; the
// pair is passed in and out. colour (0-7) is the window's background, title "" the default.
void SelectLevel(int index, uint8_t& first, uint8_t& second, uint8_t purpose, uint8_t colour,
                 const std::string& title);

// Changes an 8-character lump name of the old level into the new level's name; false when the
// lump does not belong to the old level or its name stays as it is.
bool RenameLumpName(char name[8], uint8_t oldFirst, uint8_t oldSecond, uint8_t newFirst,
                    uint8_t newSecond);

// Renames, inside the WAD file path, every lump of the old level so that it belongs to the
// new one, rewriting only the changed directory entries in place.
void RenameLevel(const std::string& path, uint8_t oldFirst, uint8_t oldSecond, uint8_t newFirst,
                 uint8_t newSecond);

// The re-assignment dialogue for the WAD of record index; cleanUp is that of
// CleanUpWadFiles at the end.
void UpdateLevelAssignment(int index, CleanUpOptions cleanUp);
