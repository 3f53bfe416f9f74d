// The game's saved-game slot files DOOMSAV0.DSG..DOOMSAV5.DSG in the game directory.
#pragma once

#include <string>

// "DOOMSAV" + the slot digit + ".DSG".
std::string SlotFileName(int slot);

// True if any of the six slot files DOOMSAV0.DSG..DOOMSAV5.DSG is in the game directory.
bool SavedGamesPresent();

// Deletes each of the six slot files that exists.
void DeleteSavedGameFiles();
