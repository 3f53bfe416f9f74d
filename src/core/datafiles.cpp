// Names of the data directory and of the program's files in it.
#include "core/datafiles.h"

#include "core/programstate.h"

// Joins strings into relative paths and touches no disk: DataDirectory gives the folder, DataFile
// puts a name below it, and the other functions choose that name. BaseName is read afresh on every
// call, so a path kept from before BaseName was set does not follow the change.
std::string DataDirectory() {
    return BaseName + ".DAT";
}

// With BaseName "TW", the name "TW.CFG" becomes TW.DAT\TW.CFG.
std::string DataFile(const std::string& name) {
    return DataDirectory() + "\\" + name;
}

std::string DatabaseFileName() {
    return DataFile("WADDATA." + BaseName);
}

std::string ConfigFileName() {
    return DataFile(BaseName + ".CFG");
}

std::string ResponseFileName() {
    return DataFile("RESPONSE." + BaseName);
}

std::string ReturnFileName() {
    return DataFile("TWRETURN." + BaseName);
}

std::string EngineStatsFileName() {
    return DataFile("STATS." + BaseName);
}

std::string NoPlayFileName() {
    return DataFile("NOPLAY." + BaseName);
}

std::string JoinFileName() {
    return DataFile("JOIN." + BaseName);
}

std::string LaunchEngineFileName() {
    return DataFile("ENGINE." + BaseName);
}

std::string DeleteListName() {
    return DataFile("TWDEL." + BaseName);
}

std::string ExternalBatchName() {
    return DataFile("TWRUN.BAT");
}

std::string PhoneBookName() {
    return DataFile("FONEBOOK." + BaseName);
}

std::string AddressBookName() {
    return DataFile("ADDRBOOK." + BaseName);
}

std::string ItemListName() {
    return DataFile("ITEMLIST." + BaseName);
}

// Here the WAD's name comes first and the extension tells the kind of file, so "ABC" gives
// TW.DAT\ABC.SAV. BaseName enters only through the directory, which keeps the two games' files for
// a WAD of the same name apart.
std::string SavedGameArchiveFor(const std::string& fileName) {
    return DataFile(fileName + ".SAV");
}

std::string NotesFileFor(const std::string& fileName) {
    return DataFile(fileName + ".NOT");
}

std::string KeptSavesFolderFor(const std::string& fileName) {
    return DataFile(fileName + ".KPT");
}

std::string EngineChoiceFor(const std::string& fileName) {
    return DataFile(fileName + ".ENG");
}

std::string LevelResultsFor(const std::string& fileName) {
    return DataFile(fileName + ".MAP");
}

std::string MapViewFileName() {
    return DataFile("MAPVIEW." + BaseName);
}

std::string MapThingFileName() {
    return DataFile("MAPTHING." + BaseName);
}
