// Thing counts of a WAD's levels: the counted types, the skill and multiplayer rule, the walk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Counts the included things of the WAD at path (a DOS path) for the chosen level, or every
// level for (0, 0), adding to counts.
void GatherThingCounts(const std::string& path, uint8_t first, uint8_t second, uint8_t skill,
                       uint8_t multiplayer, ThingCounts& counts);
