// MapViewOptions: preparing the WAD, the options loop and the clean-up afterwards.
#include "mapview/mapviewoptions.h"

#include <string>

#include "archive/wadfiles.h"
#include "archive/wadtext.h"
#include "config/pickers.h"
#include "core/configrecord.h"
#include "core/itemhighlight.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "mapview/itemlist.h"
#include "mapview/viewmap.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/files.h"
#include "util/textnum.h"
#include "wad/detailedinfo.h"
#include "wad/levelselect.h"
#include "wadfile/wadlevels.h"

namespace {

// Runs the screen on which a map view is set up. It first makes sure that the WAD can be read and
// has a level, then loops: write the four values, light the current row, act on one key. Rows 13
// to 16 stand for skill, level, multiplayer items and highlighted item, and the same numbers serve
// as screen rows and as the choice of picker. F10 runs the viewer and comes back to the loop; Esc
// leaves it for the clean-up.
void WriteAt(int x, int y, int fg, const std::string& text) {
    GotoXY(x, y);
    SetForeground(fg);
    WriteText(text);
}

// In Doom II mode only first counts. The blanks at the end wipe what a longer value left behind.
std::string LevelValue(uint8_t first, uint8_t second) {
    if (DoomIIMode()) return "L" + PadText(IntToText(first), 2, 0, '0') + "     ";
    return "E" + IntToText(first) + "M" + IntToText(second) + " ";
}

void DrawOptionsWindow(int index) {
    const WadRecord& wad = WadTable[index];
    // Characters 24 and 25 are the up and down arrows of the DOS character set.
    DrawWindow({.Style = DoubleFrame,
                .X1 = 8,
                .Y1 = 9,
                .X2 = 73,
                .Y2 = 18,
                .Fg = 9,
                .Bg = 1,
                .Title = "View Map",
                .Footer = std::string("<") + static_cast<char>(24) + static_cast<char>(25) +
                          "> Move, <ENTER> Change, <F10> Go!, <ESC> Quit"});
    SetForeground(0);
    GotoXY(1, 11);
    WriteColourText(" " + wad.FileName.Get() + ".WAD (" + GroupThousands(wad.Size, ',') + "k)",
                    true);
    const std::string labels[4] = {"Skill Level", DoomIIMode() ? "Level" : "Episode/Mission",
                                   "Include MultiPlayer Items", "Highlighted Item"};
    for (int i = 0; i < 4; i++) {
        WriteAt(16, 13 + i, 15, labels[i]);
        SetForeground(9);
        // Label and dots together take 30 columns, 16 to 45, so the bar can start at 46: "Skill
        // Level" has 11 letters and gets 19 dots. A label must not be longer than 30, or the
        // unsigned subtraction would wrap round.
        WriteText(std::string(30 - labels[i].size(), '.'));
    }
}

} // namespace

void MapViewOptions(int index, CleanUpOptions cleanUp, uint8_t first, uint8_t second) {
    std::string wadFile = WadTable[index].FileName.Get() + ".WAD";
    // The saved screen is used several times: RestoreScreen gets false while it is needed again
    // and true at the last use on each way out.
    int saved = SaveScreen();
    if (!FileExists(WadFileToRead(index))) {
        PrepareWad(index, false);
        RestoreScreen(saved, false);
    }
    // Asked again because PrepareWad may not have produced the file.
    if (!FileExists(WadFileToRead(index))) {
        RestoreScreen(saved, false);
        ShowStatus(wadFile + " Not Found", StatusAfter::WaitForKey);
        RestoreScreen(saved, true);
        return;
    }
    // A first of 0 stands for no level; if it is still 0 after the search, the WAD has none to
    // show.
    if (first == 0) FindFirstLevel(GameMode, WadFileToRead(index), first, second);
    if (first == 0) {
        RestoreScreen(saved, false);
        ShowStatus("No Maps To View", StatusAfter::WaitForKey);
        RestoreScreen(saved, true);
        return;
    }
    // Skill and multiplayer are local copies that end with this screen, while the highlighted item
    // lives in shared variables that DrawMap reads.
    uint8_t skill = Config.SkillLevel;
    uint8_t multiplayer = 0;
    DrawOptionsWindow(index);
    int row = 13;
    for (;;) {
        SetBackground(1); // a picker may have left other colours
        WriteAt(47, 13, 0, SkillValueText(skill));
        WriteAt(47, 14, 0, LevelValue(first, second));
        WriteAt(47, 15, 0, MultiPlayerText(multiplayer));
        // Cut and padded to 22 characters, columns 47 to 68, so the name stays inside the bar and
        // covers a longer one before it.
        WriteAt(47, 16, 0, PadText(HighlightedItemName.substr(0, 22), 22, 1, ' '));
        HighlightBar(row, 46, 69);
        KeyCode key = ReadKeyCode(static_cast<uint8_t>(AsciiUpper(static_cast<char>(WaitKey()))));
        if (!key.Extended) {
            if (key.Code == KeyEsc) break;
            if (key.Code != KeyEnter && key.Code != KeySpace) continue;
            if (row == 13) {
                ChooseSkill(skill, 5);
            } else if (row == 14) {
                SelectLevel(index, first, second, PurposeExisting, 5, "");
                // The picker can come back without a level; the first one then steps in, so F10
                // does not start with level 0.
                if (first == 0) FindFirstLevel(GameMode, WadFileToRead(index), first, second);
            } else if (row == 15) {
                SelectMultiPlayerItems(multiplayer, 5);
            } else {
                SelectHighlightedItem();
            }
            continue;
        }
        switch (key.Code) {
        case ScanUp:
        case ScanDown:
            // The old row gets its plain colours back before row changes, since the loop lights
            // only the new one.
            PaintBar(row, 46, 69, 0, 1);
            if (key.Code == ScanUp)
                row = row == 13 ? 16 : row - 1;
            else
                row = row == 16 ? 13 : row + 1;
            break;
        case ScanF10: ViewMap(index, skill, multiplayer, first, second); break;
        case ScanAltD:
            if (DosShellCommand) DosShellCommand();
            break;
        case ScanAltV: ViewWadText(index); break;
        case ScanAltN: EditWadNotes(index); break;
        default: break;
        }
    }
    // Done only after the loop, because each F10 reads the WAD again.
    CleanUpForMode(index, cleanUp);
    RestoreScreen(saved, true);
}
