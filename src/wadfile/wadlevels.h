// Level lumps: the level tests of both modes, the level table and the level queries of a WAD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The game a WAD's level names are read in, the gameMode of the readers: the values of the
// program's start-up mode.
constexpr uint8_t DoomGame = 1;
constexpr uint8_t DoomIIGame = 2;

inline bool IsDoomII(uint8_t gameMode) {
    return gameMode == DoomIIGame;
}

// Which levels a WAD replaces. DOOM mode: Mission[episode][mission], 1-3 by 1-9; DOOM II
// mode: Map[1..32]. Index 0 is unused.
struct LevelTable {
    bool Mission[4][10] = {};
    bool Map[33] = {};
};

// True when name is a level marker in gameMode: DOOM "E" at 1 and "M" at 3;
// DOOM II the prefix "MAP".
bool IsLevelName(uint8_t gameMode, std::string_view name);

// The level pair of a level marker: DOOM the numeric values of characters 2 and 4; DOOM II
// the number formed by characters 4-5 and 0.
void LevelPair(uint8_t gameMode, std::string_view name, uint8_t& first, uint8_t& second);

// Clears every mark of the table.
void ClearLevelTable(LevelTable& table);

// Marks every level of gameMode (27 missions or 32 maps).
void MarkAllLevels(uint8_t gameMode, LevelTable& table);

// The level test: marks the level that name stands for when it is within 1-3 by 1-9 (DOOM)
// or 1-32 (DOOM II). True when something was marked.
bool MarkLevel(uint8_t gameMode, LevelTable& table, std::string_view name);

// True when the pair is marked in gameMode (out-of-range pairs are not).
bool LevelMarked(uint8_t gameMode, const LevelTable& table, uint8_t first, uint8_t second);

// True when any level of gameMode is marked.
bool AnyLevelMarked(uint8_t gameMode, const LevelTable& table);

// The first level lump of the WAD in directory order as a pair; (0, 0) when there is none.
void FindFirstLevel(uint8_t gameMode, const std::string& path, uint8_t& first, uint8_t& second);

// Play modes of the WAD's THINGS lumps: "S" player 1 start, "C" player 2-4 starts, "D"
// deathmatch starts, "-" for each one missing ("---" without THINGS lumps).
std::string WadPlayModes(const std::string& path);

// The level code of the WAD: "NONE", "MULT", or for exactly one level its name's first four
// characters (DOOM, e.g. "E2M4") or "L" + characters 4-5 + a blank (DOOM II, e.g. "L07 ").
std::string WadLevelCode(uint8_t gameMode, const std::string& path);
