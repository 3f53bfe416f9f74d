// The Configuration menu and its three settings screens over the configuration record.
#pragma once

#include <cstdint>
#include <string>

#include "ui/dialogs.h"

// The Configuration menu: General, Programs/Paths and Additional Parameters; on return the
// configuration file has been rewritten and the WAD list re-sorted when the sort changed.
void ConfigurationMenu();
// The General settings screen: group, sorting, cursor, screen, blanker, dialing, clean-up,
// date and time settings.
void GeneralScreen();
// A configuration screen label: the text in white, then dots in light magenta up to 33 columns.
std::string ConfigLabel(const std::string& text);
// The layout every configuration screen shares: a light magenta on magenta window, labels at
// labelColumn from firstRow, values 34 columns right of the labels and a bar of valueWidth + 1
// columns starting one column before them.
SettingsLayout ConfigScreenLayout(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2,
                                  const std::string& title, uint8_t firstRow, uint8_t labelColumn,
                                  uint8_t valueWidth);
