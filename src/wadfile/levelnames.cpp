// The DOOM II map name table and LevelName.
#include "wadfile/levelnames.h"

#include "wadfile/wadlevels.h"

// Supplies the display names of the DOOM II maps: a table indexed by map number, and a function
// that puts an entry in parentheses and can widen it for aligned output. The empty entry 0 keeps
// map n at index n.
const char* const MapNames[33] = {
    "",
    "Entryway",
    "Underhalls",
    "The Gantlet",
    "The Focus",
    "The Waste Tunnels",
    "The Crusher",
    "Dead Simple",
    "Tricks And Traps",
    "The Pit",
    "Refueling Base",
    "Circle Of Destruction",
    "The Factory",
    "Downtown",
    "The Inmost Dens",
    "Industrial Zone",
    "Suburbs",
    "Tenements",
    "The Courtyard",
    "The Citadel",
    "Gotcha!",
    "Nirvana",
    "The Catacombs",
    "Barrels O' Fun",
    "The Chasm",
    "Bloodfalls",
    "The Abandoned Mines",
    "Monster Condo",
    "The Spirit World",
    "The Living End",
    "Ieon Of Sin",
    "Wolfenstein",
    "Grosse",
};

std::string LevelName(uint8_t gameMode, uint8_t first, uint8_t second, bool padded) {
    (void)second; // DOOM II pairs carry 0; DOOM pairs have no names
    std::string name;
    // The range test must come first: first can be any byte, and the table ends at 32.
    if (IsDoomII(gameMode) && first >= 1 && first <= 32)
        name = std::string("(") + MapNames[first] + ")";
    if (padded && name.size() < 23) name.resize(23, ' ');
    return name;
}
