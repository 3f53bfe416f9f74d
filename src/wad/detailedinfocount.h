// Thing counts of a WAD's levels: the counted types, the skill and multiplayer rule, the walk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfile.h"

// One row of the Detailed Information table: its label, the thing type it counts and whether
// the row is shown only in DOOM II mode.
struct ThingCountRow {
    const char* Label;
    uint16_t Type;
    bool Doom2Only;
};

constexpr int ThingCountRowCount = 50;
// The rows: monsters and power-ups first (Trooper .. Berserk), then weapons, ammunition,
// health and armour (Shotgun .. Megasphere).
extern const ThingCountRow ThingCountRows[ThingCountRowCount];

// The counters of one gathering, one per row of ThingCountRows.
struct ThingCounts {
    uint16_t Count[ThingCountRowCount] = {};
};

// True when a thing with these flags is included for skill (1-5) and multiplayer (0 "NO",
// 1 "YES", 2 "Only"): skills 1-2 need bit 0, 3 bit 1, 4-5 bit 2; "NO" drops things with bit 4,
// "Only" takes exactly the things with bit 4.
bool ThingIncluded(uint16_t flags, uint8_t skill, uint8_t multiplayer);

// The level a directory entry's name makes current, or "" when it is no level marker: DOOM
// mode the first four characters, DOOM II mode the whole name.
std::string LevelMarkerName(std::string_view lumpName);

// True when the current level is the chosen pair: DOOM mode "E" + first + "M" + second, DOOM
// II mode the number of characters 4-5 equal to first.
bool IsChosenLevel(const std::string& currentLevel, uint8_t first, uint8_t second);

// Reads the records of a lump: record after record from offset while the position is before
// offset + size, each whole record within the file (a last partial record is completed with
// the bytes that follow the lump). Negative offsets or sizes give nothing.
void ReadLumpRecords(DosFile& file, uint32_t fileLength, int32_t offset, int32_t size,
                     int recordSize, std::vector<uint8_t>& bytes);

// Counts the included things of the WAD at path (a DOS path) for the chosen level, or every
// level for (0, 0), adding to counts.
void GatherThingCounts(const std::string& path, uint8_t first, uint8_t second, uint8_t skill,
                       uint8_t multiplayer, ThingCounts& counts);
