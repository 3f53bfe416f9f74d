// The game's saved-game slot files and the Saved Games screen.
#pragma once

#include <string>

#include "core/slotfiles.h"

// The one-line description of slot 0-5 (6 gives "<NONE>").
std::string SavedGameLine(int slot);

// Preselects the newest saved game: sets LoadGameSlot and the warp values from it.
void SelectNewestSavedGame();

// The Saved Games screen for the WAD of record index: choose, edit or delete a slot.
void SavedGamesScreen(int index);
