// The main command loop: entry, the pass over one key, cursor movement and the key table.
#include "mainscreen/mainloop.h"

#include <string>

#include "archive/engineslots.h"
#include "core/configrecord.h"
#include "core/listcursor.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "database/sorting.h"
#include "mainscreen/mainkeys.h"
#include "mainscreen/wadlist.h"
#include "platform/console.h"
#include "platform/mouse.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/files.h"
#include "util/textnum.h"

namespace {

// Moves the cursor onto slot index (page and row as LocateWad gives them).
void PlaceCursor(MainLoopState& s, uint16_t index, uint8_t page, uint8_t row) {
    s.Cursor.CursorIndex = index;
    s.Cursor.CurrentPage = page;
    s.Cursor.CursorRow = row;
}

bool SavedGamesInGameDir() {
    for (char d = '0'; d <= '5'; d++)
        if (FileExists(std::string("DOOMSAV") + d + ".DSG")) return true;
    return false;
}

// Start of the loop: back on the last WAD, then return processing or crash recovery.
void EnterLoop(MainLoopState& s) {
    uint16_t index;
    uint8_t page, row;
    if (LocateWad(2, ' ', Config.LastWad, index, page, row)) PlaceCursor(s, index, page, row);
    // Saved games an engine left under its own names (its adapter killed mid-game) come back
    // for the WAD last played, to be packed as after any play or offered by crash recovery.
    CollectEngineSlotFiles(s.Cursor.CursorIndex);
    if (ReturnRun) {
        // The return processing after a game sets the text mode and draws the main screen.
        ProcessReturnFromPlay(s);
    } else if (SavedGamesInGameDir()) {
        DrawListPage(s.Cursor.CurrentPage, s.Cursor.CursorRow, s.Cursor.CursorIndex);
        s.Redraw = false;
        DrawStatusNumbers(s.Cursor.CurrentPage, PageCountOf(CountWads()));
        FlushKeyboard();
        uint8_t answer = AskQuestion("Crash Recovery",
                                     "\x03"
                                     "15Recover Saved Games For " +
                                         Config.LastWad + ".WAD?",
                                     true, false);
        RecoverSavedGames(s, answer == AnswerYes);
    }
    ReturnRun = false;
}

} // namespace

void MoveCursorUp(MainLoopState& s) {
    ListCursor& c = s.Cursor;
    if (c.CursorRow > 4) {
        c.CursorIndex--;
        c.CursorRow--;
    } else if (c.CurrentPage > 1) {
        c.CursorIndex--;
        c.CurrentPage--;
        c.CursorRow = BottomRow - 1;
        s.Redraw = true;
    }
}

void MoveCursorDown(MainLoopState& s) {
    ListCursor& c = s.Cursor;
    if (c.CursorIndex >= CountWads()) return;
    c.CursorIndex++;
    c.CursorRow++;
    if (c.CursorRow > BottomRow - 1 && c.CurrentPage < s.PageCount) {
        c.CursorRow = 4;
        c.CurrentPage++;
        s.Redraw = true;
    }
}

void MoveCursorHome(MainLoopState& s) {
    ListCursor& c = s.Cursor;
    if (c.CurrentPage != 1) s.Redraw = true;
    c.CurrentPage = 1;
    c.CursorRow = 4;
    c.CursorIndex = 1;
}

void MoveCursorEnd(MainLoopState& s) {
    ListCursor& c = s.Cursor;
    uint16_t count = CountWads();
    if (c.CurrentPage != s.PageCount) s.Redraw = true;
    c.CurrentPage = s.PageCount;
    c.CursorIndex = count;
    c.CursorRow = static_cast<uint8_t>(count - ((s.PageCount - 1) * PageSize() + 1) + 4);
}

void MoveCursorPageUp(MainLoopState& s) {
    ListCursor& c = s.Cursor;
    if (c.CurrentPage <= 1) return MoveCursorHome(s);
    c.CurrentPage--;
    c.CursorIndex -= PageSize();
    s.Redraw = true;
}

void MoveCursorPageDown(MainLoopState& s) {
    ListCursor& c = s.Cursor;
    if (c.CurrentPage >= s.PageCount) return MoveCursorEnd(s);
    c.CurrentPage++;
    c.CursorIndex += PageSize();
    s.Redraw = true;
}

void JumpToWad(MainLoopState& s, int mode, char key) {
    uint16_t index;
    uint8_t page, row;
    if (!LocateWad(mode, key, "", index, page, row)) return;
    if (page != s.Cursor.CurrentPage) s.Redraw = true;
    PlaceCursor(s, index, page, row);
}

void FollowWad(MainLoopState& s, const std::string& name) {
    if (Config.StickyCursor != 1) return;
    uint16_t index;
    uint8_t page, row;
    if (LocateWad(2, ' ', name, index, page, row)) PlaceCursor(s, index, page, row);
}

namespace {

// A click on a WAD of the page moves the cursor there; a double click also plays it.
std::string ListClickKeys(const MainLoopState& s, const MouseEvent& e) {
    bool click = e.Action == MouseAction::Click || e.Action == MouseAction::DoubleClick;
    int rows = PageSize();
    if (!click || e.X <= 1 || e.X >= 80 || e.Y < 4 || e.Y >= 4 + rows) return "";
    int index = (s.Cursor.CurrentPage - 1) * rows + (e.Y - 4) + 1;
    if (index > CountWads()) return "";
    std::string keys = CursorMoveKeys(e.Y - s.Cursor.CursorRow);
    if (e.Action == MouseAction::DoubleClick) keys += static_cast<char>(KeyEnter);
    return keys;
}

} // namespace

void MainLoop() {
    MainLoopState s;
    MouseTarget mouse([&s](const MouseEvent& e) { return ListClickKeys(s, e); });
    EnterLoop(s);
    while (!s.Exit) {
        s.PageCount = PageCountOf(CountWads());
        if (s.Redraw) {
            // While more keys wait (a held PgDn) the page they would replace is not drawn,
            // so the list never lags behind the keyboard; the cursor is still corrected, and
            // the page is drawn once the keys stop.
            if (KeyPending()) {
                FitCursorToPage(s.Cursor.CurrentPage, s.Cursor.CursorRow, s.Cursor.CursorIndex);
            } else {
                DrawListPage(s.Cursor.CurrentPage, s.Cursor.CursorRow, s.Cursor.CursorIndex);
                s.Redraw = false;
            }
        }
        // Taken after the redraw has corrected the cursor: a PgDn onto a short last page
        // points past the last WAD until then.
        Config.LastWad = WadTable[s.Cursor.CursorIndex].FileName.Get();
        DrawStatusNumbers(s.Cursor.CurrentPage, s.PageCount);
        SetForeground(15);
        SetBackground(0);
        ShowCursorMarks(s.Cursor.CursorRow);
        uint8_t first = static_cast<uint8_t>(AsciiUpper(static_cast<char>(WaitKey())));
        HideCursorMarks(s.Cursor.CursorRow);
        KeyCode key = ReadKeyCode(first);
        // A command opens its windows over the page it works on, so a skipped page is drawn
        // before any key other than a cursor movement.
        if (s.Redraw && !OnlyMovesCursor(key)) {
            DrawListPage(s.Cursor.CurrentPage, s.Cursor.CursorRow, s.Cursor.CursorIndex);
            s.Redraw = false;
        }
        DispatchMainKey(s, key);
    }
}
