// The main command loop over the WAD list and the cursor movement over it.
#pragma once

#include <cstdint>
#include <string>

#include "core/listcursor.h"

// State of one run of the main loop.
struct MainLoopState {
    ListCursor Cursor;
    uint8_t PageCount = 1;
    bool Redraw = true;
    bool Exit = false;
    std::string SearchString; // kept between searches for the whole run; empty when none
};

// Runs the main list until the user confirms the exit.
void MainLoop();

// Cursor movement over the list.
void MoveCursorUp(MainLoopState& s);
void MoveCursorDown(MainLoopState& s);
void MoveCursorHome(MainLoopState& s);
void MoveCursorEnd(MainLoopState& s);
void MoveCursorPageUp(MainLoopState& s);
void MoveCursorPageDown(MainLoopState& s);
// Jumps with LocateWad mode 0 (last played) or 1 (first name starting with key).
void JumpToWad(MainLoopState& s, int mode, char key);
// With the sticky cursor on, moves the cursor to the WAD named name (after a re-sort).
void FollowWad(MainLoopState& s, const std::string& name);
