// Keeping saved games aside in BaseName.DAT\FileName.KPT and bringing them back.
#include "archive/keptsaves.h"

#include "archive/zipcommands.h"
#include "archive/zipdirectory.h"
#include "core/datafiles.h"
#include "core/programstate.h"
#include "core/slotfiles.h"
#include "core/wadrecord.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dosfind.h"
#include "ui/dialogs.h"
#include "ui/textwindow.h"
#include "util/datetime.h"
#include "util/files.h"
#include "util/textnum.h"

namespace {

// Versions of one kept name: the name itself, then the extension's letter with 01-99.
constexpr int KeptVersions = 100;

std::string SlotDigit(int slot) {
    return std::string(1, static_cast<char>('0' + slot));
}

// The name of version v of base + "." + ext (ext for v 0, letter + two digits after).
std::string VersionName(const std::string& base, const std::string& ext, int v) {
    if (v == 0) return base + "." + ext;
    return base + "." + ext.substr(0, 1) + PadText(IntToText(v), 2, 0, '0');
}

// The kept folder, made when missing; false when there is none and none can be made.
bool MakeKeptFolder(const std::string& folder) {
    uint8_t attr = 0;
    if (DosGetAttributes(folder, attr) == DosOk) return (attr & 0x10) != 0;
    return DosMakeDir(folder) == DosOk;
}

// The first free version of base.ext in folder (made when missing); "" when there is none.
std::string FreeKeptName(const std::string& folder, const std::string& base,
                         const std::string& ext) {
    if (!MakeKeptFolder(folder)) return "";
    for (int v = 0; v < KeptVersions; v++) {
        std::string target = folder + "\\" + VersionName(base, ext, v);
        if (!FileExists(target)) return target;
    }
    return "";
}

// Moves name into folder as the first free version of base.ext; false when it could not.
bool MoveIntoFolder(const std::string& name, const std::string& folder, const std::string& base,
                    const std::string& ext) {
    std::string target = FreeKeptName(folder, base, ext);
    return !target.empty() && DosRename(name, target) == DosOk;
}

bool MoveSlotAside(int slot, const std::string& folder) {
    return MoveIntoFolder(SlotFileName(slot), folder, "DOOMSAV" + SlotDigit(slot), "DSG");
}

// The kept file of slot with the latest time stamp (the first found among equal ones), or "".
std::string NewestKept(const std::string& folder, int slot) {
    DosSearch search;
    DosFindData found;
    std::string best;
    int32_t newest = 0;
    for (int rc = DosFindFirst(folder + "\\DOOMSAV" + SlotDigit(slot) + ".*", 0, search, found);
         rc == DosOk; rc = DosFindNext(search, found)) {
        if (best.empty() || static_cast<uint32_t>(found.Time) > static_cast<uint32_t>(newest)) {
            best = folder + "\\" + found.Name;
            newest = found.Time;
        }
    }
    return best;
}

void ReportKept(const std::string& line1, int index) {
    ShowStatus(line1, "They Were Moved To " + KeptSavesFolder(index), StatusAfter::WaitForKey);
}

void ReportLeft() {
    ShowStatus("Saved Games Could Not Be Moved Aside", "They Were Left In The Game Directory",
               StatusAfter::WaitForKey);
}

// Keeps every slot file aside for index and says so (line1 names why).
void KeepAsideAndReport(int index, const std::string& line1) {
    if (KeepSavedGamesAside(index) > 0)
        ReportLeft();
    else
        ReportKept(line1, index);
}

} // namespace

std::string KeptSavesFolder(int index) {
    return KeptSavesFolderOf(WadTable[index].FileName.Get());
}

std::string KeptSavesFolderOf(const std::string& fileName) {
    std::string name = fileName;
    if (!IsCommandSafeName(name + ".KPT")) name = WadTable[1].FileName.Get();
    if (!IsCommandSafeName(name + ".KPT")) name = DoomIIMode() ? "DOOM2" : "DOOM";
    return KeptSavesFolderFor(name);
}

