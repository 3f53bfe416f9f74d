// The level picker (SelectLevel), renaming a level inside a WAD and the re-assignment dialogue.
#include "wad/levelselect.h"

#include <cstring>
#include <vector>

#include "archive/wadfiles.h"
#include "archive/zipcommands.h"
#include "core/configrecord.h"
#include "core/databasefile.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "database/sorting.h"
#include "platform/byteorder.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/files.h"
#include "util/textnum.h"
#include "wadfile/levelnames.h"
#include "wadfile/waddirectory.h"
#include "wadfile/wadlevels.h"

namespace {

// Lets the user pick a level from a text-mode grid, and moves a level to another slot by rewriting
// lump names in the WAD's directory. SelectLevel reads a table of the levels present, draws the
// grid and keeps one LevelCursor, which is moved by scan code and turned back into a level pair on
// Enter or Space. UpdateLevelAssignment runs that picker twice a round, for the old level and then
// for its new slot, and RenameLevel writes the change at once. The pair (0, 0) stands for the
// extra row and ends the dialogue. Layout, cursor arithmetic and name format depend on
// DoomIIMode(), so the mode must stay the same while a picker is open.
constexpr uint8_t ExtraRow = 15;

// The grid of one mode: where its cells lie and how the cursor steps over them.
struct LevelGrid {
    uint8_t WindowLeft, WindowRight; // window columns (rows 9 to 17)
    uint8_t TopRow;                  // first row of cells
    uint8_t FirstColumn, LastColumn; // cursor columns of the first and last cell of a row
    uint8_t Step;                    // columns from one cell to the next
    uint8_t ExtraColumn;             // cursor column on the extra row
    uint8_t ExtraTextColumn;         // column of "<NONE>" / "<ALL>"
    uint8_t UpFromExtraColumn;       // cursor column after Up from the extra row
};

// These numbers must agree with DrawGrid, LevelCursorFor and LevelUnderCursor, which repeat the
// layout as literals. In DOOM mode mission 1 has its cursor at column 32 and mission 9 at 32 + 8 *
// 2 = 48; in DOOM II mode the eighth map of a row is at 23 + 7 * 5 = 58. UpFromExtraColumn has to
// be a real cell column: 40 is mission 5, and 38 is the fourth map of a row.
const LevelGrid DoomGrid = {20, 59, 12, 32, 48, 2, 37, 38, 40};
const LevelGrid DoomIIGrid = {15, 64, 11, 23, 58, 5, 36, 37, 38};

const LevelGrid& Grid() {
    return DoomIIMode() ? DoomIIGrid : DoomGrid;
}

// The right triangle stands just behind the extra text: "<ALL>" has five characters, so it is 6
// columns from the left triangle, and "<NONE>" has six, which makes 7.
uint8_t ExtraWidth(uint8_t purpose) {
    return purpose == PurposeFilter ? 6 : 7;
}

// DOOM II mode ignores second, as its maps have a single number. A pair that fails here, such as
// (0, 0) or map 33, puts the cursor on the extra row.
bool PairInGrid(uint8_t first, uint8_t second) {
    if (DoomIIMode()) return first >= 1 && first <= 32;
    return first >= 1 && first <= 3 && second >= 1 && second <= 9;
}

// "Mission" in DOOM mode, "Level" in DOOM II mode, for the picker's messages.
std::string LevelWord() {
    return DoomIIMode() ? "Level" : "Mission";
}

// A message box with a key wait over a saved screen.
void ShowLevelMessage(bool twoLines, const std::string& line1, const std::string& line2) {
    // The handle is given back with true on the way out, so the box leaves the picker's window as
    // it was. Without twoLines, line2 is not shown.
    int h = SaveScreen();
    if (twoLines)
        ShowStatus(line1, line2, StatusAfter::WaitForKey);
    else
        ShowStatus(line1, StatusAfter::WaitForKey);
    RestoreScreen(h, true);
}

// Fills the table: every level for the game's own WAD, else the level lumps of its directory.
void ReadLevelTable(int index, LevelTable& table) {
    // Cleared first because the damaged-record return below leaves the table without further
    // marks, and the grid is still drawn from it.
    ClearLevelTable(table);
    if (index == 1) {
        MarkAllLevels(GameMode, table);
        return;
    }
    if (!HasValidNames(WadTable[index])) return; // a damaged record names no file
    WalkWadDirectory(WadFileToRead(index), [&](const LumpEntry& e) {
        MarkLevel(GameMode, table, LumpName(e));
        return true;
    });
}

void DrawGrid(const LevelTable& table, uint8_t colour, uint8_t purpose) {
    SetBackground(colour);
    if (DoomIIMode()) {
        for (int map = 1; map <= 32; map++) {
            // Eight maps to a row, each cell five columns wide: map 12 gives r = 1 and k = 3, so
            // its number starts at column 36 of row 12 and its mark lands at column 39.
            int r = (map - 1) / 8, k = (map - 1) % 8;
            GotoXY(21 + 5 * k, 11 + r);
            SetForeground(15);
            WriteText(PadText(IntToText(map), 2, 0, ' '));
            WriteChar(' ');
            SetForeground(LevelMarked(GameMode, table, static_cast<uint8_t>(map), 0) ? 14
                                                                                     : colour + 8);
            WriteChar(254);
            WriteChar(' ');
        }
    } else {
        SetForeground(15);
        GotoXY(33, 11);
        WriteText("1 2 3 4 5 6 7 8 9");
        for (int episode = 1; episode <= 3; episode++) {
            GotoXY(31, 11 + episode);
            SetForeground(15);
            WriteChar(static_cast<uint8_t>('0' + episode));
            for (int mission = 1; mission <= 9; mission++) {
                // The blank before each mark is where the cursor triangles go. Mission m has its
                // mark at column 31 + 2 * m, below its digit in the heading.
                WriteChar(' ');
                SetForeground(LevelMarked(GameMode, table, static_cast<uint8_t>(episode),
                                          static_cast<uint8_t>(mission))
                                  ? 14
                                  : colour + 8);
                WriteChar(254);
            }
        }
    }
    SetForeground(14);
    GotoXY(Grid().ExtraTextColumn, ExtraRow);
    WriteText(purpose == PurposeFilter ? "<ALL>" : "<NONE>");
}

// Hiding overwrites both triangles with blanks, so it must be called with the position they were
// drawn at. In DOOM mode neighbouring cells share a column: the right triangle of mission 1 and
// the left one of mission 2 are both at 34. The old cursor therefore has to be hidden before the
// new one is drawn.
void DrawCursor(const LevelCursor& c, bool shown, uint8_t colour) {
    SetForeground(shown ? 15 : colour + 8);
    SetBackground(colour);
    GotoXY(c.Column, c.Row);
    WriteChar(shown ? 16 : ' ');
    GotoXY(c.Column + c.Width, c.Row);
    WriteChar(shown ? 17 : ' ');
}

// Row 16 of the game's own WAD: cleared, and in DOOM II mode the name of the map under the
// cursor.
void DrawLevelNameRow(const LevelCursor& c) {
    SetForeground(0);
    GotoXY(1, 16);
    WriteColourText(std::string(30, ' '), true);
    if (!DoomIIMode()) return;
    // The same arithmetic as LevelUnderCursor. On the extra row it gives 4 * 8 + (36 - 18) / 5 =
    // 35, which is outside 1-32, so the name stays blank there.
    int map = (c.Row - 11) * 8 + (c.Column - 18) / 5;
    std::string name =
        map >= 1 && map <= 32 ? LevelName(GameMode, static_cast<uint8_t>(map), 0, false) : "";
    GotoXY(1, 16);
    WriteColourText(name, true);
}

// Replaces the digits of a DOOM name's ExMy part starting at character at.
void PutDoomCode(char name[8], int at, uint8_t first, uint8_t second) {
    // Each number gets one character, so both must be 1-9; RenameLumpName checks this before it
    // calls.
    name[at] = 'E';
    name[at + 1] = static_cast<char>('0' + first);
    name[at + 2] = 'M';
    name[at + 3] = static_cast<char>('0' + second);
}

} // namespace

