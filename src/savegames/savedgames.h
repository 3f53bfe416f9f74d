// The game's saved-game slot files and the Saved Games screen.
#pragma once

#include <string>

// True if any of the six slot files DOOMSAV0.DSG..DOOMSAV5.DSG is in the game directory.
bool SavedGamesPresent();

// Deletes each of the six slot files that exists.
void DeleteSavedGameFiles();

// The one-line description of slot 0-5 (6 gives "<NONE>").
std::string SavedGameLine(int slot);

// Preselects the newest saved game: sets LoadGameSlot and the warp values from it.
void SelectNewestSavedGame();

// The Saved Games screen for the WAD of record index: choose, edit or delete a slot.
void SavedGamesScreen(int index);
