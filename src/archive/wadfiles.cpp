// Unpacking WADs and their saved games from ZIP archives, the delete list and the clean-up.
#include "archive/wadfiles.h"

#include <vector>

#include "archive/keptsaves.h"
#include "archive/zipcommands.h"
#include "core/configrecord.h"
#include "core/datafiles.h"
#include "core/programstate.h"
#include "core/slotfiles.h"
#include "core/wadrecord.h"
#include "core/wadtable.h"
#include "platform/asciicase.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/screen.h"
#include "ui/dialogs.h"
#include "ui/textwindow.h"
#include "util/files.h"
#include "wadfile/wadlevels.h"

namespace {

// True when the record's FileName.WAD is in the game directory.
bool WadPresent(int index) {
    std::string wad = WadTable[index].FileName.Get() + ".WAD";
    return IsCommandSafeName(wad) && FileExists(wad);
}

// The slot of the record whose FileName is base, 0 when there is none.
int SlotOf(const std::string& base) {
    for (int i = 2; i <= CountWads(); i++)
        if (AsciiUpper(WadTable[i].FileName.Get()) == base) return i;
    return 0;
}

// True when the listed file name belongs to a WAD of the table that has no archive (one
// added loose, or whose archive was deleted since): it is the WAD's only copy, and the
// clean-up leaves it.
bool IsOnlyCopy(const std::string& name) {
    std::string upper = AsciiUpper(name);
    int slot = SlotOf(upper.substr(0, upper.find('.')));
    return slot != 0 && !FileExists(WadArchiveName(slot));
}

// True for a name the unpacking may have put on the delete list: a plain FileName.WAD that is
// neither mode's IWAD, or a WAD's patch FileName.DEH or FileName.BEX. The engine, the batch
// files and the program's own files never are.
bool IsUnpackedWadName(const std::string& name) {
    if (!IsCommandSafeName(name)) return false;
    std::string upper = AsciiUpper(name);
    size_t dot = upper.find('.');
    if (dot == std::string::npos) return false;
    std::string ext = upper.substr(dot);
    if (ext == ".DEH" || ext == ".BEX") return true;
    return ext == ".WAD" && upper != "DOOM.WAD" && upper != "DOOM2.WAD";
}

// Unpacks the WAD's patches that are not in the game directory yet and lists those produced.
void UnpackPatches(int index) {
    std::string base = WadTable[index].FileName.Get();
    std::vector<std::string> missing;
    for (const char* ext : {".DEH", ".BEX"})
        if (!FileExists(base + ext)) missing.push_back(base + ext);
    if (missing.empty()) return;
    RunZipCommand(UnzipPatchCommand(index));
    for (const std::string& patch : missing)
        if (FileExists(patch)) AddToDeleteList(patch);
}

} // namespace

bool IsLooseWad(int index) {
    if (index <= 1 || !IsCommandSafeRecord(index) || !IsCommandSafePath(Config.WADPath))
        return false;
    return !FileExists(WadArchiveName(index)) && FileExists(LooseWadName(index));
}

std::string WadFileToRead(int index) {
    std::string wad = WadTable[index].FileName.Get() + ".WAD";
    if (!WadPresent(index) && IsLooseWad(index)) return LooseWadName(index);
    return wad;
}

std::string WadPatchFile(int index) {
    if (index <= 1) return "";
    std::string wad = WadFileToRead(index);
    std::string stem = wad.substr(0, wad.size() - 4); // without ".WAD"
    for (const char* ext : {".DEH", ".BEX"})
        if (IsCommandSafeName(WadTable[index].FileName.Get() + ext) && FileExists(stem + ext))
            return stem + ext;
    return "";
}

bool PrepareWad(int index, bool restoreSaves) {
    WadRecord& r = WadTable[index];
    if (!HasValidNames(r)) return false; // a damaged record is treated as not found
    std::string wad = r.FileName.Get() + ".WAD";
    if (index > 1) {
        if (!WadPresent(index) && IsCommandSafeRecord(index) && FileExists(WadArchiveName(index))) {
            ShowStatus("UnZIPing " + wad, StatusAfter::Continue);
            RunZipCommand(UnzipWadCommand(index));
            // Only a file that the unpacking really produced goes on the list: a WAD the user
            // puts there later must never be deleted by the clean-up.
            if (FileExists(wad)) {
                AddToDeleteList(wad);
                UnpackPatches(index);
            }
        }
        if (WadPresent(index) || IsLooseWad(index))
            r.EpisodeMission.Set(WadLevelCode(GameMode, WadFileToRead(index)));
    }
    bool present = WadPresent(index) || IsLooseWad(index);
    if (present && restoreSaves) {
        // Slot files already here come from outside the program's own steps (a game run
        // from the DOS shell): gone only when this archive holds them, else kept aside for
        // the main WAD, as the first start does with loose saved games.
        DeleteHeldSavedGames(index, 1);
        std::string saves = SavedGameArchiveName(index);
        if (IsCommandSafeName(r.FileName.Get() + ".SAV") && FileExists(saves)) {
            ShowStatus("UnZIPing Saved Games", StatusAfter::Continue);
            RunZipCommand(RestoreSavedGamesCommand(index));
            // The archive tools remove an archive whose last member is deleted, so an
            // archive that gave no slot file could not be read (damaged, wrong program).
            if (!SavedGamesPresent())
                ShowStatus("Saved Games Could Not Be UnZIPed", "Their Archive Was Left As It Was",
                           StatusAfter::WaitForKey);
        }
    }
    return present;
}

void CleanUpWadFiles(int index, CleanUpOptions cleanUp) {
    bool deleteSaves = cleanUp.DeleteSaves;
    if (cleanUp.PackSaves && SavedGamesPresent()) {
        if (deleteSaves) {
            PackSavedGamesAway(index);
            deleteSaves = false;
        } else {
            ShowStatus("ZIPing Saved Games", StatusAfter::Continue);
            RunZipCommand(PackSavedGamesCommand(index));
        }
    }
    // A slot file goes only when the WAD's archive holds it; any other is kept aside.
    if (deleteSaves) DeleteHeldSavedGames(index, index);
    std::string list = DeleteListName();
    if (!cleanUp.DeleteUnzipped || !FileExists(list)) return;
    DosFile file;
    CheckDos(DosOpen(list, OpenRead, file), list);
    std::string line;
    while (DosReadLine(file, line)) {
        // Only plain names in the game directory are ever written here; anything else
        // (a path, a device, a name no search would show) is left alone.
        if (IsUnpackedWadName(line) && FileExists(line) && !IsOnlyCopy(line)) DeleteFile(line);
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
        CleanUpWadFiles(1, {.DeleteUnzipped = true});
    }
    RestoreScreen(h, true);
}

void RestoreTextMode() {
    SetTextMode(Config.VgaMode == 1);
    BottomRow = static_cast<uint8_t>(Screen.Rows - 1);
    CursorOff();
}

void MoveFirstRunSavedGames() {
    PackSavedGamesAway(1);
}

void CleanUpForMode(int index, CleanUpOptions cleanUp) {
    if (Config.CleanType == 0)
        CleanUpWadFiles(index, cleanUp);
    else if (Config.CleanType == 1 || Config.CleanType == 2)
        CleanUpWadFiles(index,
                        {.PackSaves = cleanUp.PackSaves, .DeleteSaves = cleanUp.DeleteSaves});
}
