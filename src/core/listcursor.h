// Values of the WAD list shared with the rest of the program: the cursor, page size and
// display mode.
#pragma once

#include <cstdint>
#include <string>

// The list cursor: page from 1, screen row 4..BottomRow-1 and the table slot under it.
struct ListCursor {
    uint8_t CurrentPage = 1;
    uint8_t CursorRow = 4;
    uint16_t CursorIndex = 1;
};

// List rows per page: BottomRow - 4.
uint8_t PageSize();

// The list's display mode, 0, 1 or 2: changed by mainscreen's display key and reset by core's
// SetConfigDefaults.
extern uint8_t DisplayMode;

// Finds a WAD (mode 0 last played, 1 first name starting with key from slot 2, 2 exact name)
// and gives its index, list page and screen row; false and results untouched when none.
bool LocateWad(int mode, char key, const std::string& name, uint16_t& index, uint8_t& page,
               uint8_t& row);
