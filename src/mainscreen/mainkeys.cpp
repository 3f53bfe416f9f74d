// The main list's key table: one row per key, with its sticky, one-WAD and redraw rules.
#include "mainscreen/mainkeys.h"

#include "archive/keptsaves.h"
#include "archive/wadfiles.h"
#include "archive/wadtext.h"
#include "archive/zipcommands.h"
#include "config/configmenu.h"
#include "core/configrecord.h"
#include "core/databasefile.h"
#include "core/listcursor.h"
#include "core/programstate.h"
#include "core/runexternal.h"
#include "core/wadtable.h"
#include "database/addwads.h"
#include "database/groups.h"
#include "database/sorting.h"
#include "launch/autosync.h"
#include "launch/dosshell.h"
#include "launch/gameoptions.h"
#include "launch/returnplay.h"
#include "mainscreen/databasekeys.h"
#include "mainscreen/help.h"
#include "mainscreen/wadlist.h"
#include "mapview/mapviewoptions.h"
#include "platform/screen.h"
#include "reports/statistics.h"
#include "reports/wadreports.h"
#include "savegames/savedgames.h"
#include "ui/textwindow.h"
#include "util/files.h"
#include "util/textnum.h"
#include "wad/levelselect.h"
#include "wad/wadinfo.h"

