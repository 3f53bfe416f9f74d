// Unpacking WADs and their saved games from ZIP archives and cleaning them up again.
#pragma once

#include <string>

// True when record index (not slot 1) has no archive and its WAD lies loose in its directory
// below the WAD path: it is played and read where it lies, never unpacked nor deleted.
bool IsLooseWad(int index);
// The WAD file to read or play for record index: FileName.WAD in the game directory when it
// is there, else the loose WAD in its directory when there is one, else FileName.WAD.
std::string WadFileToRead(int index);

// The DEHACKED patch of record index (not slot 1) beside the WAD read for it: FileName.DEH,
// else FileName.BEX; empty when there is neither.
std::string WadPatchFile(int index);

// Unpacks the WAD of record index (and its DEHACKED patch) if needed, refreshes its EpisodeMission
// and, with restoreSaves, restores its saved games; returns whether the WAD (in the game directory,
// or loose in its own) is now present.
bool PrepareWad(int index, bool restoreSaves);

// What the clean-up after using a WAD does; each step only when asked.
struct CleanUpOptions {
    bool PackSaves = false;      // the saved games go into the WAD's archive
    bool DeleteSaves = false;    // the saved games are deleted from the game directory
    bool DeleteUnzipped = false; // the unpacked files of the delete list are deleted
};

// Packs the saved games into the WAD's archive, deletes them and deletes unpacked files; a
// slot file is deleted only once the WAD's archive holds it, else it is kept aside in the
// WAD's kept folder (a status box says so).
void CleanUpWadFiles(int index, CleanUpOptions cleanUp);

// CleanUpWadFiles as the clean-up mode asks: mode 0 (after every play) also deletes the
// unzipped files when DeleteUnzipped, modes 1 and 2 leave them for the exit; saved games are
// packed and deleted as asked in every mode.
void CleanUpForMode(int index, CleanUpOptions cleanUp);
// Appends fileName as one line to the delete list.
void AddToDeleteList(const std::string& fileName);

// The main-list command Ctrl-Z: asks and then deletes every unpacked WAD.
void ManualCleanUp();

// Sets the configured text mode again after an external program and hides the cursor.
void RestoreTextMode();
// The first run's step: the game's loose saved games go into the main WAD's saved-game archive.
void MoveFirstRunSavedGames();
