// The main command loop over the WAD list.
#pragma once

#include <cstdint>

// The list cursor: page from 1, screen row 4..BottomRow-1 and the table slot under it.
struct ListCursor {
    uint8_t CurrentPage = 1;
    uint8_t CursorRow = 4;
    uint16_t CursorIndex = 1;
};

// Runs the main list until the user confirms the exit.
void MainLoop();
