// Tests and deletion of the game's saved-game slot files.
#include "core/slotfiles.h"

#include "util/files.h"

std::string SlotFileName(int slot) {
    return "DOOMSAV" + std::string(1, static_cast<char>('0' + slot)) + ".DSG";
}

bool SavedGamesPresent() {
    for (int slot = 0; slot <= 5; slot++)
        if (FileExists(SlotFileName(slot))) return true;
    return false;
}

void DeleteSavedGameFiles() {
    for (int slot = 0; slot <= 5; slot++) DeleteFile(SlotFileName(slot));
}