// The inverse of LevelUnderCursor, and the two must change together. Map 12 gives column 38, row
// 12, which reads back as 8 + 20 / 5 = 12; E2M5 gives column 40, row 13, which reads back as
// episode 2, mission 5.
LevelCursor LevelCursorFor(uint8_t first, uint8_t second, uint8_t purpose) {
    LevelCursor c;
    if (!PairInGrid(first, second)) {
        c.Column = Grid().ExtraColumn;
        c.Row = ExtraRow;
        c.Width = ExtraWidth(purpose);
        return c;
    }
    c.Width = 2;
    if (DoomIIMode()) {
        int r = (first - 1) / 8, k = (first - 1) % 8;
        c.Column = static_cast<uint8_t>(23 + 5 * k);
        c.Row = static_cast<uint8_t>(11 + r);
    } else {
        c.Column = static_cast<uint8_t>(32 + 2 * (second - 1));
        c.Row = static_cast<uint8_t>(12 + (first - 1));
    }
    return c;
}

// Left and Right wrap within a row, while Up and Down stop at the top row and the extra row. The
// extra row holds a single choice, so it ignores Left and Right and has its own column and width.
void MoveLevelCursor(LevelCursor& c, uint8_t scanCode, uint8_t purpose) {
    const LevelGrid& g = Grid();
    switch (scanCode) {
    case ScanUp:
        if (c.Row == ExtraRow) {
            // The extra row's column matches no cell, so the cursor is first put on a cell column
            // with the cell width; the decrement below then takes it to row 14.
            c.Column = g.UpFromExtraColumn;
            c.Width = 2;
        }
        if (c.Row > g.TopRow) c.Row--;
        break;
    case ScanDown:
        if (c.Row < ExtraRow) c.Row++;
        // Reached from any cell of row 14, and the column snaps to the extra text. Down on the
        // extra row itself comes here too and sets the same values again.
        if (c.Row == ExtraRow) {
            c.Column = g.ExtraColumn;
            c.Width = ExtraWidth(purpose);
        }
        break;
    case ScanLeft:
        if (c.Row == ExtraRow) break;
        c.Column = c.Column <= g.FirstColumn ? g.LastColumn : c.Column - g.Step;
        break;
    case ScanRight:
        if (c.Row == ExtraRow) break;
        c.Column = c.Column >= g.LastColumn ? g.FirstColumn : c.Column + g.Step;
        break;
    default: break;
    }
}

