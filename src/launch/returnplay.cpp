// The return after a game: play statistics, hooks, clean-up and the Status window.
#include "launch/returnplay.h"

#include <cstdint>
#include <string>

#include "archive/wadfiles.h"
#include "core/configrecord.h"
#include "core/databasefile.h"
#include "core/datafiles.h"
#include "core/levelresults.h"
#include "core/programstate.h"
#include "core/returnrecord.h"
#include "core/runexternal.h"
#include "core/shownstamps.h"
#include "core/wadtable.h"
#include "database/sorting.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/datetime.h"
#include "util/files.h"
#include "util/textnum.h"

namespace {

void CentredLine(int row, const std::string& text) {
    GotoXY(1, row);
    WriteColourText(text, true);
}

// Colour escapes of the Status window's lines: black labels, white values.
const std::string Black = "\x03"
                          "00";
const std::string White = "\x03"
                          "15";

// The Status window on a cleared screen, with the WAD's name and size on its first line.
void DrawStatusWindow(const WadRecord& r) {
    ClearScreen();
    DrawWindow({.Style = SingleFrame,
                .X1 = 3,
                .Y1 = 9,
                .X2 = 78,
                .Y2 = 17,
                .Fg = 12,
                .Bg = 4,
                .FooterColour = 30,
                .Title = "Status",
                .Footer = "Press Any Key To Continue"});
    CentredLine(11, Black + " " + r.FileName.Get() + ".WAD (" + GroupThousands(r.Size, ',') + "k)");
}

void ShowPlayTimes(const WadRecord& r, const std::string& startText, const std::string& stopText,
                   int32_t elapsed) {
    DrawStatusWindow(r);
    CentredLine(13, Black + "Start Time: " + White + startText + "   " + Black +
                        "Stop Time: " + White + stopText);
    CentredLine(14, Black + "Elapsed This Play: " + White + DurationText(elapsed));
    CentredLine(15, Black + "Elapsed To Date: " + White + DurationText(r.ElapsedTime));
}

// The reason line of a launch that never started, as shown: control characters (a colour
// escape among them) become blanks, and it is cut to the window's width.
std::string ShownReason(const std::string& reason) {
    std::string shown = reason.substr(0, 72);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return shown;
}

void ShowNotStarted(const WadRecord& r, const std::string& reason) {
    DrawStatusWindow(r);
    CentredLine(13, White + "The Game Did Not Start");
    if (!reason.empty()) CentredLine(14, Black + ShownReason(reason));
    CentredLine(15, Black + "No Play Was Recorded");
}

// The seconds of a play: from the return record's start stamp to now, but never longer than
// the record itself has existed (from its file time, with a minute's grace for the stamps'
// two-second steps and clocks that differ a little). A start stamp that is no DOS date and
// time, lies in the future or before the record was written (a damaged or foreign record, a
// clock set wrong at the launch) gives 0.
int32_t PlaySeconds(int32_t start, int32_t written) {
    constexpr int32_t Grace = 60;
    if (!IsValidStamp(start) || !IsValidStamp(written)) return 0;
    int32_t elapsed = ElapsedSeconds(start);
    int32_t existed = ElapsedSeconds(written);
    if (elapsed < 0 || elapsed > existed + Grace) return 0;
    return elapsed;
}

bool SortsByPlay() {
    return Config.SortFields.find_first_of("LET") != std::string::npos;
}

} // namespace

void ReturnFromPlay(int index) {
    DeleteFile("TWRUN.BAT");
    DeleteFile(ResponseFileName());
    int32_t start = 0;
    int32_t written = FileTime(ReturnFileName());
    if (!TakeReturnRecord(start)) {
        // Nothing to record; the text mode the list needs is set all the same.
        RestoreTextMode();
        ClearScreen();
        return;
    }
    // A launch the engine adapter or network driver never started is no play: nothing is
    // recorded, but the hooks and the packing of saved games run as after any play.
    std::string reason;
    bool played = !TakeNoPlayReason(reason);
    int32_t stop = NowStamp();
    std::string startText = ShownTime(start);
    std::string stopText = ShownTime(stop);
    // A start stamp the record cannot vouch for counts as no time at all; the play is
    // recorded all the same.
    int32_t elapsed = PlaySeconds(start, written);

    WadRecord& r = WadTable[index];
    if (played) {
        r.TimesPlayed = static_cast<uint16_t>(r.TimesPlayed + 1);
        r.LastPlay = stop;
        // Added as the 32-bit field adds, without overflow traps.
        r.ElapsedTime = static_cast<int32_t>(static_cast<uint32_t>(r.ElapsedTime) +
                                             static_cast<uint32_t>(elapsed));
        SaveRecord(index);
        TakeEngineStats(r.FileName.Get(), GameMode);
    }
    DeleteFile(EngineStatsFileName());

    ClearScreen();
    RunHook(r.FileName.Get(), ".OUT");
    ClearScreen();
    RunHook("ALL", ".OUT");
    RestoreTextMode();
    ClearScreen();

    CleanUpForMode(index, {.PackSaves = true, .DeleteSaves = true, .DeleteUnzipped = true});
    CursorOff();
    if (Config.GameType == 1) DeleteFile(Config.CommonPath + "AUTOSYNC." + BaseName);

    if (played)
        ShowPlayTimes(r, startText, stopText, elapsed);
    else
        ShowNotStarted(r, reason);
    FlushKeyboard();
    PressAnyKey(true);
    ClearScreen();
    if (played && SortsByPlay()) SortWads(false);
    ClearScreen();
}
