// The View Map options screen: level, skill, multiplayer items and highlighted item, then F10.
#pragma once

#include <cstdint>

#include "archive/wadfiles.h"

// The View Map options screen for the WAD record at index, starting on the level pair ((0, 0):
// the WAD's first level); cleanUp is that of CleanUpWadFiles on leaving.
void MapViewOptions(int index, CleanUpOptions cleanUp, uint8_t first, uint8_t second);
