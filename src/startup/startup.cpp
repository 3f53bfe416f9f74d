// Start-up in its fixed order, the DOOM and DOOM II modes, FatalExit and the normal end.
#include "startup/startup.h"

#include "archive/wadfiles.h"
#include "core/configfile.h"
#include "core/databasefile.h"
#include "core/datafiles.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "launch/dosshell.h"
#include "mainscreen/mainloop.h"
#include "mainscreen/wadlist.h"
#include "mapview/itemlist.h"
#include "platform/console.h"
#include "platform/dosenv.h"
#include "platform/dosfiles.h"
#include "platform/listingcache.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "ui/titleinfo.h"
#include "util/files.h"
#include "util/system.h"

namespace {

// Set once the main loop runs: from then on the configuration is written at the end.
bool MainLoopStarted = false;

// The text mode and attribute in force when the program started.
int SavedRows = 25;
uint8_t SavedAttr = 0x07;

// One line end as the console writer does it: column 1 of the next row.
void NewLine() {
    GotoXY(1, WhereY() + 1);
}

void WriteLine(const std::string& text) {
    WriteText(text);
    NewLine();
}

const char* const MissingDoom =
    "You Must Run \"TW\" From Your DOOM Directory!  Run \"TW /2\" For DOOM II Mode.";
const char* const MissingDoom2 =
    "You Must Run \"TW /2\" From Your DOOM II Directory!  Run \"TW\" For DOOM Mode.";

std::string FatalMessage(int code) {
    switch (code) {
    case 1: return "Tarnwick Is Already Running!";
    case 2: return DoomIIMode() ? MissingDoom2 : MissingDoom;
    case 3: return "Run TW.BAT To Execute Tarnwick!";
    case 10: return "Tarnwick's Overlay Information Cannot Be Found!";
    default: return "";
    }
}

bool HasArgument(const std::vector<std::string>& args, const std::string& arg) {
    for (const std::string& a : args)
        if (a == arg) return true;
    return false;
}

// The auto-sync record's temporary files that a killed run (of any machine sharing the
// path) left in the common network path.
void RemoveStaleCommonFiles() {
    std::string dir = Config.CommonPath;
    if (dir.empty()) return;
    // "X:\NET\" names the folder without its last backslash; a drive's root keeps it.
    if (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/') && dir[dir.size() - 2] != ':')
        dir.pop_back();
    DosRemoveStaleTemporaryFiles(dir);
}

} // namespace

void SetUpMode(int mode) {
    bool doom2 = mode == 2;
    GameMode = doom2 ? 2 : 1;
    BaseName = doom2 ? "TW2" : "TW";
    GameExecutable = doom2 ? "DOOM2.EXE" : "DOOM.EXE";
    SetIwadEntry(WadTable[1]);
}

void FatalExit(int code) {
    SetTextMode(SavedRows > 25);
    TextAttr = SavedAttr;
    ClearScreen();
    CursorOn();
    NewLine();
    if (code != 0) WriteLine(FatalMessage(code));
    if (code > 1) {
        NewLine();
        WriteText("Press Any Key To Continue");
        PressAnyKey(true);
    }
    if (code != 1) ShowInformationScreen();
    HostExit(code);
}

int ConfiguredBlankMinutes() {
    return Config.ScreenBlank;
}

void EndOnSignal(int sig) {
    // As a normal exit: the configuration written and the unpacked files cleaned up as the
    // clean-up mode says, once the main loop ran; the status names the signal.
    if (MainLoopStarted) {
        WriteConfig();
        if (Config.CleanType < 2) CleanUpWadFiles(1, {.DeleteUnzipped = true});
    }
    HostExit(128 + sig);
}

void TarnwickMain(const std::vector<std::string>& args) {
    // The screen as found, the toolkit's hooks, the host system, then the mode and its files.
    SavedRows = Screen.Rows;
    SavedAttr = TextAttr;
    DosShellCommand = DosShell;
    // Listings of the large data directory and WAD path are kept between runs.
    UseListingCache(true);
    ScreenBlankMinutes = ConfiguredBlankMinutes;
    DetectSystem();
    BottomRow = static_cast<uint8_t>(Screen.Rows - 1);
    if (DosGetEnv("QXRUN") == "1") FatalExit(1);
    if (DosGetEnv("TWBAT") != "1") FatalExit(3);
    GameMode = 0;
    SetUpMode(HasArgument(args, "/2") ? 2 : 1);
    if (!FileExists(GameExecutable) || !FileExists(DoomIIMode() ? "DOOM2.WAD" : "DOOM.WAD"))
        FatalExit(2);
    MoveItemList();
    // Temporary files of runs that were killed, once they are an hour old (no write of a
    // running copy takes that long); never in the WAD path, where only the tools write. The
    // common network path follows once the configuration names it.
    DosRemoveStaleTemporaryFiles("");
    DosRemoveStaleTemporaryFiles(DataDirectory());
    CopyShippedItemList(); // only when the data directory holds no item list yet
    ReturnRun = HasArgument(args, "/RETURN");
    if (!ReturnRun) {
        CursorOff();
        SetForeground(15);
        SetBackground(0);
        ClearScreen();
        ShowStatus("Reading " + BaseName + ".CFG", StatusAfter::Continue);
    }
    SetConfigDefaults();
    if (!ReadConfig()) MoveFirstRunSavedGames();
    SetMouseReporting(Config.MouseReport == 1);
    RemoveStaleCommonFiles();
    if (!ReturnRun) ShowStatus("Reading WADDATA." + BaseName, StatusAfter::Continue);
    LoadDatabase();
    if (!ReturnRun) {
        SetTextMode(Config.VgaMode == 1);
        CursorOff();
        BottomRow = static_cast<uint8_t>(Screen.Rows - 1);
        DrawMainScreen();
    }
    MainLoopStarted = true;
    MainLoop();
    WriteConfig();
    if (Config.CleanType < 2) CleanUpWadFiles(1, {.DeleteUnzipped = true});
    FatalExit(0);
}
