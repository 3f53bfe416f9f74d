// The file-state letters and the directory of a WAD, shared by the list and the reports.
#include "archive/filestate.h"

#include "archive/wadfiles.h"
#include "archive/zipcommands.h"
#include "core/configrecord.h"
#include "core/wadtable.h"
#include "platform/dospath.h"
#include "util/files.h"

std::string FileStateLetters(int index) {
    const WadRecord& r = WadTable[index];
    std::string flags = FlagChars(r);
    std::string letters;
    // 'L': no archive, the WAD lies loose in its directory and is played from there.
    char archive = '-';
    if (FileExists(WadArchiveName(index)))
        archive = 'Z';
    else if (IsLooseWad(index))
        archive = 'L';
    letters += archive;
    letters += FileExists(r.FileName.Get() + ".WAD") ? 'W' : '-';
    letters += FileExists(SavedGameArchiveName(index)) ? 'G' : '-';
    letters += FileExists(NotesFileName(index)) ? 'N' : '-';
    return letters + flags[3] + flags[0] + flags[1] + flags[2];
}

std::string WadDirectory(int index) {
    if (index == 1 || Config.WADPath.empty()) return DosCurrentDir();
    std::string dir = Config.WADPath + WadTable[index].Path.Get();
    // WADPath must bring its own trailing backslash, because Path is joined to it directly. With
    // an empty Path that backslash is the one removed: "C:\WADS\" becomes "C:\WADS".
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    return dir;
}
