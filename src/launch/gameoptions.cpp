// The Game Options screen: twelve rows of play settings, their pickers and edit boxes, F10.
#include "launch/gameoptions.h"

#include <functional>
#include <string>
#include <vector>

#include "archive/keptsaves.h"
#include "archive/wadfiles.h"
#include "archive/wadtext.h"
#include "config/pickers.h"
#include "core/configrecord.h"
#include "core/playvalues.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "launch/dosshell.h"
#include "launch/engines.h"
#include "launch/launchgame.h"
#include "launch/networkoptions.h"
#include "launch/wadkeys.h"
#include "mapview/mapviewoptions.h"
#include "platform/mouse.h"
#include "savegames/savedgames.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/files.h"
#include "util/textnum.h"
#include "wad/levelselect.h"
#include "wad/wadinfo.h"
#include "wadfile/levelnames.h"
#include "wadfile/wadlevels.h"

namespace {

// Shows the twelve play settings of one WAD, changes them through pickers and edit boxes and hands
// over to the launch. GameOptions prepares the WAD, presets the warp level, then loops: DrawValues
// repaints the values, one key is read, and ChangeRow, MoveUp or MoveDown act on the row under the
// bar. The settings live in Config and in the shared play values (warp, saved-game slot, demo mode
// and demo name), which the launch reads for itself, so only the record index is passed on.
// PrepareWad has to run before the WAD is looked for, and Esc cleans up before the list returns.
constexpr int FirstRow = 9;
constexpr int LastRow = 20;
constexpr int LabelColumn = 16;
constexpr int ValueColumn = 47;
constexpr int BarLeft = 46;
constexpr int BarRight = 74;
// From column 16 these 33 cells reach column 48, past ValueColumn, so a label has to be drawn
// before its value. A label redrawn by ChangeRow is put right by the next DrawValues.
constexpr int LabelWidth = 33; // label and dots
constexpr int WarpWidth = 28;  // the widest warp text, "<NONE>" with its blanks

// Rows of the screen.
enum OptionRow {
    // The enumerators are the screen lines themselves, and LabelOf subtracts FirstRow from them to
    // index its table. A new row therefore needs matching changes in LastRow, Labels and
    // ValueText.
    RowGameType = 9,
    RowSkill,
    RowWarp,
    RowSavedGame,
    RowMonsters,
    RowFastMonsters,
    RowSound,
    RowMusic,
    RowTurbo,
    RowDemoMode,
    RowDemoFile,
    RowDemoBuffer,
};

// The texts carry trailing blanks because DrawValues clears nothing: a short choice must overwrite
// the end of a longer one.
const std::vector<std::string> GameTypeTexts = {
    "Normal        ", "IPX Network   ", "Modem         ", "Serial Link   ", "TCP/IP Network"};
const std::vector<std::string> SkillTexts = {"I'm Too Young To Die", "Hey, Not Too Rough   ",
                                             "Hurt Me Plenty       ", "Ultra-Violence       ",
                                             "Nightmare!           "};
const std::vector<std::string> MonstersTexts = {"OFF    ", "ON     ", "ReSpawn"};
const std::vector<std::string> DemoModeTexts = {"<NONE>  ", "Record  ", "PlayBack"};

// The text of value - lowest in texts; a value outside them (a hand-edited configuration
// file) shows as blanks as wide as the widest text.
std::string Named(const std::vector<std::string>& texts, int value, int lowest) {
    // Skill levels count from 1, so skill 3 with lowest 1 gives entry 2, "Hurt Me Plenty"; skill 0
    // gives -1 and falls through to the blanks.
    int i = value - lowest;
    if (i >= 0 && i < static_cast<int>(texts.size())) return texts[i];
    size_t width = 0;
    for (const std::string& t : texts) width = t.size() > width ? t.size() : width;
    return std::string(width, ' ');
}

std::string LabelOf(int row) {
    static const char* const Labels[12] = {"Game Type",       "Skill Level",   nullptr,
                                           "Load Saved Game", "Monsters",      "Fast Monsters",
                                           "Sound",           "Music",         "Turbo Scale",
                                           "DEMO Mode",       "DEMO FileName", "DEMO Buffer"};
    if (row == RowWarp) return DoomIIMode() ? "Warp To Level" : "Warp To Episode/Mission";
    return Labels[row - FirstRow];
}

// True while the Saved Games screen has something to show: slot files, or saved games kept
// aside for the WAD of index, which that screen offers back.
bool SavedGamesOpen(int index) {
    return SavedGamesPresent() || KeptSavedGamesPresent(index);
}

// A row is dimmed while its value cannot be chosen: no saved games, or no demo mode.
bool RowDimmed(int index, int row) {
    if (row == RowSavedGame) return !SavedGamesOpen(index);
    if (row == RowDemoFile || row == RowDemoBuffer) return DemoMode == 0;
    return false;
}

void DrawLabel(int index, int row) {
    std::string label = LabelOf(row);
    std::string dots(LabelWidth - label.size(), '.');
    std::string text = RowDimmed(index, row) ? "\x03"
                                               "11" +
                                                   label + dots
                                             : "\x03"
                                               "15" +
                                                   label +
                                                   "\x03"
                                                   "11" +
                                                   dots;
    SetBackground(3);
    GotoXY(LabelColumn, row);
    WriteColourText(text, false);
}

std::string WarpText(int index) {
    std::string text;
    if (WarpEpisode == 0) {
        text = "<NONE>";
    } else if (DoomIIMode()) {
        text = "L" + PadText(IntToText(WarpEpisode), 2, 0, '0');
    } else {
        text = "E" + IntToText(WarpEpisode) + "M" + IntToText(WarpMission);
    }
    if (WarpEpisode != 0 && index == 1)
        text += " " + LevelName(GameMode, WarpEpisode, WarpMission, true);
    // Filled to the widest text so that a shorter level code never leaves a longer one's tail.
    return PadText(text, WarpWidth, 1, ' ');
}

// Numbers are filled to the width of their default text: a turbo of 50 becomes " 50%" and ten
// blanks, 14 cells like "100% (Default)". The saved-game line is cut to 23 characters before
// padding.
std::string ValueText(int row, int index) {
    switch (row) {
    case RowGameType: return Named(GameTypeTexts, Config.GameType, 0);
    case RowSkill: return Named(SkillTexts, Config.SkillLevel, 1);
    case RowWarp: return WarpText(index);
    case RowSavedGame: return PadText(SavedGameLine(LoadGameSlot).substr(0, 23), 23, 1, ' ');
    case RowMonsters: return Named(MonstersTexts, Config.Monsters, 0);
    case RowFastMonsters: return Named({OnOffNames[0], OnOffNames[1]}, Config.FastMonsters, 0);
    case RowSound: return Named({OnOffNames[0], OnOffNames[1]}, Config.Sound, 0);
    case RowMusic: return Named({OnOffNames[0], OnOffNames[1]}, Config.Music, 0);
    case RowTurbo:
        if (Config.Turbo == 0) return "100% (Default)";
        return PadText(IntToText(Config.Turbo), 3, 0, ' ') + "%          ";
    case RowDemoMode: return Named(DemoModeTexts, DemoMode, 0);
    case RowDemoFile: return DemoFileName.empty() ? "<NONE>  " : PadText(DemoFileName, 8, 1, ' ');
    case RowDemoBuffer:
        if (Config.MaxDemo == 0) return "128k (Default)";
        return PadText(IntToText(Config.MaxDemo), 4, 0, ' ') + "k         ";
    default: return "";
    }
}

// Repaints every value rather than the changed one, so a picker or WAD key that alters several
// settings needs no redraw of its own.
void DrawValues(int index) {
    for (int row = FirstRow; row <= LastRow; row++) {
        SetForeground(0);
        SetBackground(3);
        GotoXY(ValueColumn, row);
        WriteText(ValueText(row, index));
    }
}

void RemoveBar(int row) {
    PaintBar(row, BarLeft, BarRight, 0, 3);
}

// The Old/New edit box of the screen, light magenta on magenta; typing is upper-cased.
std::string OptionEditBox(const std::string& title, const std::string& oldValue,
                          const std::string& newTail, int width, uint8_t xLeft, uint8_t xRight,
                          const std::function<void(const std::string&)>& accept = nullptr) {
    return EditBox(title, oldValue, newTail, width, true, 13, 5, xLeft, xRight, accept);
}

// Zero is stored for the default and makes the launch leave out -TURBO. Typing 100 is stored as 0
// too, as is a number outside 0-250, so 251 becomes the default while 250 still fits the byte.
void EditTurbo() {
    std::string old = (Config.Turbo == 0 ? "100" : IntToText(Config.Turbo)) + "%";
    std::string text = OptionEditBox("Turbo Scale", PadText(old, 4, 0, ' '), "   %", 3, 25, 55);
    if (text == AbortMarker) return;
    int32_t v = ParseNumber(text);
    Config.Turbo = v < 0 || v > 250 || v == 100 ? 0 : static_cast<uint8_t>(v);
}

// The demo name's check only warns: the name is taken in every case.
void WarnAboutDemoFile(const std::string& name) {
    std::string lmp = name + ".LMP";
    if (DemoMode == 1 && FileExists(lmp))
        ShowStatus(lmp + " Already Exists", StatusAfter::WaitForKey);
    else if (DemoMode == 2 && !FileExists(lmp))
        ShowStatus(lmp + " Not Found", StatusAfter::WaitForKey);
}

// "<NONE>" is only shown, not stored. An empty entry clears the name, and without a name the
// launch writes no demo parameter, whatever DemoMode says.
void EditDemoFile() {
    std::string old = PadText(DemoFileName.empty() ? "<NONE>" : DemoFileName, 8, 1, ' ');
    std::string text =
        OptionEditBox("DEMO FileName", old, std::string(8, ' '), 8, 15, 65, WarnAboutDemoFile);
    if (text != AbortMarker) DemoFileName = text;
}

// Only 129-9999 is kept as typed. 128 is the default and is stored as 0, like anything out of
// range, so that no -MAXDEMO line is written for it.
void EditDemoBuffer() {
    std::string old = (Config.MaxDemo == 0 ? "128" : IntToText(Config.MaxDemo)) + "k";
    std::string text = OptionEditBox("DEMO Buffer", PadText(old, 5, 0, ' '), "    k", 4, 25, 55);
    if (text == AbortMarker) return;
    int32_t v = ParseNumber(text);
    Config.MaxDemo = v >= 129 && v <= 9999 ? static_cast<uint16_t>(v) : 0;
}

// Enter or Space on a row; the current row may move off a row that became dimmed.
void ChangeRow(int index, int& row) {
    switch (row) {
    case RowGameType: ChooseGameType(); break;
    case RowSkill: ChooseSkill(Config.SkillLevel, 5); break;
    case RowWarp: {
        uint8_t episode = WarpEpisode, mission = WarpMission;
        SelectLevel(index, WarpEpisode, WarpMission, PurposeStartLevel, 5, "");
        // A saved game and a warp exclude each other.
        if (WarpEpisode != episode || WarpMission != mission) LoadGameSlot = 6;
        break;
    }
    case RowSavedGame:
        SavedGamesScreen(index);
        DrawLabel(index, RowSavedGame);
        if (RowDimmed(index, RowSavedGame)) {
            RemoveBar(RowSavedGame);
            row = RowMonsters;
        }
        break;
    case RowMonsters: ChooseMonsters(); break;
    case RowFastMonsters: ChooseOnOff(5, "Fast Monsters", Config.FastMonsters); break;
    case RowSound: ChooseOnOff(5, "Sound", Config.Sound); break;
    case RowMusic: ChooseOnOff(5, "Music", Config.Music); break;
    case RowTurbo: EditTurbo(); break;
    case RowDemoMode:
        ChooseDemoMode(DemoFileName);
        DrawLabel(index, RowDemoFile);
        DrawLabel(index, RowDemoBuffer);
        break;
    case RowDemoFile:
        if (DemoMode != 0) EditDemoFile();
        break;
    case RowDemoBuffer: EditDemoBuffer(); break;
    default: break;
    }
}

void MoveUp(int index, int& row) {
    RemoveBar(row);
    row = row == FirstRow ? LastRow : row - 1;
    if (row == RowSavedGame && !SavedGamesOpen(index)) row = RowWarp;
    if (row == RowDemoBuffer && DemoMode == 0) row = RowDemoMode;
}

// The row Down moves the bar to from row: the rows that do not apply now are skipped.
int RowBelow(int index, int row) {
    row = row == LastRow ? FirstRow : row + 1;
    if (row == RowSavedGame && !SavedGamesOpen(index)) row = RowMonsters;
    if (row == RowDemoFile && DemoMode == 0) row = FirstRow;
    return row;
}

void MoveDown(int index, int& row) {
    RemoveBar(row);
    row = RowBelow(index, row);
}

// A click on a row the bar can reach moves it there (as that many Downs); a double click
// also changes the option. Rows the bar skips take no click.
std::string OptionClickKeys(int index, int row, const MouseEvent& e) {
    bool click = e.Action == MouseAction::Click || e.Action == MouseAction::DoubleClick;
    if (!click || e.X <= 5 || e.X >= 76) return "";
    int moves = 0;
    for (int r = row; r != e.Y; r = RowBelow(index, r))
        if (++moves > LastRow - FirstRow) return "";
    std::string keys = CursorMoveKeys(moves);
    if (e.Action == MouseAction::DoubleClick) keys += static_cast<char>(KeyEnter);
    return keys;
}

void CleanUpOnLeaving(int index) {
    CleanUpForMode(index, {.DeleteSaves = true, .DeleteUnzipped = true});
}

void DrawOptionsWindow(int index) {
    const WadRecord& r = WadTable[index];
    DrawWindow({.Style = DoubleFrame,
                .X1 = 5,
                .Y1 = 5,
                .X2 = 76,
                .Y2 = 22,
                .Fg = 11,
                .Bg = 3,
                .Title = "Game Options",
                .Footer = "<\x18\x19> Move, <ENTER> Change, <F10> Launch!, <ESC> Quit"});
    GotoXY(1, 7);
    WriteColourText("\x03"
                    "00 " +
                        r.FileName.Get() + ".WAD (" + GroupThousands(r.Size, ',') + "k)",
                    true);
    for (int row = FirstRow; row <= LastRow; row++) DrawLabel(index, row);
}

} // namespace

