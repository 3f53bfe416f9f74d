// The archive command lines for PKZIP and PKUNZIP, and the names of a WAD's archives.
#pragma once

#include <string>

// The WAD's archive: WADPath + Path + "\" + FileName + ".ZIP".
std::string WadArchiveName(int index);
// The WAD lying loose (not packed) in its directory: WADPath, Path and "\" when Path is not
// empty, FileName and ".WAD".
std::string LooseWadName(int index);
// The WAD's saved-game archive: BaseName + ".DAT\" + FileName + ".SAV".
std::string SavedGameArchiveName(int index);
// The WAD's notes file: BaseName + ".DAT\" + FileName + ".NOT".
std::string NotesFileName(int index);

// True when name is a plain 8.3 file name that a command line may carry (no path, no blank,
// no '%', not beginning with '-', not a device name).
bool IsCommandSafeName(const std::string& name);
// True when a directory text (such as WADPath) holds no blank, control character, '%', quote
// or redirection character and no component begins with '-'.
bool IsCommandSafePath(const std::string& path);
// True when the FileName and Path of record index are safe for command lines.
bool IsCommandSafeRecord(int index);

// Each command line below is built byte for byte by plain concatenation and ends in "> NUL";
// it is empty when a name in it is not safe for a command line.
// 1: unpack the WAD of record index into the game directory.
std::string UnzipWadCommand(int index);
// 1 for the WAD's DEHACKED patches: unpack FileName.DEH and FileName.BEX (those the archive
// holds) into the game directory, leaving files already there alone.
std::string UnzipPatchCommand(int index);
// 2: unpack the WAD's text file, overwriting.
std::string UnzipTextCommand(int index);
// 3: restore the WAD's saved games (DOOMSAV0.DSG-DOOMSAV5.DSG only) into the game directory.
std::string RestoreSavedGamesCommand(int index);
// 4: pack the game directory's saved games into the WAD's saved-game archive.
std::string PackSavedGamesCommand(int index);
// 4 with the move option: pack the saved games and delete each slot file only once the
// written archive has been read back holding it with the same bytes.
std::string PackAndMoveSavedGamesCommand(int index);
// 5: move the game directory's saved games into the main WAD's (record 1) saved-game archive.
std::string MoveSavedGamesCommand();
// 6: replace saved game slot (0-5) in the WAD's saved-game archive.
std::string ReplaceSavedGameCommand(int index, int slot);
// 7: remove saved game slot (0-5) from the WAD's saved-game archive.
std::string RemoveSavedGameCommand(int index, int slot);
// 8: put the updated FileName.WAD back into the WAD's archive.
std::string UpdateWadArchiveCommand(int index);
// 9: unpack name.WAD and name.TXT from directory + name + ".ZIP" (directory ends in "\").
std::string UnzipNewWadCommand(const std::string& directory, const std::string& name);
// 10: pack directory + name .WAD, .TXT, .DEH and .BEX (those that exist) into a new
// directory + name + ".ZIP", moving them.
std::string PackNewWadCommand(const std::string& directory, const std::string& name);

// Runs a command line built above through RunExternal with the cell screen kept (its output
// is written into the grid); an empty line runs nothing.
void RunZipCommand(const std::string& commandLine);
