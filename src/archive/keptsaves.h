// Saved games that no archive holds: kept aside in a folder of their WAD in the data
// directory instead of being deleted, and brought back from there when the player asks.
#pragma once

#include <string>

// The kept folder of record index: BaseName.DAT\FileName.KPT (the main WAD's when the
// record's name cannot name a folder).
std::string KeptSavesFolder(int index);
// The kept folder of the WAD named fileName (the main WAD's when that cannot name a folder).
std::string KeptSavesFolderOf(const std::string& fileName);

// Moves the host file hostPath (a slot file under an engine's own name) into the kept folder
// of the WAD fileName as a version of slot; false when it could not.
bool KeepHostSlotAside(const std::string& hostPath, int slot, const std::string& fileName);

// Frees the slot file name of slot in the game directory: a file there is deleted when the
// archive of index holds it, else kept aside for index. False when it is still there.
bool ClearSlotFor(int slot, int index);

// Moves each slot file DOOMSAV0-5.DSG of the game directory into the kept folder of index,
// each under a name no other kept file has. Returns how many could not be moved.
int KeepSavedGamesAside(int index);

// Deletes each slot file that the saved-game archive of archiveIndex holds with the same
// bytes; the others are kept aside for ownerIndex, and a status box says where.
void DeleteHeldSavedGames(int archiveIndex, int ownerIndex);

// Packs the slot files into the saved-game archive of index; each is deleted only once the
// written archive holds it. A damaged archive is moved into the kept folder first, so that a
// new one is made; slot files the pack left are kept aside. Status boxes say where.
void PackSavedGamesAway(int index);

// True when saved games of index wait in its kept folder.
bool KeptSavedGamesPresent(int index);

// Puts the newest kept version of each kept slot back into the game directory, dated now so
// that the next pack replaces the archive's member. A slot file it replaces is deleted when
// the archive of index holds it, else kept aside in its turn.
void BringBackKeptSavedGames(int index);

// Asks whether the kept saved games of index are to be brought back, and does so on Yes.
// True when they were.
bool OfferKeptSavedGames(int index);
