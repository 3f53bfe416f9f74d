// Names of the game's own DOOM II maps, shown beside a level number.
#pragma once

#include <cstdint>
#include <string>

// The names of maps 1-32; entry 0 is empty.
extern const char* const MapNames[33];

// The name of a level pair in parentheses ("(Entryway)"), empty in DOOM mode and for maps
// outside 1-32; with padded, filled with blanks on the right to 23 characters (never cut).
std::string LevelName(uint8_t gameMode, uint8_t first, uint8_t second, bool padded);