// Relies on the cursor being on a cell column, as LevelCursorFor and MoveLevelCursor leave it; a
// column in between would be rounded down by the division.
void LevelUnderCursor(const LevelCursor& c, uint8_t& first, uint8_t& second) {
    if (c.Row == ExtraRow) {
        first = 0;
        second = 0;
    } else if (DoomIIMode()) {
        first = static_cast<uint8_t>((c.Row - 11) * 8 + (c.Column - 18) / 5);
        second = 0;
    } else {
        first = static_cast<uint8_t>(c.Row - 11);
        second = static_cast<uint8_t>((c.Column - 30) / 2);
    }
}

// The caller's pair changes only on an accepted level, on the extra row, or on Esc for the two
// re-assignment purposes. Until then it also serves as the place the cursor returns to after a
// refusal.
void SelectLevel(int index, uint8_t& first, uint8_t& second, uint8_t purpose, uint8_t colour,
                 const std::string& title) {
    int h = SaveScreen();
    ShowStatus(DoomIIMode() ? "Reading Level Information" : "Reading Episode/Mission Information",
               StatusAfter::Continue);
    LevelTable table;
    ReadLevelTable(index, table);
    RestoreScreen(h, false);

    const LevelGrid& g = Grid();
    std::string shownTitle = title;
    if (shownTitle.empty())
        shownTitle = DoomIIMode() ? "Available Levels" : "Available Episodes/Missions";
    DrawWindow({.Style = DoubleFrame,
                .X1 = g.WindowLeft,
                .Y1 = 9,
                .X2 = g.WindowRight,
                .Y2 = 17,
                .Fg = colour + 8,
                .Bg = colour,
                .Title = shownTitle,
                .Footer = "<ENTER> Select, <ESC> Quit"});
    DrawGrid(table, colour, purpose);

    LevelCursor cursor = LevelCursorFor(first, second, purpose);
    for (;;) {
        // Set on each pass because DrawLevelNameRow chooses no background itself and a message box
        // may have been shown since the last one.
        SetBackground(colour);
        if (index == 1) DrawLevelNameRow(cursor);
        DrawCursor(cursor, true, colour);
        KeyCode key = ReadKeyCode(static_cast<uint8_t>(AsciiUpper(static_cast<char>(WaitKey()))));
        if (key.Extended) {
            if (key.Code == ScanUp || key.Code == ScanDown || key.Code == ScanLeft ||
                key.Code == ScanRight) {
                // Hidden before the move, while the cursor still holds the position its triangles
                // occupy; the top of the loop draws it at the new one.
                DrawCursor(cursor, false, colour);
                MoveLevelCursor(cursor, key.Code, purpose);
            }
            continue;
        }
        if (key.Code == KeyEsc) {
            // UpdateLevelAssignment passes a real level in and takes a first of 0 as the end, so
            // Esc must clear the pair for its purposes. For a start level or a filter, Esc keeps
            // the earlier choice.
            if (purpose == PurposeExisting || purpose == PurposeFreeSlot) {
                first = 0;
                second = 0;
            }
            break;
        }
        if (key.Code != KeyEnter && key.Code != KeySpace) continue;
        uint8_t pickedFirst = 0, pickedSecond = 0;
        LevelUnderCursor(cursor, pickedFirst, pickedSecond);
        // The extra row is taken for every purpose before the table is consulted, since (0, 0) is
        // no level that could be marked.
        if (cursor.Row == ExtraRow) {
            first = 0;
            second = 0;
            break;
        }
        bool inWad = LevelMarked(GameMode, table, pickedFirst, pickedSecond);
        bool accepted = true;
        if (purpose == PurposeStartLevel) {
            if (!inWad)
                ShowLevelMessage(true, "That " + LevelWord() + " Is Not In This WAD",
                                 "You Will Be Playing The Original");
        } else if (purpose == PurposeFreeSlot) {
            // A slot in use is refused so that a rename does not leave two levels with one name.
            // This also refuses the old level itself, which is still marked in the table.
            if (inWad) {
                ShowLevelMessage(false, "That " + LevelWord() + " Is Already In Use", "");
                accepted = false;
            }
        } else if (!inWad) {
            ShowLevelMessage(false, "That " + LevelWord() + " Is Not In This WAD", "");
            accepted = false;
        }
        if (accepted) {
            first = pickedFirst;
            second = pickedSecond;
            break;
        }
        // Refused: back on the pair the picker was given.
        DrawCursor(cursor, false, colour);
        cursor = LevelCursorFor(first, second, purpose);
    }
    RestoreScreen(h, true);
}

