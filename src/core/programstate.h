// Program-wide values fixed at start-up: the mode, the base name and the screen size.
#pragma once

#include <cstdint>
#include <string>

#include "wadfile/wadlevels.h"

// Set by startup (SetUpMode, the screen size); ReturnRun is cleared by mainscreen after the
// return processing, and BottomRow follows each text-mode change (archive, mainscreen).
extern uint8_t GameMode;           // 0 before start-up chose, 1 DOOM, 2 DOOM II
extern std::string BaseName;       // "TW" or "TW2"
extern std::string GameExecutable; // "DOOM.EXE" or "DOOM2.EXE"
extern bool ReturnRun;             // the command line held /RETURN
extern uint8_t BottomRow;          // text rows minus one: 24, 42 or 49

// True in DOOM II mode: the program's one test of GameMode.
inline bool DoomIIMode() {
    return IsDoomII(GameMode);
}