namespace {

// Turns one classified key into the command it stands for. DispatchMainKey tries letters and
// digits as jumps in the list, then F2 to F10 as user batch files, then the rows of MainKeys,
// whose handlers mostly pass the call on to other modules. The handlers share the MainLoopState:
// they act on the slot in s.Cursor.CursorIndex and report back through s.Redraw and s.Exit, which
// the main loop reads. A sort can move a record to another slot, so the WAD is found again by its
// file name and not by its number.
bool SortsByTag() {
    return Config.SortFields.find('1') != std::string::npos;
}

void SortWithBox() {
    int h = SaveScreen();
    SortWads(true);
    RestoreScreen(h, true);
}

void ToggleTag(MainLoopState& s) {
    // The reference names a slot, not a WAD. After SortWithBox the slot may hold another record,
    // so r is not used past the sort; the Sticky rule of the Space row then brings the cursor back
    // to the WAD by name.
    WadRecord& r = WadTable[s.Cursor.CursorIndex];
    r.Tagged = r.Tagged == 1 ? 0 : 1;
    // A sort by the tag rewrites the whole file, this record with it.
    if (SortsByTag())
        SortWithBox();
    else
        SaveRecord(s.Cursor.CursorIndex);
}

void ConfirmExit(MainLoopState& s) {
    // Only a Yes sets Exit, and nothing is torn down here: the main loop ends when it next tests
    // the flag.
    if (AskQuestion("Exit Tarnwick",
                    "\x03"
                    "15Are You Sure?",
                    true, true, 25, 54) == AnswerYes)
        s.Exit = true;
}

void ClearTagsKey(MainLoopState&) {
    ClearTags();
}

// F2..F10: the user's batch file 2.BAT..10.BAT with the WAD's name and directory.
void RunUserBatch(MainLoopState& s, int number) {
    // Every way out of this function passes RestoreScreen with this handle, so the list returns
    // whether the batch ran, was refused or was not found.
    int h = SaveScreen();
    std::string file = IntToText(number) + ".BAT";
    if (FileExists(file)) {
        // A record from a damaged or hand-edited database may carry characters the command
        // interpreter reads as redirection or variables: such a WAD is not passed on.
        bool safeRecord = IsCommandSafeRecord(s.Cursor.CursorIndex);
        if (!safeRecord || !IsCommandSafePath(Config.WADPath)) {
            // The record is judged first, so when both the record and the path setting fail, the
            // message names the record.
            ShowStatus(safeRecord ? "WAD Path Setting Unsafe For Batch Files"
                                  : "WAD Name Or Path Unsafe For Batch Files",
                       StatusAfter::WaitForKey);
            RestoreScreen(h, true);
            return;
        }
        const WadRecord& r = WadTable[s.Cursor.CursorIndex];
        SetBackground(0);
        ClearScreen();
        CursorOn();
        // For F2 on a WAD named FOO the command line starts with "2.BAT FOO", followed by the
        // directory built from the WAD path, the record's own path and a closing backslash.
        RunExternal(file + " " + r.FileName.Get() + " " + Config.WADPath + r.Path.Get() + "\\");
        CursorOff();
        ClearScreen();
        // The batch may leave another text mode behind, so the configured mode is set again.
        // BottomRow is then taken from the new row count (25 rows give 24), as the page size and
        // the frame depend on it.
        SetTextMode(Config.VgaMode == 1);
        BottomRow = static_cast<uint8_t>(Screen.Rows - 1);
    } else {
        ShowStatus(IntToText(number) + ".BAT Not Found", StatusAfter::WaitForKey);
    }
    RestoreScreen(h, true);
}

void NextDisplayMode(MainLoopState&) {
    // Steps 0, 1, 2 and back to 0; a value above 2 also returns to 0.
    DisplayMode = DisplayMode >= 2 ? 0 : DisplayMode + 1;
}
void Help(MainLoopState&) {
    ShowHelp();
}
void JumpToLastPlayed(MainLoopState& s) {
    // The table row for this key asks for no redraw because JumpToWad requests one itself when the
    // target is on another page.
    if (CountWads() > 1) JumpToWad(s, 0, ' ');
}
void EditHooksKey(MainLoopState& s) {
    EditHookBatches(s.Cursor.CursorIndex);
}
void EditTextKey(MainLoopState&) {
    EditTextFile();
}
void ConfigurationKey(MainLoopState&) {
    ConfigurationMenu();
}
void Shell(MainLoopState&) {
    // The list runs with the text cursor hidden, so it is shown for the shell and hidden again on
    // return.
    CursorOn();
    DosShell();
    CursorOff();
}
void CleanUpKey(MainLoopState&) {
    ManualCleanUp();
}
void ViewTextKey(MainLoopState& s) {
    ViewWadText(s.Cursor.CursorIndex);
}
void EditNotesKey(MainLoopState& s) {
    EditWadNotes(s.Cursor.CursorIndex);
}
void InformationKey(MainLoopState& s) {
    ShowWadInformation(s.Cursor.CursorIndex, true, 0, 0);
}
void PlayKey(MainLoopState& s) {
    GameOptions(s.Cursor.CursorIndex, false);
}
// Alt-A: wait for the IPX game another player published, then launch it at once on its WAD.
void AutoSyncKey(MainLoopState& s) {
    if (!AutoSync(1, s.Cursor)) return;
    // The dispatcher asks for a redraw only after the handler returns, which is too late here: the
    // page and marks must already show the WAD that AutoSync chose when the game options open over
    // them. DrawListPage may also correct the index that GameOptions then receives.
    DrawListPage(s.Cursor.CurrentPage, s.Cursor.CursorRow, s.Cursor.CursorIndex);
    ShowCursorMarks(s.Cursor.CursorRow);
    GameOptions(s.Cursor.CursorIndex, true);
}
void MapViewKey(MainLoopState& s) {
    MapViewOptions(s.Cursor.CursorIndex, {.DeleteUnzipped = true}, 0, 0);
}
void LevelAssignmentKey(MainLoopState& s) {
    UpdateLevelAssignment(s.Cursor.CursorIndex, {.DeleteUnzipped = true});
}
void ReportsKey(MainLoopState&) {
    WadReports();
}
void StatisticsKey(MainLoopState&) {
    ShowStatistics();
}

// One row of the key table.
struct MainKey {
    // Matched together with Code, since a scan code and a plain character can share the same
    // number.
    bool Extended;
    uint8_t Code;
    void (*Run)(MainLoopState&);
    bool OneWad; // ignored on slot 1
    bool Sticky; // the cursor follows the WAD afterwards
    bool Redraw; // the list rows are redrawn afterwards
};

// Redraw is false for the cursor keys because their handlers set s.Redraw themselves, and only
// when the page changes. A handler that can reorder the list should have Sticky set if the cursor
// is to stay on its WAD.
const MainKey MainKeys[] = {
    {false, KeyEnter, PlayKey, false, true, true},
    {false, KeySpace, ToggleTag, true, true, true},
    {false, KeyEsc, ConfirmExit, false, false, false},
    {false, KeyCtrlB, EditHooksKey, false, false, true},
    {false, KeyCtrlC, ClearTagsKey, false, false, true},
    {false, KeyCtrlE, EditTextKey, false, false, true},
    {false, KeyCtrlZ, CleanUpKey, false, false, true},
    {true, ScanUp, MoveCursorUp, false, false, false},
    {true, ScanDown, MoveCursorDown, false, false, false},
    {true, ScanPgUp, MoveCursorPageUp, false, false, false},
    {true, ScanPgDn, MoveCursorPageDown, false, false, false},
    {true, ScanHome, MoveCursorHome, false, false, false},
    {true, ScanEnd, MoveCursorEnd, false, false, false},
    {true, ScanF1, Help, false, false, false},
    {true, ScanAltA, AutoSyncKey, false, false, true},
    {true, ScanAltC, ConfigurationKey, false, true, true},
    {true, ScanAltD, Shell, false, false, true},
    {true, ScanAltJ, JumpToLastPlayed, false, false, false},
    {true, ScanAltX, ConfirmExit, false, false, false},
    {true, ScanAltY, NextDisplayMode, false, false, true},
    {true, ScanAltV, ViewTextKey, false, false, false},
    {true, ScanAltN, EditNotesKey, false, false, true},
    {true, ScanAltI, InformationKey, false, false, true},
    {true, ScanIns, AddNewWadsKey, false, true, true},
    {true, ScanDel, DeleteWadKey, false, true, true},
    {true, ScanAltE, EditEntryKey, true, true, true},
    {true, ScanAltF, EditFlagsKey, true, false, true},
    {true, ScanAltS, SearchKey, false, false, false},
    {true, ScanAltR, ResetStatisticsKey, false, true, true},
    {true, ScanAltG, GroupFunctionsKey, false, true, true},
    {true, ScanAltT, TaggedFunctionsKey, false, true, true},
    {true, ScanAltH, HighlightsKey, false, false, true},
    {true, ScanAltP, PackDatabaseKey, false, false, true},
    {true, ScanAltU, LevelAssignmentKey, true, true, true},
    {true, ScanAltM, MapViewKey, false, false, true},
    {true, ScanAltW, ReportsKey, false, false, false},
    {true, ScanAltZ, StatisticsKey, false, false, false},
};

} // namespace