// Works on the eight bytes in place and returns true only after changing them, which RenameLevel
// uses to decide whether to write. Only names carrying the level number change; lumps such as
// THINGS belong to a level by their place after its marker and need no new name.
bool RenameLumpName(char name[8], uint8_t oldFirst, uint8_t oldSecond, uint8_t newFirst,
                    uint8_t newSecond) {
    std::string_view n(name, 8);
    if (DoomIIMode()) {
        // Only maps 1-99 fit the two digits of a MAPxx name.
        if (oldFirst < 1 || oldFirst > 99 || newFirst < 1 || newFirst > 99) return false;
        // The number is compared by value and the prefix separately, so both must fit: for old
        // level 7, "MAP07" passes and "MAP08" does not.
        if (LeadingNumber(n.substr(3, 2)) != oldFirst || !NameBegins(n, "MAP")) return false;
        std::string digits = PadText(IntToText(newFirst), 2, 0, '0');
        // n views the same bytes as name, so this comparison must come before the digits are
        // written. Characters after the fifth are kept.
        if (n.substr(3, 2) == digits) return false;
        name[3] = digits[0];
        name[4] = digits[1];
        return true;
    }
    // DOOM level names carry one digit each for the episode and the mission.
    if (oldFirst < 1 || oldFirst > 9 || oldSecond < 1 || oldSecond > 9 || newFirst < 1 ||
        newFirst > 9 || newSecond < 1 || newSecond > 9)
        return false;
    // Two forms carry the code: the level marker, as in "E1M3", and the music lump, as in
    // "D_E1M3", where it starts at character 2. Moving E1M3 to E2M4 turns the latter into
    // "D_E2M4".
    std::string code = "E" + IntToText(oldFirst) + "M" + IntToText(oldSecond);
    int at = -1;
    if (NameBegins(n, code))
        at = 0;
    else if (NameBegins(n, "D_" + code))
        at = 2;
    if (at < 0 || (oldFirst == newFirst && oldSecond == newSecond)) return false;
    PutDoomCode(name, at, newFirst, newSecond);
    return true;
}

