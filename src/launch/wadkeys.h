// The keys that the Game Options and Network Options screens both give the WAD.
#pragma once

#include <cstdint>

// Runs Alt-I (information), Alt-M (map view), Alt-V (text file), Alt-N (notes) or Alt-D (DOS
// shell) for the WAD of record index; false when scanCode is none of them.
bool RunWadKey(int index, uint8_t scanCode);
