// The play values of the current launch, set by the game options and read by the launcher.
#pragma once

#include <cstdint>
#include <string>

// Changed by launch (game options, network, return) and savegames (loading a game); core's
// SetConfigDefaults resets DemoMode and LoadGameSlot.
extern uint8_t WarpEpisode;      // DOOM mode: episode; DOOM II mode: map number; 0 = no warp
extern uint8_t WarpMission;      // DOOM mode: mission; 0 in DOOM II mode
extern uint8_t LoadGameSlot;     // saved game 0-5 to load; 6 = none
extern uint8_t DemoMode;         // 0 none, 1 record, 2 playback
extern std::string DemoFileName; // demo base name without ".LMP"; empty = none
extern std::string& GameProgram; // "DOOM.EXE" or "DOOM2.EXE": the start-up GameExecutable
