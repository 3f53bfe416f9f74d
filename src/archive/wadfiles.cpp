// Unpacking WADs and their saved games from ZIP archives, the delete list and the clean-up.
#include "archive/wadfiles.h"

#include "archive/zipcommands.h"
#include "core/configrecord.h"
#include "core/programstate.h"
#include "core/slotfiles.h"
#include "core/wadlevels.h"
#include "core/wadrecord.h"
#include "platform/dosfile.h"
#include "platform/screen.h"
#include "ui/dialogs.h"
#include "ui/textwindow.h"
#include "util/files.h"

namespace {

// BaseName.DAT\TWDEL.BaseName: one unpacked file name per line.
std::string DeleteListName() {
    return BaseName + ".DAT\\TWDEL." + BaseName;
}

// True when the record's FileName.WAD is in the game directory.
bool WadPresent(int index) {
    std::string wad = WadTable[index].FileName.Get() + ".WAD";
    return IsCommandSafeName(wad) && FileExists(wad);
}

} // namespace

bool PrepareWad(int index, bool restoreSaves) {
    WadRecord& r = WadTable[index];
    std::string wad = r.FileName.Get() + ".WAD";
    if (index > 1) {
        if (!WadPresent(index) && IsCommandSafeRecord(index) && FileExists(WadArchiveName(index))) {
            ShowStatus("UnZIPing " + wad, StatusAfter::Continue);
            RunZipCommand(UnzipWadCommand(index));
            // Only a file that the unpacking really produced goes on the list: a WAD the user
            // puts there later must never be deleted by the clean-up.
            if (FileExists(wad)) AddToDeleteList(wad);
        }
        if (WadPresent(index)) r.EpisodeMission.Set(WadLevelCode(wad));
    }
    bool present = WadPresent(index);
    if (present && restoreSaves) {
        DeleteSavedGameFiles();
        std::string saves = SavedGameArchiveName(index);
        if (IsCommandSafeName(r.FileName.Get() + ".SAV") && FileExists(saves)) {
            ShowStatus("UnZIPing Saved Games", StatusAfter::Continue);
            RunZipCommand(RestoreSavedGamesCommand(index));
        }
    }
    return present;
}

void CleanUpWadFiles(int index, bool packSaves, bool deleteSaves, bool deleteUnzipped) {
    if (packSaves && SavedGamesPresent()) {
        ShowStatus("ZIPing Saved Games", StatusAfter::Continue);
        RunZipCommand(PackSavedGamesCommand(index));
    }
    if (deleteSaves) DeleteSavedGameFiles();
    std::string list = DeleteListName();
    if (!deleteUnzipped || !FileExists(list)) return;
    DosFile file;
    CheckDos(DosOpen(list, OpenRead, file), list);
    std::string line;
    while (DosReadLine(file, line)) {
        // Only plain names in the game directory are ever written here; anything else
        // (a path, a device, a name no search would show) is left alone.
        if (IsCommandSafeName(line) && FileExists(line)) DeleteFile(line);
    }
    CheckDos(DosClose(file), list);
    CheckDos(DeleteFile(list), list);
}

void AddToDeleteList(const std::string& fileName) {
    std::string list = DeleteListName();
    DosFile file;
    if (FileExists(list)) {
        CheckDos(DosOpen(list, OpenWrite, file), list);
        uint32_t length = 0;
        CheckDos(DosFileLength(file, length), list);
        CheckDos(DosSeek(file, length), list);
    } else {
        CheckDos(DosCreate(list, file), list);
    }
    CheckDos(DosWriteLine(file, fileName), list);
    CheckDos(DosClose(file), list);
}

void ManualCleanUp() {
    int h = SaveScreen();
    if (AskQuestion("Clean-Up",
                    "\x03"
                    "15Clean-Up UnZIPed WADs?",
                    true, true, 20, 59) == AnswerYes) {
        RestoreScreen(h, false);
        ShowStatus("Working", StatusAfter::Continue);
        CleanUpWadFiles(1, false, false, true);
    }
    RestoreScreen(h, true);
}

void RestoreTextMode() {
    SetTextMode(Config.VgaMode == 1);
    BottomRow = static_cast<uint8_t>(Screen.Rows - 1);
    CursorOff();
}

void MoveFirstRunSavedGames() {
    if (!SavedGamesPresent()) return;
    ShowStatus("ZIPing Saved Games", StatusAfter::Continue);
    RunZipCommand(MoveSavedGamesCommand());
}
