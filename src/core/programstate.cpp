// Storage of the program-wide start-up values.
#include "core/programstate.h"

uint8_t GameMode = 0;
std::string BaseName = "TW";
std::string GameExecutable = "DOOM.EXE";
bool ReturnRun = false;
uint8_t BottomRow = 24;
