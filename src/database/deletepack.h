// Deleting a WAD's files and marking its record, restoring it, and packing the database.
#pragma once

#include "core/listcursor.h"

// Restores a marked WAD, or asks in turn to delete its archive, unpacked WAD, saved games and
// notes and to mark its record; the record is saved either way.
void DeleteOrRestoreWad(int slot);
// Deletes every file of the marked WADs, drops their records from the database file, reloads
// the table and puts the cursor on slot 1.
void PackDatabase(ListCursor& cursor);
