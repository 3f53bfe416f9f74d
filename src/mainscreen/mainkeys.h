// The key table of the main list and the commands it dispatches to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mainscreen/mainloop.h"
#include "ui/dialogs.h"

// State of one run of the main loop.
struct MainLoopState {
    ListCursor Cursor;
    uint8_t PageCount = 1;
    bool Redraw = true;
    bool Exit = false;
};

// Runs the command of one classified key.
void DispatchMainKey(MainLoopState& s, const KeyCode& key);
// True for the keys that only move the cursor over the list (arrows, pages, jumps).
bool OnlyMovesCursor(const KeyCode& key);
// The keys of the main key table in table order (letters, digits and F2-F10 are handled
// before the table).
std::vector<KeyCode> MainKeyCodes();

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

// The return processing of a /RETURN run: sets the text mode and draws the main screen.
void ProcessReturnFromPlay(MainLoopState& s);
// The answer to the crash-recovery question: recover (true) or delete the saved games.
void RecoverSavedGames(MainLoopState& s, bool recover);
