// Adding new WADs: the search of the WAD path and its subdirectories for WADs not in the table.
#include "database/addwads.h"

#include <algorithm>

#include "archive/wadtext.h"
#include "archive/zipcommands.h"
#include "core/configrecord.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "database/sorting.h"
#include "platform/console.h"
#include "platform/dosaliases.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dosfind.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/files.h"
#include "util/textnum.h"
#include "wadfile/wadlevels.h"

namespace {

// Pass 1 looks for loose WADs, pass 2 for archives.
constexpr int LoosePass = 1;
constexpr int ArchivePass = 2;

// The state of one run of AddNewWads.
struct AddRun {
    int ScreenHandle = 0;
    bool Ask = true;   // cleared by A
    bool Quit = false; // Q, Esc, or a key pressed while scanning
    bool LimitReached = false;
    bool Added = false;
    bool Explained = false; // a status box told why a WAD found was not added
    int Found = 0;          // WADs and archives found to add (each base name once)
    int Done = 0;           // of those, the ones handled so far
};

void ShowChecking() {
    ShowStatus("Checking For New WADs", StatusAfter::Continue);
}

// The Add WAD question for file (directory, base name and extension). True when the WAD is
// to be added; A also clears Ask, Esc and Q set Quit.
bool AskAddWad(AddRun& run, const std::string& file) {
    RestoreScreen(run.ScreenHandle, false);
    DrawWindow({.Style = SingleFrame,
                .X1 = 5,
                .Y1 = 12,
                .X2 = 74,
                .Y2 = 14,
                .Fg = 10,
                .Bg = 2,
                .Title = "Add WAD",
                .Footer = "[Y], N, A, Q"});
    GotoXY(1, 13);
    WriteColourText("\x03"
                    "15Add " +
                        file + "?",
                    true);
    bool add = false;
    for (;;) {
        KeyCode key = ReadKeyCode(WaitKey());
        if (key.Extended) continue;
        char k = AsciiUpper(static_cast<char>(key.Code));
        if (k == KeyEnter || k == 'Y') {
            add = true;
            break;
        }
        if (k == 'N') break;
        if (k == 'A') {
            add = true;
            run.Ask = false;
            break;
        }
        if (k == KeyEsc || k == 'Q') {
            run.Quit = true;
            break;
        }
    }
    RestoreScreen(run.ScreenHandle, false);
    if (!run.Quit) ShowChecking();
    return add;
}

// True when name or text file of an archive's WAD already lies in the game directory: an
// unpacked copy would overwrite it and the clean-up afterwards would delete the user's file.
bool GameDirectoryHolds(const std::string& base) {
    for (const char* ext : {".WAD", ".TXT"}) {
        if (!FileExists(base + ext)) continue;
        ShowStatus(base + ext + " Already Exists", "In The Game Directory",
                   StatusAfter::WaitForKey);
        return true;
    }
    return false;
}

// The base name of a found file (the part before its dot).
std::string BaseOf(const std::string& found) {
    return found.substr(0, found.find('.'));
}

// True for a base name Ins never offers. Neither mode's IWAD is ever an add-on: packing one
// away would leave its mode unplayable.
bool IsSkipped(const std::string& base) {
    return base == "DOOM" || base == "DOOM2" || WadExists(base);
}

// " (n Of m)" after a box naming the work on the n-th of m WADs found, in a run that adds
// without asking; empty otherwise.
std::string Progress(const AddRun& run) {
    if (run.Ask || run.Found < 2) return "";
    return " (" + IntToText(std::min(run.Done, run.Found)) + " Of " + IntToText(run.Found) + ")";
}

// Shows a box that waits for a key, explaining why a WAD found was not added, and goes on
// with the scan.
void Explain(AddRun& run, const std::string& line1, const std::string& line2) {
    run.Explained = true;
    ShowStatus(line1, line2, StatusAfter::WaitForKey);
    RestoreScreen(run.ScreenHandle, false);
    ShowChecking();
}

// Adds one WAD found as directory + base + ext in the given pass, asking first when Ask is set.
void ProcessFound(AddRun& run, int pass, const std::string& entry, const std::string& found) {
    std::string directory = Config.WADPath + entry;
    size_t dot = found.find('.');
    std::string base = found.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : found.substr(dot);
    if (IsSkipped(base)) return;
    run.Done++;
    if (CountWads() >= MaxWads) {
        run.LimitReached = true;
        return;
    }
    bool add = true;
    if (run.Ask) add = AskAddWad(run, directory + base + ext);
    if (run.Quit || !add) return;

    std::string location = directory;
    bool unpacked = false;
    if (pass == ArchivePass) {
        if (GameDirectoryHolds(base)) {
            ShowChecking();
            return;
        }
        ShowStatus("UnZIPing " + base + ".ZIP" + Progress(run), StatusAfter::Continue);
        RunZipCommand(UnzipNewWadCommand(directory, base));
        location = "";
        unpacked = true;
    }
    std::string wadFile = location + base + ".WAD";
    if (!FileExists(wadFile)) {
        // The archive holds no WAD of its own name (another name, several WADs, or it cannot
        // be read): nothing is added and the next Ins offers it again.
        if (unpacked) DeleteFile(base + ".TXT");
        unpacked = false;
        Explain(run, base + ".ZIP Holds No " + base + ".WAD", "It Was Not Added");
    } else {
        ShowStatus("Adding " + base + ".WAD" + Progress(run), StatusAfter::Continue);
        std::string textFile = location + base + ".TXT";
        bool hasText = FileExists(textFile);
        std::string path = entry.empty() ? "" : entry.substr(0, entry.size() - 1);
        int slot = CountWads() + 1;
        FillNewRecord(slot, base, wadFile, hasText, path);
        if (hasText) WadTable[slot].Description.Set(TitleFromTextFile(textFile));
        // With ZipNewWads 0 a loose WAD stays where it lies and is played from there; so does
        // one known by its alias, whose long name an archive would lose.
        if (pass == LoosePass && Config.ZipNewWads != 0 && !IsDosAlias(wadFile)) {
            ShowStatus("ZIPing " + base + ".WAD" + Progress(run), StatusAfter::Continue);
            RunZipCommand(PackNewWadCommand(directory, base));
            // The archive tool deletes the loose files only once the archive holds them. A
            // record without its archive could never be played nor offered again, so a pack
            // that made no archive adds nothing and leaves the files for the next Ins.
            if (!FileExists(directory + base + ".ZIP")) {
                ClearSlot(slot);
                Explain(run, base + ".WAD Could Not Be ZIPed", "It Was Kept And Not Added");
                return;
            }
        }
        run.Added = true;
    }
    if (unpacked) {
        DeleteFile(base + ".WAD");
        DeleteFile(base + ".TXT");
    }
}

const char* PassPattern(int pass) {
    return pass == LoosePass ? "*.WAD" : "*.ZIP";
}

// Counts the WADs and archives that the scan will offer (a loose WAD and an archive of the
// same base name once), for the progress shown while adding without questions.
int CountFound(const std::vector<std::string>& directories) {
    std::vector<std::string> bases;
    for (int pass : {LoosePass, ArchivePass}) {
        for (const std::string& entry : directories) {
            DosSearch search;
            DosFindData found;
            int rc = DosFindFirst(Config.WADPath + entry + PassPattern(pass), AttrAnyFile, search,
                                  found);
            for (; rc == DosOk; rc = DosFindNext(search, found)) {
                std::string base = BaseOf(found.Name);
                if ((found.Attr & AttrDirectory) || IsSkipped(base)) continue;
                if (std::find(bases.begin(), bases.end(), base) == bases.end())
                    bases.push_back(base);
            }
        }
    }
    return static_cast<int>(bases.size());
}

// True when the WAD path names a directory that exists (an empty path is the game directory).
bool WadPathExists() {
    if (Config.WADPath.empty()) return true;
    DosSearch search;
    DosFindData found;
    return DosFindFirst(Config.WADPath + "*.*", AttrAnyFile, search, found) != DosPathNotFound;
}

// One pass over every listed directory with the pass's pattern, until Quit or the limit.
void ScanPass(AddRun& run, int pass, const std::vector<std::string>& directories) {
    const char* pattern = PassPattern(pass);
    for (const std::string& entry : directories) {
        DosSearch search;
        DosFindData found;
        int rc = DosFindFirst(Config.WADPath + entry + pattern, AttrAnyFile, search, found);
        while (rc == DosOk && !run.Quit && !run.LimitReached) {
            // A directory named like a WAD or an archive is no file to read.
            if (!(found.Attr & AttrDirectory)) ProcessFound(run, pass, entry, found.Name);
            rc = DosFindNext(search, found);
            if (KeyWaiting()) run.Quit = true;
        }
        if (run.Quit || run.LimitReached) return;
    }
}

} // namespace