void GameOptions(int index, bool launchAtOnce) {
    DemoMode = 0;
    DemoFileName.clear();
    int screen = SaveScreen();
    PrepareWad(index, true);
    RestoreScreen(screen, false);
    std::string wad = WadTable[index].FileName.Get() + ".WAD";
    if (!FileExists(WadFileToRead(index))) {
        RestoreScreen(screen, false);
        ShowStatus(wad + " Not Found", StatusAfter::WaitForKey);
        RestoreScreen(screen, true);
        LoadGameSlot = 6;
        return;
    }
    if (launchAtOnce) {
        // Only auto-sync launches at once: this machine joins the publisher's game.
        LaunchGame(index, true);
        // The launch was refused: back to the list as after Esc.
        CleanUpOnLeaving(index);
        RestoreScreen(screen, true);
        LoadGameSlot = 6;
        return;
    }

    if (index == 1) {
        WarpEpisode = 0;
        WarpMission = 0;
    } else {
        FindFirstLevel(GameMode, WadFileToRead(index), WarpEpisode, WarpMission);
    }
    if (Config.AutoLoadSG == 1) SelectNewestSavedGame();

    DrawOptionsWindow(index);
    if (WarpEpisode == 0 && index > 1) {
        int h = SaveScreen();
        ShowStatus(DoomIIMode() ? "No Level Replacements" : "No Episode/Mission Replacements",
                   StatusAfter::WaitForKey);
        RestoreScreen(h, true);
    }

    int row = FirstRow;
    bool leave = false;
    MouseTarget mouse(
        [index, &row](const MouseEvent& e) { return OptionClickKeys(index, row, e); });
    while (!leave) {
        DrawValues(index);
        HighlightBar(row, BarLeft, BarRight);
        KeyCode key = ReadKeyCode(static_cast<uint8_t>(AsciiUpper(static_cast<char>(WaitKey()))));
        if (!key.Extended) {
            if (key.Code == KeyEnter || key.Code == KeySpace) {
                ChangeRow(index, row);
            } else if (key.Code == KeyEsc) {
                CleanUpOnLeaving(index);
                leave = true;
            }
            continue;
        }
        switch (key.Code) {
        case ScanUp: MoveUp(index, row); break;
        case ScanDown: MoveDown(index, row); break;
        case ScanF10: {
            // A network game goes through the network options screen first, with the list
            // behind it; Esc there comes back here.
            int options = SaveScreen();
            bool go = Config.GameType == 0;
            if (!go) {
                RestoreScreen(screen, false);
                go = NetworkOptions(index);
            }
            if (go) {
                RestoreScreen(screen, false);
                LaunchGame(index);
            }
            // Back from the network screen, or the launch was refused.
            RestoreScreen(options, true);
            break;
        }
        case ScanAltG: ChooseEngine(index); break;
        default: RunWadKey(index, key.Code); break;
        }
    }
    RestoreScreen(screen, true);
    LoadGameSlot = 6;
}
