// Values of the WAD list shared with the rest of the program: the cursor, page size and
// display mode.
#pragma once

#include <cstdint>

// The list cursor: page from 1, screen row 4..BottomRow-1 and the table slot under it.
struct ListCursor {
    uint8_t CurrentPage = 1;
    uint8_t CursorRow = 4;
    uint16_t CursorIndex = 1;
};

// List rows per page: BottomRow - 4.
uint8_t PageSize();

extern uint8_t DisplayMode; // 0, 1 or 2