bool KeepHostSlotAside(const std::string& hostPath, int slot, const std::string& fileName) {
    std::string target =
        FreeKeptName(KeptSavesFolderOf(fileName), "DOOMSAV" + SlotDigit(slot), "DSG");
    return !target.empty() && DosRenameHostFile(hostPath, target) == DosOk;
}

bool ClearSlotFor(int slot, int index) {
    std::string name = SlotFileName(slot);
    if (!FileExists(name)) return true;
    if (ArchiveHoldsFile(SavedGameArchiveName(index), name, name)) return DeleteFile(name) == DosOk;
    return MoveSlotAside(slot, KeptSavesFolder(index));
}

int KeepSavedGamesAside(int index) {
    std::string folder = KeptSavesFolder(index);
    int left = 0;
    for (int slot = 0; slot <= 5; slot++)
        if (FileExists(SlotFileName(slot)) && !MoveSlotAside(slot, folder)) left++;
    return left;
}

void DeleteHeldSavedGames(int archiveIndex, int ownerIndex) {
    if (!SavedGamesPresent()) return;
    std::string archive = SavedGameArchiveName(archiveIndex);
    for (int slot = 0; slot <= 5; slot++) {
        std::string name = SlotFileName(slot);
        if (FileExists(name) && ArchiveHoldsFile(archive, name, name)) DeleteFile(name);
    }
    if (SavedGamesPresent()) KeepAsideAndReport(ownerIndex, "Saved Games Not In Their Archive");
}

void PackSavedGamesAway(int index) {
    if (!SavedGamesPresent()) return;
    ShowStatus("ZIPing Saved Games", StatusAfter::Continue);
    std::string archive = SavedGameArchiveName(index);
    std::vector<ZipMember> members;
    bool command = !PackAndMoveSavedGamesCommand(index).empty();
    if (command && ReadZipMembers(archive, members) == ZipState::Damaged) {
        // Kept as it is, for whatever can still be read from it; the pack makes a new one.
        std::string name = WadTable[index].FileName.Get();
        if (MoveIntoFolder(archive, KeptSavesFolder(index), name, "SAV"))
            ShowStatus("Damaged Saved Game Archive " + name + ".SAV",
                       "It Was Moved To " + KeptSavesFolder(index), StatusAfter::WaitForKey);
        ShowStatus("ZIPing Saved Games", StatusAfter::Continue);
    }
    // The archive tool deletes a slot file only after reading the written archive back with
    // that file in it.
    RunZipCommand(PackAndMoveSavedGamesCommand(index));
    if (SavedGamesPresent()) KeepAsideAndReport(index, "Saved Games Could Not Be ZIPed");
}

bool KeptSavedGamesPresent(int index) {
    std::string folder = KeptSavesFolder(index);
    for (int slot = 0; slot <= 5; slot++)
        if (!NewestKept(folder, slot).empty()) return true;
    return false;
}

void BringBackKeptSavedGames(int index) {
    std::string folder = KeptSavesFolder(index);
    bool left = false;
    for (int slot = 0; slot <= 5; slot++) {
        std::string kept = NewestKept(folder, slot);
        if (kept.empty()) continue;
        std::string name = SlotFileName(slot);
        if (!ClearSlotFor(slot, index) || DosRename(kept, name) != DosOk) {
            left = true;
            continue;
        }
        DosSetFileTime(name, NowStamp());
    }
    if (left)
        ShowStatus("Some Kept Saved Games Could Not Be Restored", "They Are Still In " + folder,
                   StatusAfter::WaitForKey);
}

bool OfferKeptSavedGames(int index) {
    if (!KeptSavedGamesPresent(index)) return false;
    int h = SaveScreen();
    bool yes = AskQuestion("Kept Saved Games",
                           "\x03"
                           "15Restore Kept Saved Games?",
                           true, true, 20, 59) == AnswerYes;
    RestoreScreen(h, true);
    if (yes) BringBackKeptSavedGames(index);
    return yes;
}
