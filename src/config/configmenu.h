// The Configuration menu and its three settings screens over the configuration record.
#pragma once

#include <string>

// The Configuration menu: General, Programs/Paths and Additional Parameters; on return the
// configuration file has been rewritten and the WAD list re-sorted when the sort changed.
void ConfigurationMenu();
// The General settings screen: group, sorting, cursor, screen, blanker, dialing, clean-up,
// date and time settings.
void GeneralScreen();
// The Programs/Paths settings screen: the external programs and the three directories.
void ProgramsScreen();
// The Additional Parameters settings screen: extra parameters for the game and its drivers.
void ParametersScreen();
// A configuration screen label: the text in white, then dots in light magenta up to 33 columns.
std::string ConfigLabel(const std::string& text);
