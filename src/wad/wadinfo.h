// The WAD Information screen: what one WAD of the table replaces and carries.
#pragma once

#include <cstdint>

#include "wadfile/lumpclass.h"

// Shows the WAD Information screen for the WAD record at index of the WadTable. With cleanUp
// the unzipped files are cleaned up when it closes (CleanType 0); the start episode and
// mission are handed to the Detailed Information screen.
void ShowWadInformation(int index, bool cleanUp, uint8_t startEpisode, uint8_t startMission);

// Draws the WAD Information window for the record at index with the given contents.
void DrawWadInformation(int index, const WadContents& contents);
