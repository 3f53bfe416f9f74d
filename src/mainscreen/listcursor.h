// Values of the WAD list shared with the rest of the program: page size and display mode.
#pragma once

#include <cstdint>

// List rows per page: BottomRow - 4.
uint8_t PageSize();

extern uint8_t DisplayMode; // 0, 1 or 2
