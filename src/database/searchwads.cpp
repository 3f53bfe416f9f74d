// Searching the WAD list for a text in file names and descriptions.
#include "database/searchwads.h"

#include "core/listcursor.h"
#include "core/wadtable.h"
#include "ui/dialogs.h"
#include "ui/textwindow.h"
#include "util/textnum.h"

namespace {

// Asks for a new search string; false when the user abandons it.
bool AskSearchString(std::string& searchString) {
    int handle = SaveScreen();
    DrawWindow({.Style = DoubleFrame,
                .X1 = 20,
                .Y1 = 11,
                .X2 = 60,
                .Y2 = 15,
                .Fg = 11,
                .Bg = 3,
                .Title = "Search",
                .Footer = "<ESC> Abort"});
    GotoXY(23, 13);
    WriteColourText("\x03"
                    "15Search String: \x03"
                    "00",
                    false);
    // Editing a copy leaves the caller's string alone when the user presses Esc.
    std::string text = searchString;
    CursorOn();
    EditField(text, 20, true, 0, 7);
    CursorOff();
    RestoreScreen(handle, true);
    if (text == AbortMarker) return false;
    searchString = text;
    return true;
}

} // namespace

bool WadMatches(int slot, const std::string& text) {
    // An empty text would be found in every string, so without this test a search for nothing
    // would stop at the next slot.
    if (text.empty()) return false;
    std::string wanted = AsciiUpper(text);
    const WadRecord& r = WadTable[slot];
    return r.FileName.Get().find(wanted) != std::string::npos ||
           AsciiUpper(r.Description.Get()).find(wanted) != std::string::npos;
}

void SearchWads(ListCursor& cursor, std::string& searchString) {
    if (!searchString.empty()) {
        uint8_t answer = AskQuestion("Search",
                                     "\x03"
                                     "15Continue Searching For Previous Search String?",
                                     true, true, 10, 69);
        // Esc keeps the remembered string for a later search, while No clears it and so leads to
        // the prompt below.
        if (answer == AnswerEscaped) return;
        if (answer == AnswerNo) searchString.clear();
    }
    if (searchString.empty() && !AskSearchString(searchString)) return;
    uint16_t count = CountWads();
    // Starting one slot below the cursor lets a continued search move past the current match. It
    // does not wrap round to the top.
    for (uint16_t i = cursor.CursorIndex + 1; i <= count; i++) {
        if (!WadMatches(i, searchString)) continue;
        int p = PageSize();
        cursor.CursorIndex = i;
        // With a page size of 10, slot 23 gives page 22 / 10 + 1 = 3 and row 23 - 20 + 3 = 6. The
        // row is computed from the new page, so the page must be set first.
        cursor.CurrentPage = static_cast<uint8_t>((i - 1) / p + 1);
        cursor.CursorRow = static_cast<uint8_t>(i - p * (cursor.CurrentPage - 1) + 3);
        return;
    }
    int handle = SaveScreen();
    ShowStatus("No Matches Found", StatusAfter::WaitForKey);
    RestoreScreen(handle, true);
    searchString.clear();
}