std::vector<std::string> ListWadDirectories() {
    std::vector<std::string> directories{""};
    DosSearch search;
    DosFindData found;
    int rc = DosFindFirst(Config.WADPath + "*.*", AttrAnyFile, search, found);
    int listed = 0;
    for (; rc == DosOk && listed < MaxWadSubdirectories; rc = DosFindNext(search, found)) {
        if (found.Name == "." || found.Name == ".." || !(found.Attr & AttrDirectory)) continue;
        // Path holds 8 characters: a longer name cut short would name another directory.
        if (found.Name.size() > 8) continue;
        directories.push_back(found.Name + "\\");
        listed++;
    }
    return directories;
}

void FillNewRecord(int slot, const std::string& name, const std::string& wadFile, bool hasText,
                   const std::string& path) {
    ClearSlot(slot);
    if (slot < MaxWads) ClearSlot(slot + 1);
    WadRecord& r = WadTable[slot];
    r.FileName.Set(name);
    r.Group = Config.NewGroup;
    std::string modes = WadPlayModes(wadFile);
    modes.resize(3, '-');
    // Added records carry three counted flag characters; the fourth lies just beyond them.
    r.Flags.Set(modes);
    r.Flags.Text[3] = hasText ? 'T' : '-';
    uint32_t kilobytes = FileSize(wadFile) / 1024;
    r.Size = static_cast<uint16_t>(kilobytes > 65535 ? 65535 : kilobytes);
    r.EpisodeMission.Set(WadLevelCode(GameMode, wadFile));
    r.Path.Set(path);
}

