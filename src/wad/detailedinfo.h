// The Detailed Information screen: its options, the thing counts table and the multiplayer menu.
#pragma once

#include <cstdint>
#include <string>

#include "wad/detailedinfocount.h"

// The skill's name padded with blanks to 21 characters ("" for a value outside 1-5).
std::string SkillValueText(uint8_t skill);
// The multiplayer option's text: "NO  ", "YES " or "Only".
std::string MultiPlayerText(uint8_t multiplayer);
// The choice menu "Include MultiPlayer Items" (NO, YES, Only) on value, in colour + 8 on
// colour.
void SelectMultiPlayerItems(uint8_t& value, uint8_t colour);
// Draws the full-screen table of counts for the level pair ((0, 0) = all levels).
void DrawDetailedTable(const ThingCounts& counts, uint8_t first, uint8_t second);
// The options screen and the counts for the WAD record at index, starting on the level pair.
void DetailedInformation(int index, uint8_t first, uint8_t second);
