// The main list's keys for the database commands.
#include "mainscreen/databasekeys.h"

#include "core/wadtable.h"
#include "database/addwads.h"
#include "database/deletepack.h"
#include "database/editentry.h"
#include "database/groups.h"
#include "database/searchwads.h"

// Adapts the database commands to one handler shape taking the main loop state; those that work on
// a single WAD pass the record under the cursor.
void DeleteWadKey(MainLoopState& s) {
    DeleteOrRestoreWad(s.Cursor.CursorIndex);
}
void EditEntryKey(MainLoopState& s) {
    EditWadEntry(s.Cursor.CursorIndex);
}
void EditFlagsKey(MainLoopState& s) {
    EditWadFlags(s.Cursor.CursorIndex);
}

void SearchKey(MainLoopState& s) {
    if (CountWads() <= 1) return;
    uint8_t page = s.Cursor.CurrentPage;
    // The search gets the cursor itself and may move it, which is why the page was noted
    // beforehand; a full redraw is asked for only when the page differs.
    SearchWads(s.Cursor, s.SearchString);
    if (s.Cursor.CurrentPage != page) s.Redraw = true;
}

void ResetStatisticsKey(MainLoopState& s) {
    ResetWadStatistics(s.Cursor.CursorIndex);
}
void GroupFunctionsKey(MainLoopState&) {
    GroupFunctions();
}
void TaggedFunctionsKey(MainLoopState&) {
    TaggedWadFunctions();
}
void HighlightsKey(MainLoopState&) {
    SetHighlights();
}
void PackDatabaseKey(MainLoopState& s) {
    PackDatabase(s.Cursor);
}
void AddNewWadsKey(MainLoopState&) {
    AddNewWads();
}
