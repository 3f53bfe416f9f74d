// Queries and saves of the WAD table and its database file.
#pragma once

#include <cstdint>
#include <string>

#include "core/wadrecord.h"

// Number of slots in use: consecutive slots from 1 up to the first empty-slot marker.
uint16_t CountWads();
// True when some slot 1..CountWads has exactly this FileName (case-sensitive).
bool WadExists(const std::string& name);
// Number of slots 1..750 with Tagged = 1.
uint16_t CountTagged();
// True when some slot 2..CountWads is tagged.
bool AnyTagged();
// Number of slots 1..CountWads in the group.
uint16_t CountInGroup(uint8_t group);
// Resets a slot to the cleared state (empty-slot marker); Size keeps its value.
void ClearSlot(int slot);
// Reads the database file into slots 1, 2, ...; a missing file leaves the table as it is.
void LoadDatabase();
// Rewrites the whole file from slots 1..CountWads, leaving out Deleted ones when skipDeleted.
void SaveDatabase(bool skipDeleted);
// Writes one slot's record at its place in the file, creating the file when missing.
void SaveRecord(int slot);
// DOS name of the database file: BaseName.DAT\WADDATA.BaseName.
std::string DatabaseFileName();