void RenameLevel(const std::string& path, uint8_t oldFirst, uint8_t oldSecond, uint8_t newFirst,
                 uint8_t newSecond) {
    int32_t lumpCount = 0, dirOffset = 0;
    // The header is read before the file is opened for writing; it supplies the place and the
    // claimed length of the directory.
    ReadWadHeader(path, lumpCount, dirOffset);
    DosFile file;
    CheckDos(DosOpen(path, OpenReadWrite, file), path);
    uint32_t length = 0;
    CheckDos(DosFileLength(file, length), path);
    // Whole entries only, up to the lump count and the end of the file.
    uint32_t entries = DirectoryBytes(lumpCount, dirOffset, length) / LumpEntrySize;
    // Each entry is handled alone, so a failure halfway leaves the earlier entries already
    // renamed. Names are changed in place, and neither the directory nor the lump data moves.
    for (uint32_t i = 0; i < entries; i++) {
        uint32_t position = static_cast<uint32_t>(dirOffset) + i * LumpEntrySize;
        uint8_t bytes[LumpEntrySize];
        uint32_t got = 0;
        CheckDos(DosSeek(file, position), path);
        CheckDos(DosRead(file, bytes, LumpEntrySize, got), path);
        if (got < LumpEntrySize) break;
        LumpEntry e;
        e.Offset = GetLE32(bytes);
        e.Size = GetLE32(bytes + 4);
        std::memcpy(e.Name, bytes + 8, 8);
        if (!RenameLumpName(e.Name, oldFirst, oldSecond, newFirst, newSecond)) continue;
        PutLE32(bytes, e.Offset);
        PutLE32(bytes + 4, e.Size);
        std::memcpy(bytes + 8, e.Name, 8);
        // The read has moved the file position past this entry, so it is set back; otherwise the
        // write would land on the next one.
        CheckDos(DosSeek(file, position), path);
        CheckDos(DosWrite(file, bytes, LumpEntrySize), path);
    }
    CheckDos(DosClose(file), path);
}

void UpdateLevelAssignment(int index, CleanUpOptions cleanUp) {
    WadRecord& r = WadTable[index];
    if (!HasValidNames(r)) return; // a damaged record is never used to rewrite a file
    // Kept as a copy because r refers to a table slot, and the sort further down may put another
    // WAD there.
    std::string fileName = r.FileName.Get();
    std::string wad = fileName + ".WAD";
    int h = SaveScreen();
    // PrepareWad gets a chance to supply the file first. The path is asked for again afterwards,
    // and only a second failure is reported.
    if (!FileExists(WadFileToRead(index))) {
        PrepareWad(index, false);
        RestoreScreen(h, false);
    }
    std::string path = WadFileToRead(index);
    if (!FileExists(path)) {
        RestoreScreen(h, false);
        ShowStatus(wad + " Not Found", StatusAfter::WaitForKey);
        RestoreScreen(h, true);
        return;
    }
    uint8_t oldFirst = 0, oldSecond = 0;
    // The pair starts as (0, 0), and a first still 0 afterwards means there is no level to move.
    FindFirstLevel(GameMode, path, oldFirst, oldSecond);
    bool changed = false;
    if (oldFirst == 0) {
        RestoreScreen(h, false);
        ShowStatus(DoomIIMode() ? "No Level Replacements" : "No Episode/Mission Replacements",
                   StatusAfter::WaitForKey);
    } else {
        std::string word = DoomIIMode() ? "Level" : "Episode/Mission";
        for (;;) {
            // Each call reads the directory anew, so the grids show the renames of earlier rounds.
            // Leaving either picker by Esc or "<NONE>" ends the loop but undoes nothing, as
            // RenameLevel has already written to the file.
            SelectLevel(index, oldFirst, oldSecond, PurposeExisting, 5, "Old " + word);
            if (oldFirst == 0) break;
            uint8_t newFirst = oldFirst, newSecond = oldSecond;
            SelectLevel(index, newFirst, newSecond, PurposeFreeSlot, 5, "New " + word);
            if (newFirst == 0) break;
            RenameLevel(path, oldFirst, oldSecond, newFirst, newSecond);
            // The next round starts with the level at its new place; the old pair no longer exists
            // in the WAD.
            oldFirst = newFirst;
            oldSecond = newSecond;
            changed = true;
        }
        // A loose WAD has no archive to update: it was rewritten where it lies.
        if (changed && FileExists(WadArchiveName(index))) {
            r.EpisodeMission.Set(WadLevelCode(GameMode, path).substr(0, 4));
            RestoreScreen(h, false);
            // The literal is split because a hex escape takes in every hex digit that follows:
            // joined, \x03 and 15 would be read as the single escape \x0315.
            std::string question = "\x03"
                                   "15Update " +
                                   fileName + ".ZIP?";
            if (AskQuestion("Save Changes", question, false, false, 20, 59) == AnswerYes) {
                ShowStatus("Updating " + fileName + ".ZIP", StatusAfter::Continue);
                RunZipCommand(UpdateWadArchiveCommand(index));
            }
        }
    }
    // Saved before the sort, while index still refers to this WAD.
    SaveRecord(index);
    if (Config.SortFields.find('3') != std::string::npos) {
        RestoreScreen(h, false);
        SortWads(true);
        // The sort may have moved the record: the clean-up below is for this WAD.
        for (int i = 1; i <= CountWads(); i++)
            if (WadTable[i].FileName.Get() == fileName) index = i;
    }
    RestoreScreen(h, true);
    CleanUpForMode(index, cleanUp);
}
