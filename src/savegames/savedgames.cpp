// The game's saved-game slot files, their one-line descriptions and the Saved Games screen.
#include "savegames/savedgames.h"

#include <cstdint>
#include <vector>

#include "archive/keptsaves.h"
#include "archive/wadfiles.h"
#include "archive/zipcommands.h"
#include "core/playvalues.h"
#include "core/programstate.h"
#include "core/shownstamps.h"
#include "core/slotfiles.h"
#include "core/wadrecord.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/dosfind.h"
#include "savegames/savededitor.h"
#include "savegames/slotlevel.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/datetime.h"
#include "util/files.h"
#include "util/textnum.h"
#include "wadfile/wadlevels.h"

namespace {

bool SlotFileExists(int slot) {
    return slot >= 0 && slot <= 5 && FileExists(SlotFileName(slot));
}

// The warp values of a saved game, read back from the level columns of its line.
void WarpFromLine(const std::string& line, uint8_t& episode, uint8_t& mission) {
    auto column = [&line](size_t from, size_t count) {
        return from < line.size() ? line.substr(from, count) : std::string();
    };
    if (DoomIIMode()) {
        episode = static_cast<uint8_t>(ParseNumber(column(25, 2)));
        mission = 0;
    } else {
        episode = static_cast<uint8_t>(ParseNumber(column(25, 1)));
        mission = static_cast<uint8_t>(ParseNumber(column(27, 1)));
    }
}

// The warp values of no saved game: the WAD's first level, or no warp for the main WAD.
void ResetWarp(int index) {
    WarpEpisode = 0;
    WarpMission = 0;
    if (index > 1) FindFirstLevel(GameMode, WadFileToRead(index), WarpEpisode, WarpMission);
}

void DrawSlotRows() {
    SetForeground(0);
    SetBackground(5);
    for (int slot = 0; slot <= 5; slot++) {
        GotoXY(1, 10 + slot);
        WriteColourText(SavedGameLine(slot), true);
    }
    GotoXY(1, 16);
    WriteColourText(" <NONE>", true);
}

// Del on a slot row: asks, deletes the slot file and the archive member (or the whole
// archive when it was the last one). True when the screen is to be left.
bool DeleteSlot(int index, int slot) {
    int h = SaveScreen();
    bool leave = false;
    if (AskQuestion("Delete Saved Game",
                    "\x03"
                    "15Remove This Saved Game?",
                    false, true, 20, 59) == AnswerYes) {
        if (slot == LoadGameSlot) LoadGameSlot = 6;
        DeleteFile(SlotFileName(slot));
        if (SavedGamesPresent()) {
            ShowStatus("Removing Saved Game", StatusAfter::Continue);
            RunZipCommand(RemoveSavedGameCommand(index, slot));
        } else {
            if (IsCommandSafeName(WadTable[index].FileName.Get() + ".SAV"))
                DeleteFile(SavedGameArchiveName(index));
            leave = true;
        }
    }
    RestoreScreen(h, true);
    return leave;
}

} // namespace

std::string SavedGameLine(int slot) {
    if (slot == 6) return "<NONE>";
    if (!SlotFileExists(slot)) return "                    <NOT IN USE>                  ";
    std::string name = SlotFileName(slot);
    // Bytes the file does not have stay zero: dropped from the text, level number 0.
    std::vector<uint8_t> header(SlotLevelBytes, 0);
    DosFile file;
    CheckDos(DosOpen(name, OpenRead, file), name);
    uint32_t got = 0;
    CheckDos(DosRead(file, header.data(), SlotLevelBytes, got), name);
    CheckDos(DosClose(file), name);
    uint8_t episode = 0;
    uint8_t map = 0;
    SlotLevel(header.data(), got, episode, map);

    std::string line;
    for (int i = 0; i < 23; i++)
        if (header[i] >= 32 && header[i] <= 96) line += static_cast<char>(header[i]);
    line = PadText(line, 24, 1, ' ');
    if (DoomIIMode())
        line += "L" + PadText(IntToText(map), 2, 0, '0');
    else
        line += "E" + IntToText(episode) + "M" + IntToText(map);
    int32_t stamp = FileTime(name);
    line += " " + ShownDate(stamp) + " " + PadText(ShownTime(stamp), 7, 0, ' ');
    return line;
}

void SelectNewestSavedGame() {
    if (!SavedGamesPresent()) return;
    DosSearch search;
    DosFindData found;
    uint32_t newest = 0;
    int slot = -1;
    for (int rc = DosFindFirst("DOOMSAV?.DSG", 0, search, found); rc == DosOk;
         rc = DosFindNext(search, found)) {
        // The pattern also matches DOOMSAV.DSG and other digits; only slots 0-5 are the game's.
        if (found.Name.size() != 12 || found.Name[7] < '0' || found.Name[7] > '5') continue;
        uint32_t stamp = static_cast<uint32_t>(found.Time);
        if (stamp > newest) {
            newest = stamp;
            slot = found.Name[7] - '0';
        }
    }
    if (slot < 0) return;
    LoadGameSlot = static_cast<uint8_t>(slot);
    WarpFromLine(SavedGameLine(slot), WarpEpisode, WarpMission);
}

void SavedGamesScreen(int index) {
    // Saved games kept aside for this WAD (an earlier pack failed) are offered back first.
    OfferKeptSavedGames(index);
    int h = SaveScreen();
    DrawWindow({.Style = DoubleFrame,
                .X1 = 10,
                .Y1 = 8,
                .X2 = 70,
                .Y2 = 18,
                .Fg = 13,
                .Bg = 5,
                .Title = "Saved Games",
                .Footer = "<ENTER> Select, <ALT-E> Edit, <DEL> Delete, <ESC> Quit"});
    int row = LoadGameSlot < 6 ? 10 + LoadGameSlot : 10;
    bool leave = false;
    while (!leave) {
        DrawSlotRows();
        HighlightBar(row, 15, 64);
        uint8_t first = static_cast<uint8_t>(AsciiUpper(static_cast<char>(WaitKey())));
        KeyCode key = ReadKeyCode(first);
        if (!key.Extended && (key.Code == KeyEnter || key.Code == KeySpace)) {
            int slot = row - 10;
            if (slot <= 5 && !SlotFileExists(slot)) continue;
            LoadGameSlot = static_cast<uint8_t>(slot);
            uint8_t episode = 0, mission = 0;
            WarpFromLine(SavedGameLine(slot), episode, mission);
            if (episode > 0) {
                WarpEpisode = episode;
                WarpMission = mission;
            } else {
                ResetWarp(index);
            }
            leave = true;
        } else if (!key.Extended && key.Code == KeyEsc) {
            leave = true;
        } else if (key.Extended && key.Code == ScanAltE) {
            // The slot rows are drawn again at the top of the loop.
            SavedGameEditor(index, row - 10);
        } else if (key.Extended && key.Code == ScanDel) {
            if (row <= 15 && SlotFileExists(row - 10)) leave = DeleteSlot(index, row - 10);
        } else if (key.Extended && key.Code == ScanUp) {
            PaintBar(row, 15, 64, 0, 5);
            row = row == 10 ? 16 : row - 1;
        } else if (key.Extended && key.Code == ScanDown) {
            PaintBar(row, 15, 64, 0, 5);
            row = row == 16 ? 10 : row + 1;
        }
    }
    if (!SlotFileExists(LoadGameSlot)) ResetWarp(index);
    RestoreScreen(h, true);
}