void AddNewWads() {
    AddRun run;
    run.ScreenHandle = SaveScreen();
    if (CountWads() >= MaxWads) {
        ShowStatus("Maximum WAD Limit Reached", StatusAfter::WaitForKey);
        RestoreScreen(run.ScreenHandle, true);
        return;
    }
    if (!WadPathExists()) {
        ShowStatus("WAD Path " + Config.WADPath + " Not Found", StatusAfter::WaitForKey);
        RestoreScreen(run.ScreenHandle, true);
        return;
    }
    ShowChecking();
    FlushKeyboard();
    std::vector<std::string> directories = ListWadDirectories();
    run.Found = CountFound(directories);
    ScanPass(run, LoosePass, directories);
    if (!run.Quit && !run.LimitReached) ScanPass(run, ArchivePass, directories);
    FlushKeyboard();

    if (run.LimitReached) {
        ShowStatus("Maximum WAD Limit Reached.", "Some WADs May Not Have Been Added.",
                   StatusAfter::WaitForKey);
        RestoreScreen(run.ScreenHandle, false);
        if (run.Added) SortWads(true);
    } else if (run.Added) {
        SortWads(true);
    } else if (!run.Quit && !run.Explained) {
        ShowStatus("No New WADs Found", StatusAfter::WaitForKey);
    }
    RestoreScreen(run.ScreenHandle, true);
}
