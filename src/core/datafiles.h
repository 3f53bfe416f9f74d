// Names of the program's own files: the data directory BaseName + ".DAT" below the game
// directory and the files in it, which carry BaseName as their extension.
#pragma once

#include <string>

// The data directory: "TW.DAT" or "TW2.DAT".
std::string DataDirectory();
// A file in the data directory: DataDirectory() + "\" + name.
std::string DataFile(const std::string& name);
// The WAD database, WADDATA.BaseName.
std::string DatabaseFileName();
// The configuration file, BaseName.CFG.
std::string ConfigFileName();
// The response file of a launch, RESPONSE.BaseName.
std::string ResponseFileName();
// The return record of a launch, TWRETURN.BaseName.
std::string ReturnFileName();
// The "not a play" file of a launch, NOPLAY.BaseName: one line, why the game never started,
// written by the engine adapter or a network driver beside the response file.
std::string NoPlayFileName();
// The "join" file of a launch, JOIN.BaseName, beside the response file: present when the
// launch follows a game published by auto-sync, so that the network driver joins that game
// (searching until its server answers) and never serves one of its own.
std::string JoinFileName();
// The engine of a launch, ENGINE.BaseName, beside the response file: "Engine=" and
// "Complevel=" lines for the engine adapter.
std::string LaunchEngineFileName();
// The engine's per-map report of a launch, STATS.BaseName, beside the response file: written
// by the engine (-statdump) or moved there by the engine adapter (-levelstat).
std::string EngineStatsFileName();
// The delete list of unpacked files, TWDEL.BaseName.
std::string DeleteListName();
// The two-line batch of RunExternal, TWRUN.BAT.
std::string ExternalBatchName();
// The phone book, FONEBOOK.BaseName, and the address book, ADDRBOOK.BaseName.
std::string PhoneBookName();
std::string AddressBookName();
// The item list, ITEMLIST.BaseName, as it lies in the data directory.
std::string ItemListName();
// The map viewer's two temporary files, MAPVIEW.BaseName and MAPTHING.BaseName.
std::string MapViewFileName();
std::string MapThingFileName();
// A WAD's saved-game archive FileName.SAV and notes FileName.NOT.
std::string SavedGameArchiveFor(const std::string& fileName);
std::string NotesFileFor(const std::string& fileName);
// A WAD's engine choice FileName.ENG.
std::string EngineChoiceFor(const std::string& fileName);
// A WAD's per-map results FileName.MAP.
std::string LevelResultsFor(const std::string& fileName);
// The folder FileName.KPT that holds a WAD's saved games (and a damaged saved-game archive)
// which could not be packed into its archive: kept aside instead of deleted.
std::string KeptSavesFolderFor(const std::string& fileName);
