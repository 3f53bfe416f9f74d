// The database file: loading the table, rewriting it whole and saving one record in place.
#pragma once

// Reads the database file into slots 1, 2, ...; a missing file leaves the table as it is.
// Records with a damaged FileName are skipped (a damaged first record gives way to the IWAD
// entry), and then the file is rewritten at once so that slot i is file record i - 1 again.
void LoadDatabase();
// Rewrites the whole file from slots 1..CountWads, leaving out Deleted ones when skipDeleted.
void SaveDatabase(bool skipDeleted);
// Writes one slot's record at its place in the file, creating the file when missing.
void SaveRecord(int slot);
