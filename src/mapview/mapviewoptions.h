// The View Map options screen: level, skill, multiplayer items and highlighted item, then F10.
#pragma once

#include <cstdint>

// The View Map options screen for the WAD record at index, starting on the level pair ((0, 0):
// the WAD's first level); the flags are those of CleanUpWadFiles for the clean-up on leaving.
void MapViewOptions(int index, bool packSaves, bool deleteSaves, bool deleteUnzipped, uint8_t first,
                    uint8_t second);
