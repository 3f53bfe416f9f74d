// The WAD Information screen: classification of one WAD's lumps and its window.
#include "wad/wadinfo.h"

#include <string>

#include "archive/wadfiles.h"
#include "archive/wadtext.h"
#include "core/configrecord.h"
#include "core/programstate.h"
#include "core/wadrecord.h"
#include "core/wadtable.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/files.h"
#include "util/textnum.h"
#include "wad/detailedinfo.h"
#include "wad/mapresults.h"

// Extended codes of the notes and text-file keys.

// Small square marking a level.
constexpr uint8_t LevelMark = 254;

// Indexed together with WadContents::Category, so the order here must be that of the categories; a
// swap would put the YES or NO beside the wrong label.
static const char* const CategoryLabels[CategoryCount] = {
    "Title Picture",          "Sky Graphics",   "Wall Graphics", "Floor Graphics",
    "Thing/Monster Graphics", "Other Graphics", "Music",         "Sound Effects",
};

// Writes text at (x, y) in the foreground colour fg on the current background.
static void WriteAt(int x, int y, int fg, const std::string& text) {
    GotoXY(x, y);
    SetForeground(fg);
    WriteText(text);
}

// A blank and the level mark, yellow when marked, light magenta when not.
static void WriteMark(bool marked) {
    SetForeground(marked ? 14 : 13);
    WriteChar(' ');
    WriteChar(LevelMark);
}

// The digit at column 31 leaves the position at 32, and each mark takes two columns, so mission m
// is at 31 + 2 * m, below its heading digit. Episodes and missions index the table from 1.
static void DrawMissionGrid(const LevelTable& levels) {
    WriteAt(37, 7, 15, "(Mission)");
    WriteAt(21, 10, 15, "(Episode)");
    WriteAt(33, 8, 15, "1 2 3 4 5 6 7 8 9");
    for (int e = 1; e <= 3; e++) {
        WriteAt(31, 8 + e, 15, std::string(1, static_cast<char>('0' + e)));
        for (int m = 1; m <= 9; m++) WriteMark(levels.Mission[e][m]);
    }
}

static void DrawMapGrid(const LevelTable& levels) {
    SetForeground(15);
    GotoXY(1, 7);
    WriteColourText("Levels", true);
    for (int map = 1; map <= 32; map++) {
        // The position is set only at the start of each row of eight: map 9 goes to column 21 of
        // row 9. The cells in between follow by themselves, since each writes five characters.
        if ((map - 1) % 8 == 0) GotoXY(21, 8 + (map - 1) / 8);
        SetForeground(15);
        WriteText(PadText(IntToText(map), 2, 0, ' '));
        WriteMark(levels.Map[map]);
        WriteChar(' ');
    }
}

// One label line: white label, light magenta dot leader to 26 characters, yellow value.
static void DrawContentLine(int row, const std::string& label, const std::string& value) {
    WriteAt(26, row, 15, label);
    SetForeground(13);
    // The test also guards the subtraction, which is unsigned and would wrap to a huge length for
    // a longer label. "Music" gets 21 dots, so its value starts at column 52 like the others.
    if (label.size() < 26) WriteText(std::string(26 - label.size(), '.'));
    SetForeground(14);
    WriteText(value);
}

// Draws from the given contents alone and waits for no key; saving the screen and handling keys
// are left to ShowWadInformation.
void DrawWadInformation(int index, const WadContents& contents) {
    const WadRecord& wad = WadTable[index];
    DrawWindow({.Style = SingleFrame,
                .X1 = 10,
                .Y1 = 3,
                .X2 = 70,
                .Y2 = 23,
                .Fg = 13,
                .Bg = 5,
                .Title = "WAD Information",
                .Footer = "<D> Detailed Information, <ESC> Quit"});
    SetForeground(0);
    GotoXY(1, 5);
    WriteColourText(" " + wad.FileName.Get() + ".WAD (" + GroupThousands(wad.Size, ',') + "k)",
                    true);
    if (DoomIIMode())
        DrawMapGrid(contents.Levels);
    else
        DrawMissionGrid(contents.Levels);
    DrawContentLine(13, "DEMO(s)", contents.DemoList.empty() ? "<NONE>" : contents.DemoList);
    for (int c = 0; c < CategoryCount; c++)
        DrawContentLine(14 + c, CategoryLabels[c], contents.Category[c] ? "YES" : "NO");
}

void ShowWadInformation(int index, bool cleanUp, uint8_t startEpisode, uint8_t startMission) {
    const WadRecord& wad = WadTable[index];
    std::string wadFile = wad.FileName.Get() + ".WAD";
    int saved = SaveScreen();
    if (!HasValidNames(wad)) {
        // A damaged record names no file: it is treated as not found.
        ShowStatus(wadFile + " Not Found", StatusAfter::WaitForKey);
        RestoreScreen(saved, true);
        return;
    }
    // The file may not be there yet, so PrepareWad is tried before giving up. WadFileToRead is
    // called again afterwards, and that second path is the one classified.
    if (!FileExists(WadFileToRead(index))) {
        PrepareWad(index, false);
        RestoreScreen(saved, false);
    }
    std::string path = WadFileToRead(index);
    if (!FileExists(path)) {
        ShowStatus(wadFile + " Not Found", StatusAfter::WaitForKey);
        RestoreScreen(saved, true);
        return;
    }

    WadContents contents;
    ShowStatus("Reading WAD Information", StatusAfter::Continue);
    // Record 1 is marked as having everything instead of being read lump by lump.
    if (index == 1)
        MarkAllContents(GameMode, contents);
    else
        ClassifyWad(GameMode, path, contents);

    DrawWadInformation(index, contents);
    // Only a notice: once it is dismissed the window is back and the key loop runs as usual, since
    // the WAD may still carry graphics, music or sounds.
    if (!AnyLevelMarked(GameMode, contents.Levels)) {
        int box = SaveScreen();
        ShowStatus(DoomIIMode() ? "No Level Replacements" : "No Episode/Mission Replacements",
                   StatusAfter::WaitForKey);
        RestoreScreen(box, true);
    }

    for (;;) {
        // Made upper case so that "d" and "D" act alike.
        uint8_t first = static_cast<uint8_t>(AsciiUpper(static_cast<char>(WaitKey())));
        KeyCode key = ReadKeyCode(first);
        if (!key.Extended && key.Code == KeyEsc) break;
        if (!key.Extended) {
            if (key.Code == 'D') {
                // The screen is saved here for DetailedInformation, while ShowMapResults below
                // saves and restores its own.
                int inner = SaveScreen();
                DetailedInformation(index, startEpisode, startMission);
                RestoreScreen(inner, true);
            } else if (key.Code == 'R') {
                ShowMapResults(index);
            }
            continue; // other character keys are ignored
        }
        // Extended keys only, as character keys have gone back to the top of the loop.
        // DosShellCommand is tested before the call because it may be unset.
        if (key.Code == ScanAltN)
            EditWadNotes(index);
        else if (key.Code == ScanAltV)
            ViewWadText(index);
        else if (key.Code == ScanAltD && DosShellCommand)
            DosShellCommand();
    }

    // Reached only by Esc from the key loop; the two "Not Found" returns above do no clean-up.
    if (cleanUp && Config.CleanType == 0) CleanUpWadFiles(index, {.DeleteUnzipped = true});

    RestoreScreen(saved, true);
}
