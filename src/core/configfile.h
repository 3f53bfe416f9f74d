// Defaults, reading and writing of the configuration file.
#pragma once

#include <string>

#include "core/configrecord.h"

// Puts every default into Config (paths empty), resets the run values the defaults cover
// (DemoMode, LoadGameSlot, DisplayMode, the highlighted item) and marks WAD table slots 2 to
// 750 as empty slots.
void SetConfigDefaults();
// Reads the configuration file into Config, then fills empty paths with the current directory.
// False when there is no configuration file yet (the first run).
bool ReadConfig();
// Rewrites the whole configuration file from Config when its bytes would differ from the file
// on disk; the old file stays until the new is whole.
void WriteConfig();