// Built from the table itself, so a row added there appears here without further work.
std::vector<KeyCode> MainKeyCodes() {
    std::vector<KeyCode> codes;
    for (const MainKey& k : MainKeys) codes.push_back({k.Extended, k.Code});
    return codes;
}

// The main loop may skip drawing a page while keys are waiting, and uses this answer to decide
// whether the page must be drawn before the key runs. A key wrongly reported as a movement would
// open its window over an outdated page.
bool OnlyMovesCursor(const KeyCode& key) {
    if (!key.Extended)
        return (key.Code >= '0' && key.Code <= '9') || (key.Code >= 'A' && key.Code <= 'Z');
    // Compares the handlers instead of listing scan codes again, so a movement key moved to
    // another code in the table is still recognised. A new movement handler has to be added to
    // this comparison.
    for (const MainKey& k : MainKeys)
        if (k.Extended && k.Code == key.Code)
            return k.Run == MoveCursorUp || k.Run == MoveCursorDown || k.Run == MoveCursorPageUp ||
                   k.Run == MoveCursorPageDown || k.Run == MoveCursorHome ||
                   k.Run == MoveCursorEnd || k.Run == JumpToLastPlayed;
    return false;
}

void DispatchMainKey(MainLoopState& s, const KeyCode& key) {
    // Only upper-case letters are tested, so the caller must fold the case first, as the main loop
    // does with AsciiUpper.
    if (!key.Extended &&
        ((key.Code >= '0' && key.Code <= '9') || (key.Code >= 'A' && key.Code <= 'Z'))) {
        if (CountWads() > 1) JumpToWad(s, 1, static_cast<char>(key.Code));
        return;
    }
    if (key.Extended && key.Code >= ScanF2 && key.Code <= ScanF10) {
        // The distance from F1 gives the batch number: F2 is one code after F1, so 1 + 1 runs
        // 2.BAT.
        RunUserBatch(s, key.Code - ScanF1 + 1);
        s.Redraw = true;
        return;
    }
    for (const MainKey& k : MainKeys) {
        if (k.Extended != key.Extended || k.Code != key.Code) continue;
        // Returning here also skips the Sticky and Redraw steps, so the key has no effect at all
        // on slot 1.
        if (k.OneWad && s.Cursor.CursorIndex == 1) return;
        // A copy taken before the command runs, because afterwards the slot may hold a different
        // WAD.
        std::string name = WadTable[s.Cursor.CursorIndex].FileName.Get();
        k.Run(s);
        if (k.Sticky) FollowWad(s, name);
        // Only ever raises the flag, so a redraw requested by the handler itself survives a false
        // in the table.
        if (k.Redraw) s.Redraw = true;
        return;
    }
}

void ProcessReturnFromPlay(MainLoopState& s) {
    // Copied before the return processing, which may reorder the table and leave another WAD in
    // this slot.
    std::string name = WadTable[s.Cursor.CursorIndex].FileName.Get();
    ReturnFromPlay(s.Cursor.CursorIndex);
    // A re-sort by the play statistics may have moved the WAD just played.
    FollowWad(s, name);
    // Must come before DrawMainScreen, which places the frame and the help line by BottomRow. That
    // call draws no list rows, so Redraw leaves them to the main loop.
    BottomRow = static_cast<uint8_t>(Screen.Rows - 1);
    DrawMainScreen();
    s.Redraw = true;
}

void RecoverSavedGames(MainLoopState& s, bool recover) {
    if (recover) {
        int index = s.Cursor.CursorIndex;
        // The saved games now in the game directory are packed first; kept ones are offered only
        // after that and need a second packing if accepted.
        CleanUpWadFiles(index, {.PackSaves = true, .DeleteSaves = true});
        // Saved games kept aside earlier for this WAD are offered back into its archive.
        if (OfferKeptSavedGames(index)) PackSavedGamesAway(index);
    } else {
        DeleteSavedGameFiles();
    }
    s.Redraw = true;
}
