// The Game Options screen: the settings of one play of one WAD, and its launch.
#pragma once

// Prepares the WAD of record index and shows its game options until Esc (with the clean-up)
// or F10 (the launch, which ends the program); with launchAtOnce it launches without showing.
void GameOptions(int index, bool launchAtOnce);
