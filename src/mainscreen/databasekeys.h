// The main list's keys for the database commands: Del, Alt-E, Alt-F, Alt-S, Alt-R, Alt-G,
// Alt-T, Alt-H and Alt-P.
#pragma once

#include "mainscreen/mainkeys.h"

// Del: deletes or restores the WAD under the cursor.
void DeleteWadKey(MainLoopState& s);
// Alt-E: edits the database entry of the WAD under the cursor.
void EditEntryKey(MainLoopState& s);
// Alt-F: edits the flags of the WAD under the cursor.
void EditFlagsKey(MainLoopState& s);
// Alt-S: searches on from the cursor when there is more than one WAD; redraws on a new page.
void SearchKey(MainLoopState& s);
// Alt-R: resets the statistics of the WAD under the cursor.
void ResetStatisticsKey(MainLoopState& s);
// Alt-G: the group functions.
void GroupFunctionsKey(MainLoopState& s);
// Alt-T: the tagged WAD functions.
void TaggedFunctionsKey(MainLoopState& s);
// Alt-H: the highlight settings.
void HighlightsKey(MainLoopState& s);
// Alt-P: packs the database; the cursor may go back to slot 1.
void PackDatabaseKey(MainLoopState& s);
// Ins: adds the new WADs found in the WAD path.
void AddNewWadsKey(MainLoopState& s);
