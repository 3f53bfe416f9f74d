// The key table of the main list and the commands it dispatches to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mainscreen/mainloop.h"
#include "ui/dialogs.h"

// Runs the command of one classified key.
void DispatchMainKey(MainLoopState& s, const KeyCode& key);
// True for the keys that only move the cursor over the list (arrows, pages, jumps).
bool OnlyMovesCursor(const KeyCode& key);
// The keys of the main key table in table order (letters, digits and F2-F10 are handled
// before the table).
std::vector<KeyCode> MainKeyCodes();

// The return processing of a /RETURN run: sets the text mode and draws the main screen.
void ProcessReturnFromPlay(MainLoopState& s);
// The answer to the crash-recovery question: recover (true) or delete the saved games.
void RecoverSavedGames(MainLoopState& s, bool recover);
