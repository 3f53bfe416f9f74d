// Storage of the play values of the current launch.
#include "core/playvalues.h"

#include "core/programstate.h"

uint8_t WarpEpisode = 0;
uint8_t WarpMission = 0;
uint8_t LoadGameSlot = 6;
uint8_t DemoMode = 0;
std::string DemoFileName;
// One value under two names, so the game program cannot disagree with the start-up choice.
std::string& GameProgram = GameExecutable;
