// The Map Results screen: the WAD's results file as a table, last play beside the bests.
#include "wad/mapresults.h"

#include "core/levelresults.h"
#include "core/wadtable.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/textnum.h"
#include <vector>

namespace {

// Shows the stored results of one WAD as a paged table. ShowMapResults reads the records, shows a
// status box when there are none, and otherwise steps through them a page at a time, with DrawPage
// drawing the window, headings and rows for each. The screen is saved once before the first page
// and restored once at the end, so pages are simply drawn over one another. RowsPerPage is both
// the step and the row limit, and with FirstRow 6 the last row is 21, above the bottom frame at
// 23.
constexpr int FirstRow = 6;
constexpr int RowsPerPage = 16;
constexpr int LastColumns[4] = {12, 21, 30, 39};
constexpr int BestColumns[4] = {48, 57, 64, 70};

void WriteAt(int x, int y, int fg, const std::string& text) {
    SetForeground(fg);
    GotoXY(x, y);
    WriteText(text);
}

std::string Count(int32_t count, int32_t total) {
    return IntToText(count) + "/" + IntToText(total);
}

// Draws one page of the table from record first; the footer tells whether more follow.
void DrawPage(const std::string& title, const std::vector<MapRecord>& records, size_t first) {
    // Exactly 16 records give 16 < 16, so a full last page does not promise more. With 20 records
    // the first page does, and the second shows four rows.
    bool more = first + RowsPerPage < records.size();
    DrawWindow(
        {.Style = SingleFrame,
         .X1 = 3,
         .Y1 = 2,
         .X2 = 78,
         .Y2 = 23,
         .Fg = 13,
         .Bg = 5,
         .Title = title,
         .Footer = more ? "Press Any Key For More, Esc To Return" : "Press Any Key To Continue"});
    WriteAt(12, 3, 14, "------------ Last Play ------------");
    WriteAt(48, 3, 14, "----------- Best ------------");
    WriteAt(5, 4, 15, "Map");
    // One list serves both halves, so LastColumns and BestColumns must keep this order.
    const char* heads[] = {"Time", "Kills", "Items", "Secrets"};
    for (int i = 0; i < 4; i++) {
        WriteAt(LastColumns[i], 4, 15, heads[i]);
        WriteAt(BestColumns[i], 4, 15, heads[i]);
    }
    for (size_t i = first; i < records.size() && i < first + RowsPerPage; i++) {
        const MapRecord& r = records[i];
        int y = FirstRow + static_cast<int>(i - first);
        WriteAt(5, y, 14, r.Last.Map);
        WriteAt(LastColumns[0], y, 11, ShownMapTime(r.Last.Time));
        WriteAt(LastColumns[1], y, 11, Count(r.Last.Kills, r.Last.TotalKills));
        WriteAt(LastColumns[2], y, 11, Count(r.Last.Items, r.Last.TotalItems));
        WriteAt(LastColumns[3], y, 11, Count(r.Last.Secrets, r.Last.TotalSecrets));
        WriteAt(BestColumns[0], y, 10, ShownMapTime(r.BestTime));
        // The bests are plain numbers; the totals stand only in the last play columns.
        WriteAt(BestColumns[1], y, 10, IntToText(r.BestKills));
        WriteAt(BestColumns[2], y, 10, IntToText(r.BestItems));
        WriteAt(BestColumns[3], y, 10, IntToText(r.BestSecrets));
    }
}

} // namespace

void ShowMapResults(int index) {
    const WadRecord& wad = WadTable[index];
    std::vector<MapRecord> records = ReadLevelResults(wad.FileName.Get());
    int saved = SaveScreen();
    if (records.empty()) {
        ShowStatus("No Map Results Kept For " + wad.FileName.Get() + ".WAD",
                   StatusAfter::WaitForKey);
        RestoreScreen(saved, true);
        return;
    }
    std::string title = "Map Results: " + wad.FileName.Get() + ".WAD";
    for (size_t first = 0; first < records.size(); first += RowsPerPage) {
        DrawPage(title, records, first);
        uint8_t key = WaitKey();
        // Without this read the second byte would count as another key press and skip a page. key
        // stays 0, so an extended key turns the page like any other key but Esc.
        if (key == 0) WaitKey(); // the second byte of an extended key
        if (key == 27) break;
    }
    RestoreScreen(saved, true);
}
